// vellumor_glui_bench: what the panel library costs as panels grow.
//
// Panels of 10, 100 and 1 000 controls, a mix of every kind (panels,
// rollouts, columns, separators, check boxes, radio groups and buttons, push
// buttons, listboxes, spinners, translation pads and arcballs), measured for
// layout, measuring, hit-testing one point, dispatching one event and a full
// redraw, with the complexity Google Benchmark fits to the three sizes; and
// the arcball's update and a spinner's commit on their own. Lists of 1 000
// and 100 000 items (a GLUI_List, and a listbox's open list) for opening,
// scrolling, keys and drawing, whose cost must not grow with the items.
//
// Everything but the redraw runs without a display, on a stand-in host and
// fixed-width metrics. The redraw starts its own Xvfb, makes a GLUT window of
// the panel's size and times GLUI::draw through a Painter up to glFinish
// (Mesa's software renderer: set LP_NUM_THREADS to compare machines).
//
//   vellumor_glui_bench [--quick] [Google Benchmark flags]
//
// --quick runs every benchmark for a moment only: a check that they work.
#include <GL/freeglut.h>
#include <unistd.h>
#include <GL/glui.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "arcball.h"
#include "event.h"
#include "host.h"
#include "look.h"
#include "glui_testing/fake_host.h"
#include "metrics.h"
#include "value_rules.h"
#include "vtest/xvfb.h"

// GL and X libraries keep memory to the end of the process, which a
// sanitizer build would report as leaks of this program.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

namespace {

// ---------------------------------------------------------------- stand-ins

struct Point {
    int x, y;
};

// No window; counts the redraws the controls ask for.
class QuietHost : public GLUI_Internal::DetachedHost {
public:
    void post_redisplay(int) override { ++redisplays; }
    double now() override { return 0.0; }

    long redisplays = 0;
};

long callbacks = 0;
void count_callback(int) { ++callbacks; }

// ---------------------------------------------------------------- a panel of N controls

// A panel subwindow's content with exactly `n` controls (every GLUI_Control
// made, containers and radio buttons included): groups of ten under a panel
// or a rollout, arranged in columns so that the whole is about square.
struct Panel {
    Panel(int n, const GLUI_Internal::Metrics &metrics) : ui(host, metrics, 0)
    {
        int made = 0;
        const int groups = n / 10;
        const int per_column = std::max(1, (int)std::ceil(std::sqrt((double)groups)));
        for (int g = 0; made + 10 <= n; ++g) {
            if (g > 0 && g % per_column == 0 && made + 11 <= n) {
                ui.add_column(1);
                ++made;
            }
            add_group(g);
            made += 10;
        }
        for (; made < n; ++made)
            last_leaf = ui.add_checkbox("Extra", &ints.emplace_back(0), made, count_callback);
        size = ui.content_size();
        ui.set_size(size.w, size.h);
        ui.ensure_layout();
    }

    // Ten controls: the group's container, a check box, a radio group with
    // two buttons, a separator, a listbox, a spinner, a button and one of a
    // translation pad (XY or Z) or an arcball.
    void add_group(int g)
    {
        GLUI_Panel *box = g % 3 == 2 ? ui.add_rollout("Group rollout", 1)
                                     : ui.add_panel("Group panel", GLUI_PANEL_EMBOSSED);
        checkbox = ui.add_checkbox_to_panel(box, "Check box", &ints.emplace_back(1), g,
                                            count_callback);
        GLUI_RadioGroup *radio =
            ui.add_radiogroup_to_panel(box, &ints.emplace_back(0), g, count_callback);
        ui.add_radiobutton_to_group(radio, "First choice");
        ui.add_radiobutton_to_group(radio, "Second choice");
        ui.add_separator_to_panel(box);
        GLUI_Listbox *list =
            ui.add_listbox_to_panel(box, "List", &ints.emplace_back(1), g, count_callback);
        list->add_item(1, "One");
        list->add_item(2, "Two");
        list->add_item(3, "Three");
        spinner = ui.add_spinner_to_panel(box, "Value", GLUI_SPINNER_FLOAT,
                                          &floats.emplace_back(1.0f), g, count_callback);
        spinner->set_float_limits(-10.0f, 10.0f);
        ui.add_button_to_panel(box, "Button", g, count_callback);
        switch (g % 3) {
        case 0:
            ui.add_translation_to_panel(box, "Move XY", GLUI_TRANSLATION_XY,
                                        &pairs.emplace_back()[0], g, count_callback);
            break;
        case 1:
            ui.add_translation_to_panel(box, "Move Z", GLUI_TRANSLATION_Z,
                                        &floats.emplace_back(0.0f), g, count_callback);
            break;
        default:
            rotation = ui.add_rotation_to_panel(box, "Turn", matrices.emplace_back().data(), g,
                                                count_callback);
            break;
        }
        last_leaf = checkbox;
    }

    static Point middle(const GLUI_Control *c)
    {
        GLUI_Internal::Rect r = c->get_rect();
        return Point{r.x + r.w / 2, r.y + r.h / 2};
    }

    QuietHost host;
    GLUI ui;
    GLUI_Internal::Size size;
    GLUI_Checkbox *checkbox = nullptr;   // in the last group
    GLUI_Control *last_leaf = nullptr;   // the control found last by a hit test
    GLUI_Spinner *spinner = nullptr;
    GLUI_Rotation *rotation = nullptr;
    std::deque<int> ints;  // the live variables, never moved
    std::deque<float> floats;
    std::deque<std::array<float, 2>> pairs;
    std::deque<std::array<float, 16>> matrices;
};

const glui_testing::FixedMetrics fixed_metrics(7, 15);

void set_n(benchmark::State &state)
{
    state.SetComplexityN(state.range(0));
    state.counters["controls"] = (double)state.range(0);
}

// ---------------------------------------------------------------- layout, measure, hit, dispatch

void BM_Layout(benchmark::State &state)
{
    Panel panel((int)state.range(0), fixed_metrics);
    for (auto _ : state) {
        panel.ui.layout_changed();
        panel.ui.ensure_layout();
    }
    set_n(state);
}

// What a reshape of the parent window asks first: the size the content wants.
void BM_ContentSize(benchmark::State &state)
{
    Panel panel((int)state.range(0), fixed_metrics);
    for (auto _ : state)
        benchmark::DoNotOptimize(panel.ui.content_size());
    set_n(state);
}

// The point is in the control reached last by the search: the worst case.
void BM_HitTest(benchmark::State &state)
{
    Panel panel((int)state.range(0), fixed_metrics);
    const Point p = Panel::middle(panel.last_leaf);
    for (auto _ : state)
        benchmark::DoNotOptimize(panel.ui.hit(p.x, p.y));
    if (panel.ui.hit(p.x, p.y) != panel.last_leaf)
        state.SkipWithError("the hit test found another control");
    set_n(state);
}

// One press on the last group's check box: hit test, focus, capture.
// Each iteration also sends the release (untimed would cost more than it
// measures), so the figure is one press plus one release, which toggles the
// box and calls back.
void BM_DispatchClick(benchmark::State &state)
{
    Panel panel((int)state.range(0), fixed_metrics);
    const Point p = Panel::middle(panel.checkbox);
    const long before = callbacks;
    for (auto _ : state) {
        panel.ui.dispatch(GLUI_Internal::Event::press(p.x, p.y));
        panel.ui.dispatch(GLUI_Internal::Event::release(p.x, p.y));
    }
    if (callbacks - before != (long)state.iterations())
        state.SkipWithError("a click did not reach the check box");
    state.SetItemsProcessed(2 * (int64_t)state.iterations());  // events
    set_n(state);
}

// One key to the focused control (Space toggles the check box).
void BM_DispatchKey(benchmark::State &state)
{
    Panel panel((int)state.range(0), fixed_metrics);
    panel.ui.set_focus(panel.checkbox);
    const GLUI_Internal::Event space = GLUI_Internal::Event::key_press(GLUI_Internal::KEY_SPACE);
    for (auto _ : state)
        panel.ui.dispatch(space);
    set_n(state);
}

// One wheel click over a window a quarter as high as its content: it
// scrolls three lines, which lays the controls out again at the new offset.
// The clicks go down and back up, so that none stops at an end.
void BM_WheelScroll(benchmark::State &state)
{
    Panel panel((int)state.range(0), fixed_metrics);
    panel.ui.set_size(panel.size.w, std::max(60, panel.size.h / 4));
    panel.ui.ensure_layout();
    int step = 0;
    for (auto _ : state) {
        const int button = (step++ / 8) % 2 == 0 ? 4 : 3;
        panel.ui.dispatch(GLUI_Internal::Event::press(5, 5, button));
    }
    if (!panel.ui.scroll_bar(true))
        state.SkipWithError("the window does not scroll");
    set_n(state);
}

// ---------------------------------------------------------------- arcball and spinner

void BM_ArcballDrag(benchmark::State &state)
{
    GLUI_Internal::Arcball ball;
    ball.set_bounds(32.0f, 32.0f, 32.0f);
    ball.begin(40.0f, 30.0f);
    float m[16];
    int i = 0;
    for (auto _ : state) {
        const float t = (float)(i++ & 63);
        ball.drag(20.0f + t * 0.5f, 44.0f - t * 0.3f);
        ball.matrix(m);
        benchmark::DoNotOptimize(m);
    }
}

// One motion event of a drag on the arcball control: the new orientation,
// the matrix stored in the live variable, redisplay and callback.
void BM_RotationMotion(benchmark::State &state)
{
    Panel panel(10 * 3, fixed_metrics);  // three groups: the third has the arcball
    const GLUI_Internal::Rect ball = panel.rotation->ball_rect();
    const int cx = ball.x + ball.w / 2, cy = ball.y + ball.h / 2;
    panel.ui.dispatch(GLUI_Internal::Event::press(cx, cy));
    int i = 0;
    for (auto _ : state) {
        const int d = (i++ & 15) - 8;
        panel.ui.dispatch(GLUI_Internal::Event::motion(cx + d, cy - d / 2));
    }
    panel.ui.dispatch(GLUI_Internal::Event::release(cx, cy));
}

// Typing a number into a focused spinner and pressing Enter: four keys and
// the commit that reads, clamps, stores and calls back.
void BM_SpinnerTypeAndCommit(benchmark::State &state)
{
    Panel panel(10, fixed_metrics);
    panel.ui.set_focus(panel.spinner, true);
    const long before = callbacks;
    int i = 0;
    for (auto _ : state) {
        panel.ui.dispatch(GLUI_Internal::Event::key_press((i++ & 1) ? '1' : '2'));
        panel.ui.dispatch(GLUI_Internal::Event::key_press('.'));
        panel.ui.dispatch(GLUI_Internal::Event::key_press('5'));
        panel.ui.dispatch(GLUI_Internal::Event::key_press(GLUI_Internal::KEY_ENTER));
    }
    if (callbacks - before != (long)state.iterations())
        state.SkipWithError("a commit did not change the value");
}

// The commit alone: the field's text read, clamped and compared.
void BM_CommitText(benchmark::State &state)
{
    GLUI_Internal::Limits limits;
    limits.low = -4.0f;
    limits.high = 4.0f;
    limits.clamp = true;
    float value = 1.0f;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GLUI_Internal::commit_text((i++ & 1) ? "2.5" : "-1.25e0", value,
                                                            limits, GLUI_Spinner::max_text));
    }
}


// ---------------------------------------------------------------- long lists

void set_items(benchmark::State &state)
{
    state.SetComplexityN(state.range(0));
    state.counters["items"] = (double)state.range(0);
}

// A host whose pop-ups get at most a screenful, as the real one gives.
class ScreenHost : public QuietHost {
public:
    GLUI_Internal::Size open_popup(int, const GLUI_Internal::Rect &, GLUI_Internal::Size size,
                                   GLUI_Internal::PopupClient *client) override
    {
        popup = client;
        return GLUI_Internal::Size{size.w, std::min(size.h, 600)};
    }
    void close_popup(GLUI_Internal::PopupClient *) override { popup = nullptr; }

    GLUI_Internal::PopupClient *popup = nullptr;
};

// A panel with a GLUI_List and a listbox of n items each.
struct Lists {
    Lists(int n, const GLUI_Internal::Metrics &metrics) : ui(host, metrics, 0)
    {
        list = new GLUI_List(&ui, &list_value, true, 1, count_callback);
        box = ui.add_listbox("Items", &box_value, 2, count_callback);
        for (int i = 0; i < n; ++i) {
            const std::string text = "item " + std::to_string(i);
            list->add_item(i, text.c_str());
            box->add_item(i, text.c_str());
        }
        // The last item shown: finding it must not walk the list.
        box->set_int_val(n - 1);
        size = ui.content_size();
        ui.set_size(size.w, size.h);
        ui.ensure_layout();
    }
    void open_box()
    {
        const GLUI_Rect r = box->box_rect();
        ui.dispatch(GLUI_Internal::Event::press(r.x + r.w / 2, r.y + r.h / 2));
        ui.dispatch(GLUI_Internal::Event::release(r.x + r.w / 2, r.y + r.h / 2));
    }

    ScreenHost host;
    GLUI ui;
    GLUI_List *list;
    GLUI_Listbox *box;
    int list_value = 0, box_value = 0;
    GLUI_Internal::Size size;
};

// The wheel over the list, a row a click, down and back.
void BM_ListWheel(benchmark::State &state)
{
    Lists lists((int)state.range(0), fixed_metrics);
    const GLUI_Rect r = lists.list->get_rect();
    int button = 4;
    for (auto _ : state) {
        lists.ui.dispatch(GLUI_Internal::Event::press(r.x + 20, r.y + 20, button));
        button = lists.list->get_start() >= 50 ? 3 : lists.list->get_start() == 0 ? 4 : button;
        benchmark::DoNotOptimize(lists.list->get_start());
    }
    set_items(state);
}

// End then Home in the list: the current item across the whole list.
void BM_ListKeys(benchmark::State &state)
{
    Lists lists((int)state.range(0), fixed_metrics);
    lists.ui.set_focus(lists.list);
    for (auto _ : state) {
        lists.ui.dispatch(GLUI_Internal::Event::special(GLUT_KEY_END));
        lists.ui.dispatch(GLUI_Internal::Event::special(GLUT_KEY_HOME));
    }
    set_items(state);
}

// A click on a row of the list scrolled to its middle.
void BM_ListClick(benchmark::State &state)
{
    Lists lists((int)state.range(0), fixed_metrics);
    lists.list->set_start((int)state.range(0) / 2);
    const GLUI_Rect row = lists.list->row_rect(lists.list->get_start() + 2);
    for (auto _ : state) {
        lists.ui.dispatch(GLUI_Internal::Event::press(row.x + 5, row.y + 2));
        lists.ui.dispatch(GLUI_Internal::Event::release(row.x + 5, row.y + 2));
    }
    set_items(state);
}

// The listbox's list opened and closed again, and the panel measured (as
// each layout does).
void BM_ListboxOpen(benchmark::State &state)
{
    Lists lists((int)state.range(0), fixed_metrics);
    for (auto _ : state) {
        lists.open_box();
        lists.ui.dispatch(GLUI_Internal::Event::key_press(GLUI_Internal::KEY_ESCAPE));
    }
    set_items(state);
}

void BM_ListsMeasure(benchmark::State &state)
{
    Lists lists((int)state.range(0), fixed_metrics);
    for (auto _ : state) {
        lists.ui.layout_changed();
        benchmark::DoNotOptimize(lists.ui.content_size());
    }
    set_items(state);
}

// ---------------------------------------------------------------- full redraw, in Xvfb

// The display the redraw benchmark draws on: a private Xvfb, started on
// first use and ended with the program.
struct Display {
    std::unique_ptr<vtest::Xvfb> server;
    std::string problem;
};

bool glut_started = false;

Display &display()
{
    static Display d = [] {
        Display made;
        try {
            made.server = std::make_unique<vtest::Xvfb>(4096, 4096);
            setenv("DISPLAY", made.server->display().c_str(), 1);
            int argc = 1;
            char name[] = "vellumor_glui_bench";
            char *argv[] = {name, nullptr};
            glutInit(&argc, argv);
            glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
            glut_started = true;
        } catch (const std::exception &e) {
            made.problem = e.what();
        }
        return made;
    }();
    return d;
}

bool shown = false;
void mark_shown() { shown = true; }

void BM_Draw(benchmark::State &state)
{
    Display &d = display();
    if (!d.server) {
        state.SkipWithError(("no X server: " + d.problem).c_str());
        return;
    }
    const GLUI_Internal::Metrics &metrics = GLUI_Internal::font_metrics();
    Panel panel((int)state.range(0), metrics);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(panel.size.w, panel.size.h);
    const int window = glutCreateWindow("vellumor_glui_bench");
    shown = false;
    glutDisplayFunc(mark_shown);
    while (!shown)
        glutMainLoopEvent();
    {
        // Once untimed: the renderer compiles its shaders on first use.
        GLUI_Internal::Painter painter(metrics, panel.size.w, panel.size.h);
        panel.ui.draw(painter);
        glFinish();
    }
    for (auto _ : state) {
        GLUI_Internal::Painter painter(metrics, panel.size.w, panel.size.h);
        panel.ui.draw(painter);
        glFinish();
    }
    glutDestroyWindow(window);
    glutMainLoopEvent();
    state.counters["pixels"] = (double)panel.size.w * panel.size.h;
    set_items(state);
}


// The panel with the list scrolled to its middle drawn, and the listbox's
// open list drawn, in Xvfb.
void BM_ListsDraw(benchmark::State &state)
{
    Display &d = display();
    if (!d.server) {
        state.SkipWithError(("no X server: " + d.problem).c_str());
        return;
    }
    const GLUI_Internal::Metrics &metrics = GLUI_Internal::font_metrics();
    Lists lists((int)state.range(0), metrics);
    lists.list->set_start((int)state.range(0) / 2);
    lists.open_box();
    GLUI_Internal::PopupClient *open = lists.host.popup;
    if (!open) {
        state.SkipWithError("the listbox's list did not open");
        return;
    }
    const int w = std::max(lists.size.w, 200), h = std::max(lists.size.h, 600);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(w, h);
    const int window = glutCreateWindow("vellumor_glui_bench lists");
    shown = false;
    glutDisplayFunc(mark_shown);
    while (!shown)
        glutMainLoopEvent();
    auto draw = [&] {
        {
            GLUI_Internal::Painter painter(metrics, w, h);
            lists.ui.draw(painter);
        }
        {
            GLUI_Internal::Painter painter(metrics, w, h);
            open->popup_draw(painter);
        }
        glFinish();
    };
    draw();  // once untimed: the renderer compiles its shaders on first use
    for (auto _ : state)
        draw();
    glutDestroyWindow(window);
    glutMainLoopEvent();
    set_items(state);
}

// ---------------------------------------------------------------- a text box of N bytes

// A text box holding `bytes` of text in lines of 50 bytes and 49 more
// (mostly letters, a tab now and then), bound to a GLUI_String, with the
// focus and the caret in its middle line.
struct BigText {
    BigText(long bytes, const GLUI_Internal::Metrics &metrics) : ui(host, metrics, 0)
    {
        std::string line = "The quick brown fox\tjumps over the lazy dog 0123";
        while ((long)text.size() < bytes)
            text += line + "\n";
        box = new GLUI_TextBox(&ui, text, true, 1, count_callback);
        box->set_w(400);
        box->set_h(300);
        size = ui.content_size();
        ui.set_size(size.w, size.h);
        ui.ensure_layout();
        ui.set_focus(box);
        ui.dispatch(GLUI_Internal::Event::special(GLUT_KEY_HOME, GLUI_Internal::Modifiers{}));
        const GLUI_Internal::Rect r = box->text_rect();
        // A click halfway down the text: the view scrolled there first.
        box->set_start(box->get_num_lines() / 2);
        ui.dispatch(GLUI_Internal::Event::press(r.x + 30, r.y + 40, GLUT_LEFT_BUTTON));
        ui.dispatch(GLUI_Internal::Event::release(r.x + 30, r.y + 40, GLUT_LEFT_BUTTON));
    }
    // A key typed and taken back: the text keeps its size.
    void type_and_erase()
    {
        ui.dispatch(GLUI_Internal::Event::key_press('x'));
        ui.dispatch(GLUI_Internal::Event::key_press(GLUI_Internal::KEY_BACKSPACE));
    }

    QuietHost host;
    GLUI ui;
    std::string text;
    GLUI_TextBox *box = nullptr;
    GLUI_Internal::Size size;
};

// Two keys (a character and Backspace) in the middle of the text, each
// stored in the live variable with its callback: what a user's key costs
// without the drawing.
void BM_TextBoxKeys(benchmark::State &state)
{
    BigText big(state.range(0), fixed_metrics);
    for (auto _ : state)
        big.type_and_erase();
    state.counters["bytes"] = (double)big.text.size();
    state.counters["lines"] = big.box->get_num_lines();
}

// The same two keys, each followed by a redraw of the panel in Xvfb.
void BM_TextBoxKeysAndDraw(benchmark::State &state)
{
    Display &d = display();
    if (!d.server) {
        state.SkipWithError(("no X server: " + d.problem).c_str());
        return;
    }
    const GLUI_Internal::Metrics &metrics = GLUI_Internal::font_metrics();
    BigText big(state.range(0), metrics);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowPosition(0, 0);
    glutInitWindowSize(big.size.w, big.size.h);
    const int window = glutCreateWindow("vellumor_glui_bench text");
    shown = false;
    glutDisplayFunc(mark_shown);
    while (!shown)
        glutMainLoopEvent();
    auto draw = [&] {
        GLUI_Internal::Painter painter(metrics, big.size.w, big.size.h);
        big.ui.draw(painter);
        glFinish();
    };
    draw();  // once untimed: the renderer compiles its shaders on first use
    for (auto _ : state) {
        big.ui.dispatch(GLUI_Internal::Event::key_press('x'));
        draw();
        big.ui.dispatch(GLUI_Internal::Event::key_press(GLUI_Internal::KEY_BACKSPACE));
        draw();
    }
    glutDestroyWindow(window);
    glutMainLoopEvent();
    state.counters["bytes"] = (double)big.text.size();
}

// ---------------------------------------------------------------- report with targets

// The console report, then the targets beside the figures they judge.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            const std::string family = r.run_name.function_name;
            if (r.report_big_o)
                big_o_[family] = r.complexity;
            else if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median") {
                // Aggregates carry no complexity_n: the size is the argument.
                const int64_t n = r.complexity_n > 0 ? r.complexity_n
                                                     : std::atoll(r.run_name.args.c_str());
                if (n > 0)
                    ns_[family][n] = r.GetAdjustedRealTime() * to_ns(r.time_unit);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::ostream &out = GetOutputStream();
        out << "\ntargets:\n";
        const double layout = at("BM_Layout", 1000), hit = at("BM_HitTest", 1000);
        verdict(out, layout >= 0 && layout < 1e6,
                "layout of 1000 controls " + us(layout) + " us, target < 1000 us");
        verdict(out, hit >= 0 && hit < 1e4, "hit test in 1000 controls " + us(hit) + " us, target < 10 us");
        for (const char *family :
             {"BM_Layout", "BM_ContentSize", "BM_HitTest", "BM_DispatchClick", "BM_DispatchKey", "BM_Draw"}) {
            const double t100 = at(family, 100), t1000 = at(family, 1000);
            if (t100 <= 0 || t1000 <= 0)
                continue;
            const double growth = t1000 / t100;
            auto fit = big_o_.find(family);
            const std::string fitted = fit == big_o_.end() ? "?" : name(fit->second);
            // Ten times the controls, about ten times the time at most
            // (linear is 10; a little over is cache and noise).
            verdict(out, growth <= 12.0,
                    std::string(family) + ": fitted " + fitted + ", time(1000)/time(100) = " +
                        fixed(growth, 2) + " (linear: 10), target no worse than linear (<= 12)");
        }
        // A hundred times the items, the same time: only the rows in view
        // count (2: noise and caches).
        for (const char *family : {"BM_ListWheel", "BM_ListKeys", "BM_ListClick", "BM_ListboxOpen",
                                   "BM_ListsMeasure", "BM_ListsDraw"}) {
            const double t1k = at(family, 1000), t100k = at(family, 100000);
            if (t1k <= 0 || t100k <= 0)
                continue;
            const double growth = t100k / t1k;
            verdict(out, growth <= 2.0,
                    std::string(family) + ": " + us(t1k) + " us with 1000 items, " + us(t100k) +
                        " us with 100000, ratio " + fixed(growth, 2) +
                        ", target the same cost (<= 2)");
        }
    }

private:
    static double to_ns(benchmark::TimeUnit u)
    {
        switch (u) {
        case benchmark::kNanosecond: return 1.0;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
        }
        return 1.0;
    }
    static std::string name(benchmark::BigO o)
    {
        switch (o) {
        case benchmark::o1: return "O(1)";
        case benchmark::oN: return "O(N)";
        case benchmark::oNSquared: return "O(N^2)";
        case benchmark::oNCubed: return "O(N^3)";
        case benchmark::oLogN: return "O(lgN)";
        case benchmark::oNLogN: return "O(NlgN)";
        default: return "?";
        }
    }
    static std::string fixed(double v, int decimals)
    {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        return text;
    }
    static std::string us(double ns) { return ns < 0 ? "-" : fixed(ns / 1000.0, 2); }
    double at(const std::string &family, int64_t n) const
    {
        auto f = ns_.find(family);
        if (f == ns_.end())
            return -1;
        auto t = f->second.find(n);
        return t == f->second.end() ? -1 : t->second;
    }
    static void verdict(std::ostream &out, bool met, const std::string &text)
    {
        out << "  " << (met ? "met     " : "MISSED  ") << text << "\n";
    }

    std::map<std::string, std::map<int64_t, double>> ns_;
    std::map<std::string, benchmark::BigO> big_o_;
};

}  // namespace

BENCHMARK(BM_Layout)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(BM_ContentSize)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(BM_HitTest)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(BM_DispatchClick)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(BM_DispatchKey)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(BM_WheelScroll)->RangeMultiplier(10)->Range(10, 1000)->Complexity();
BENCHMARK(BM_ArcballDrag);
BENCHMARK(BM_RotationMotion);
BENCHMARK(BM_SpinnerTypeAndCommit);
BENCHMARK(BM_CommitText);
BENCHMARK(BM_Draw)->RangeMultiplier(10)->Range(10, 1000)->Complexity()->UseRealTime()->Unit(
    benchmark::kMicrosecond);
BENCHMARK(BM_ListWheel)->Arg(1000)->Arg(100000)->Complexity(benchmark::o1);
BENCHMARK(BM_ListKeys)->Arg(1000)->Arg(100000)->Complexity(benchmark::o1);
BENCHMARK(BM_ListClick)->Arg(1000)->Arg(100000)->Complexity(benchmark::o1);
BENCHMARK(BM_ListboxOpen)->Arg(1000)->Arg(100000)->Complexity(benchmark::o1);
BENCHMARK(BM_ListsMeasure)->Arg(1000)->Arg(100000)->Complexity(benchmark::o1);
BENCHMARK(BM_TextBoxKeys)->Arg(1000)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextBoxKeysAndDraw)->Arg(1000)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListsDraw)->Arg(1000)->Arg(100000)->Complexity(benchmark::o1)->UseRealTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    static char quick_time[] = "--benchmark_min_time=0.002";
    for (char *&a : args)
        if (std::strcmp(a, "--quick") == 0)
            a = quick_time;
    int n = (int)args.size();
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 2;
    const char *lp = std::getenv("LP_NUM_THREADS");
    std::cout << "panel library benchmarks; nproc " << std::thread::hardware_concurrency()
              << ", LP_NUM_THREADS " << (lp && *lp ? lp : "unset (Mesa: one thread per core)")
              << "\n"
              << std::flush;
    // Colours only on a terminal: a custom reporter does not follow the
    // --benchmark_color flag.
    TargetReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                                  : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // GLUT lets go of the X server before the server itself is ended with
    // the program's statics; the other way round Xlib ends the program.
    if (glut_started)
        glutExit();
    return 0;
}
