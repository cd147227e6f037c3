// The classic GLUI 2.x programs (programs/*.cpp, and the examples classic
// and tool; what each must do in programs/EXPECTED.md) as their users see
// them: each run starts one in a private X server, bare or under openbox
// (CTest's classic.wm.*), drives it with XTest clicks, drags and keys, and
// judges its printed lines, its pixels and its exit status.
//
// Controls are found by their labels in the layout printout that the
// programs' test-only link adds (window_report.cpp), never from positions
// in a picture. A run is a table of steps: an input, the lines (regular
// expressions matching whole lines, in order) it must print, lines it must
// not print meanwhile, and a check of what the screen or the output shows.
#include <X11/keysym.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <optional>
#include <vector>

#include "vtest/session.h"

namespace {

using vtest::Millis;
using vtest::Point;
using vtest::Rgb;

class Driver;
using Input = std::function<void(Driver &)>;
using Check = std::function<std::string(Driver &)>;  // empty when right

struct Step {
    Step(std::string what_, Input input_ = nullptr, std::vector<std::string> expect_ = {},
         std::vector<std::string> absent_ = {}, Check check_ = nullptr, int exit_code_ = -1)
        : what(std::move(what_)), input(std::move(input_)), expect(std::move(expect_)),
          absent(std::move(absent_)), check(std::move(check_)), exit_code(exit_code_)
    {
    }
    std::string what;
    Input input;                      // none: only the checks
    std::vector<std::string> expect;  // whole lines, in order
    std::vector<std::string> absent;  // no line of the step may match
    Check check;
    int exit_code;  // >= 0: the program must end with it
};

struct Scenario {
    std::string name;     // the test's name
    std::string program;  // programs/NAME.cpp; its main window is titled NAME
    std::string ready;    // its first line
    std::vector<Step> steps;
    std::string title = "";  // its first main window's title, when not NAME
};

// GoogleTest names a failing case by its scenario only.
void PrintTo(const Scenario &s, std::ostream *os) { *os << s.name; }

bool is_report_line(const std::string &line)
{
    static const char *const heads[] = {"classic window ", "layout ", "subwindow ", "control ", "end"};
    for (const char *h : heads)
        if (line.rfind(h, 0) == 0)
            return true;
    return false;
}

// The whole numbers of a line, in order.
std::vector<int> numbers(const std::string &line)
{
    std::vector<int> out;
    std::regex num("-?[0-9]+");
    for (std::sregex_iterator i(line.begin(), line.end(), num), e; i != e; ++i)
        out.push_back(std::stoi(i->str()));
    return out;
}

bool near(Rgb a, Rgb b, int tolerance = 24)
{
    return vtest::within(a, b, tolerance);
}

class Driver : public vtest::Session {
public:
    ::testing::AssertionResult start(const Scenario &s)
    {
        ::testing::AssertionResult r = start_server();
        if (!r)
            return r;
        r = start_program(std::string(CLASSIC_PROGRAMS_DIR) + "/" + s.program, {},
                          s.title.empty() ? s.program : s.title);
        if (!r)
            return r;
        at = 0;
        if (!line_arrives(s.ready, at))
            return ::testing::AssertionFailure() << "no line " << s.ready << "\n" << program->describe();
        if (!vtest::wait_until([&] { return layout_now().has_value(); }, vtest::patience))
            return ::testing::AssertionFailure() << "no layout printout\n" << program->describe();
        return ::testing::AssertionSuccess();
    }

    // --- What the program printed

    // Waits for a line from byte `from` on matching `re`; `from` then points
    // past it.
    bool line_arrives(const std::string &re, std::size_t &from, Millis timeout = vtest::patience)
    {
        const std::regex r(re);
        return vtest::wait_until(
            [&] {
                program->read_available();
                const std::string &out = program->output();
                for (std::size_t pos = from;;) {
                    const std::size_t nl = out.find('\n', pos);
                    if (nl == std::string::npos)
                        return false;
                    if (std::regex_match(out.substr(pos, nl - pos), r)) {
                        from = nl + 1;
                        return true;
                    }
                    pos = nl + 1;
                }
            },
            timeout);
    }

    // The program's own lines between two bytes of its output.
    std::vector<std::string> lines(std::size_t from, std::size_t to) const
    {
        std::vector<std::string> out;
        std::istringstream in(program->output().substr(from, to - from));
        for (std::string line; std::getline(in, line);)
            if (!is_report_line(line))
                out.push_back(line);
        return out;
    }

    // The last line so far starting with `head`.
    std::string last_line(const std::string &head) const
    {
        std::string found;
        for (const std::string &l : lines(0, program->output().size()))
            if (l.rfind(head, 0) == 0)
                found = l;
        return found;
    }

    std::optional<vtest::Layout> layout_now()
    {
        program->read_available();
        std::vector<vtest::Layout> all = vtest::all_layouts(program->output());
        if (all.empty())
            return std::nullopt;
        return all.back();
    }

    // The X window of a GLUT window, from the latest report of it.
    Window x_window(int glut_id)
    {
        const std::regex r("classic window glut=" + std::to_string(glut_id) + " xid=([0-9]+) .*");
        Window found = None;
        std::istringstream in(program->output());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_match(line, m, r))
                found = std::stoul(m[1].str());
        return found;
    }

    // The `nth` (from 0) shown control labelled `name` once the program
    // shows it; throws if it never does.
    vtest::Control control(const std::string &name, int nth = 0)
    {
        std::optional<vtest::Control> found;
        vtest::wait_until(
            [&] {
                std::optional<vtest::Layout> l = layout_now();
                if (!l)
                    return false;
                int seen = 0;
                for (const vtest::Control &c : l->controls) {
                    if (c.name != name || !c.shown || c.rect.width <= 0)
                        continue;
                    if (seen++ == nth) {
                        const Window w = x_window(c.window);
                        if (w != None && x->viewable(w))
                            found = c;
                        break;
                    }
                }
                return found.has_value();
            },
            vtest::patience);
        if (!found)
            throw std::runtime_error("no control \"" + name + "\" shown\n" + program->describe());
        return *found;
    }

    // --- Input

    // The innermost window under the pointer and the pointer's place in it.
    std::pair<Window, Point> under_pointer()
    {
        Display *d = x->display();
        Window w = x->root(), found = None;
        Point in{};
        for (int depth = 0; depth < 64; ++depth) {
            Window root = None, child = None;
            int rx = 0, ry = 0, wx = 0, wy = 0;
            unsigned int mask = 0;
            if (!XQueryPointer(d, w, &root, &child, &rx, &ry, &wx, &wy, &mask))
                break;
            found = w;
            in = {wx, wy};
            if (child == None)
                break;
            w = child;
        }
        return {found, in};
    }
    // The program's top-level window holding `w` (under a window manager,
    // the child of its frame).
    Window client_of(Window w)
    {
        const Window frame = x->top_level(w);
        if (desktop == vtest::Desktop::bare)
            return frame;
        for (int depth = 0; depth < 64 && w != frame; ++depth) {
            Window root = None, parent = None, *children = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(x->display(), w, &root, &parent, &children, &n))
                break;
            if (children)
                XFree(children);
            if (parent == frame || parent == root)
                break;
            w = parent;
        }
        return w;
    }
    // Puts the pointer on `p` of `w` where the user sees it: a window of
    // the program (or, under a window manager, another's frame) may cover
    // that spot, or a window manager may still be moving the window there.
    // The user then brings the window to the front, as a task bar does; on
    // a bare desktop nothing can, and the test fails.
    void point_at(Window w, Point p)
    {
        bool raised = false;
        const bool there = vtest::wait_until(
            [&] {
                x->move_to(w, p.x, p.y);
                const std::pair<Window, Point> u = under_pointer();
                if (u.first == w && u.second.x == p.x && u.second.y == p.y)
                    return true;
                if (desktop != vtest::Desktop::bare && !raised && u.first != w) {
                    x->ask_window_manager_to_activate(client_of(w));
                    raised = true;
                }
                return false;
            },
            vtest::patience);
        if (!there)
            throw std::runtime_error("the spot " + std::to_string(p.x) + "," + std::to_string(p.y) +
                                     " of window " + std::to_string(w) +
                                     " cannot be reached: another window covers it\n" +
                                     program->describe());
    }
    void click_in(Window w, Point p)
    {
        point_at(w, p);
        x->click(1);
        pointer_let_go();
    }
    void click(const std::string &name, int nth = 0)
    {
        const vtest::Control c = control(name, nth);
        click_in(x_window(c.window), vtest::centre(c.rect));
    }
    void click_part(const std::string &name, const std::string &part)
    {
        const vtest::Control c = control(name);
        click_in(x_window(c.window), vtest::centre(c.part(part)));
    }
    void drag(const std::string &name, const std::string &part, int dx, int dy)
    {
        const vtest::Control c = control(name);
        const Point from = vtest::centre(c.part(part));
        const Window w = x_window(c.window);
        point_at(w, from);
        x->drag(w, 1, from, {from.x + dx, from.y + dy}, 10);
        pointer_let_go();
    }
    // Replaces a field's text as a user does: a click in the field, End,
    // BackSpace until it is empty (unless `keep`: the text is added to what
    // the field shows), the new text and Return.
    void type(const std::string &name, const std::string &text, int nth = 0, bool keep = false)
    {
        const vtest::Control c = control(name, nth);
        const Window w = x_window(c.window);
        Point p;
        if (c.parts.count("field"))
            p = vtest::centre(c.part("field"));
        else  // the field takes the right part of a text control
            p = {c.rect.x + c.rect.width * 3 / 4, c.rect.y + c.rect.height / 2};
        click_in(w, p);
        wait_focus(w);
        x->key(XK_End);
        for (int i = 0; !keep && i < 40; ++i)
            x->key(XK_BackSpace);
        for (char ch : text)
            x->key((KeySym)(unsigned char)ch);  // Latin-1 keysyms are the characters
        x->key(XK_Return);
    }
    // The viewable child windows of `w`.
    std::vector<Window> shown_children(Window w)
    {
        std::vector<Window> out;
        for (Window c : x->children(w))
            if (x->viewable(c))
                out.push_back(c);
        return out;
    }
    // Opens a list box and moves its choice `rows` down (up if negative)
    // with the arrow keys, then takes it with Return.
    void choose(const std::string &name, int rows)
    {
        const vtest::Control c = control(name);
        const Window w = x_window(c.window);
        // The list opens in a window of its own over the top-level window,
        // and holds the pointer until it closes: the keys wait for it.
        const Window top = client_of(w);
        const std::vector<Window> before = shown_children(top);
        point_at(w, vtest::centre(c.part("box")));
        x->click(1);
        const bool opened = vtest::wait_until(
            [&] {
                for (Window s : shown_children(top))
                    if (std::find(before.begin(), before.end(), s) == before.end())
                        return true;
                return false;
            },
            vtest::patience);
        if (!opened)
            throw std::runtime_error("the list of \"" + name + "\" does not open\n" +
                                     program->describe());
        for (int i = 0; i < std::abs(rows); ++i)
            x->key(rows > 0 ? XK_Down : XK_Up);
        x->key(XK_Return);
    }

    Window main_window(const std::string &title)
    {
        const std::optional<Window> w = x->find_window_by_title(title, vtest::patience);
        if (!w)
            throw std::runtime_error("no window " + title);
        return *w;
    }
    // A spot of the main window's drawing area: away from its subwindows.
    Point scene_spot(Window w)
    {
        const vtest::Geometry g = x->geometry(w);
        std::vector<vtest::Rect> subs;
        for (Window c : x->children(w)) {
            if (!x->viewable(c))
                continue;
            const vtest::Geometry s = x->geometry(c);
            subs.push_back({s.x - g.x - 8, s.y - g.y - 8, s.width + 16, s.height + 16});
        }
        for (int j = 1; j < 8; ++j)
            for (int i = 1; i < 8; ++i) {
                const Point p{g.width * i / 8 + 3, g.height * j / 8 + 3};
                if (std::none_of(subs.begin(), subs.end(),
                                 [&](const vtest::Rect &r) { return r.contains(p.x, p.y); }))
                    return p;
            }
        throw std::runtime_error("no drawing area left in the window");
    }
    // Waits until the top-level window holding `w` has the keyboard; bare,
    // keys go where the pointer is, so there is nothing to wait for.
    void wait_focus(Window w)
    {
        if (desktop == vtest::Desktop::bare)
            return;
        const Window top = x->top_level(w);
        vtest::wait_until(
            [&] {
                const Window f = x->focus();
                return f != None && f != PointerRoot && x->exists(f) && x->top_level(f) == top;
            },
            vtest::patience);
    }
    // A key typed in a main window's drawing area, the window made active
    // first as a task bar does (bare: the pointer put there).
    void key(const std::string &title, KeySym k)
    {
        const Window w = main_window(title);
        if (desktop != vtest::Desktop::bare)
            x->ask_window_manager_to_activate(w);
        wait_focus(w);
        point_at(w, scene_spot(w));
        x->key(k);
    }
    void click_scene(const std::string &title)
    {
        const Window w = main_window(title);
        click_in(w, scene_spot(w));
    }
    // The colour most of a small square at the drawing area's spot shows,
    // read from the screen (a window on a bare desktop may stick out of it).
    Rgb scene_colour(const std::string &title)
    {
        const Window w = main_window(title);
        Point p = scene_spot(w);
        Window child = None;
        XTranslateCoordinates(x->display(), w, x->root(), p.x, p.y, &p.x, &p.y, &child);
        const vtest::Image img = x->grab(x->root());
        std::map<std::tuple<int, int, int>, int> seen;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const Rgb c = img.at(p.x + dx, p.y + dy);
                ++seen[{c.r, c.g, c.b}];
            }
        auto most = std::max_element(seen.begin(), seen.end(),
                                     [](auto &a, auto &b) { return a.second < b.second; });
        return Rgb{(std::uint8_t)std::get<0>(most->first), (std::uint8_t)std::get<1>(most->first),
                   (std::uint8_t)std::get<2>(most->first)};
    }
    // Waits until the drawing area shows about `want`.
    std::string scene_becomes(const std::string &title, Rgb want)
    {
        Rgb got;
        if (vtest::wait_until([&] { return near(got = scene_colour(title), want); }, Millis{10000}))
            return "";
        std::ostringstream s;
        s << title << "'s drawing area shows " << got << ", not " << want;
        return s.str();
    }

    std::size_t at = 0;  // the output is judged up to here
};

// --- Steps of the tables -------------------------------------------------

Input click(std::string name, int nth = 0) { return [=](Driver &r) { r.click(name, nth); }; }
Input part(std::string name, std::string p) { return [=](Driver &r) { r.click_part(name, p); }; }
Input drag(std::string name, std::string p, int dx, int dy)
{
    return [=](Driver &r) { r.drag(name, p, dx, dy); };
}
Input type(std::string name, std::string text, int nth = 0)
{
    return [=](Driver &r) { r.type(name, text, nth); };
}
Input choose(std::string name, int rows) { return [=](Driver &r) { r.choose(name, rows); }; }
Input key(std::string title, KeySym k) { return [=](Driver &r) { r.key(title, k); }; }
Input scene_click(std::string title) { return [=](Driver &r) { r.click_scene(title); }; }
Check scene(std::string title, Rgb want) { return [=](Driver &r) { return r.scene_becomes(title, want); }; }

// A positive number with two decimals.
const std::string pos2 = "(?:0\\.0[1-9]|0\\.[1-9][0-9]|[1-9][0-9]*\\.[0-9]{2})";
const std::string identity3 =
    "1\\.00 0\\.00 0\\.00 0\\.00 / 0\\.00 1\\.00 0\\.00 0\\.00 / 0\\.00 0\\.00 1\\.00 0\\.00";

// The viewport of the last "key viewport" line against the one before.
Check viewport_grew(int index)  // 2: width, 3: height
{
    return [=](Driver &r) -> std::string {
        std::vector<std::vector<int>> seen;
        for (const std::string &l : r.lines(0, r.program->output().size()))
            if (l.rfind("key viewport ", 0) == 0)
                seen.push_back(numbers(l));
        if (seen.size() < 2)
            return "fewer than two viewport reports";
        const std::vector<int> &a = seen[seen.size() - 2], &b = seen.back();
        if (a.size() < 4 || b.size() < 4 || b[index] <= a[index])
            return "the viewport did not grow: " + std::to_string(a[index]) + " then " +
                   std::to_string(b[index]);
        return "";
    };
}

// --- tool (examples/tool): a list, a file browser, a command line, bars

// A list's rows are a line of the panel font and 2 pixels (18) under its
// 2-pixel bevel; nothing prints them, so a row is aimed at from the top.
Point list_row(const vtest::Control &list, int row) { return {list.rect.x + 40, list.rect.y + 11 + 18 * row}; }
// `clicks` presses (a double click: 2) on row `row` of the `nth` list (they
// have no name).
Input list_click(int nth, int row, int clicks)
{
    return [=](Driver &r) {
        const vtest::Control c = r.control("", nth);
        r.point_at(r.x_window(c.window), list_row(c, row));
        for (int i = 0; i < clicks; ++i)
            r.x->click(1);
        r.pointer_let_go();
    };
}
// A click on the `nth` list's first row (giving it the keyboard), then keys.
Input list_keys(int nth, std::vector<KeySym> keys)
{
    return [=](Driver &r) {
        const vtest::Control c = r.control("", nth);
        const Window w = r.x_window(c.window);
        r.click_in(w, list_row(c, 0));
        r.wait_focus(w);
        for (KeySym k : keys)
            r.x->key(k);
    };
}
// A click in the command line's field, then keys.
Input field_keys(std::string name, std::vector<KeySym> keys)
{
    return [=](Driver &r) {
        const vtest::Control c = r.control(name);
        const Window w = r.x_window(c.window);
        r.click_in(w, vtest::centre(c.part("field")));
        r.wait_focus(w);
        for (KeySym k : keys)
            r.x->key(k);
    };
}
// A click on the right arrow of the `nth` control named `name` (a
// horizontal scroll bar: its arrows are squares at its ends).
Input bar_right(std::string name, int nth)
{
    return [=](Driver &r) {
        const vtest::Control c = r.control(name, nth);
        r.click_in(r.x_window(c.window),
                   {c.rect.x + c.rect.width - c.rect.height / 2, c.rect.y + c.rect.height / 2});
    };
}
// A control named `name` comes to show (a label set to that text).
Check shows(std::string name)
{
    return [=](Driver &r) -> std::string {
        try {
            r.control(name);
            return "";
        } catch (const std::exception &e) {
            return e.what();
        }
    };
}
// No control named `name` shows (folded away with its branch).
Check folded(std::string name)
{
    return [=](Driver &r) -> std::string {
        const bool gone = vtest::wait_until(
            [&] {
                std::optional<vtest::Layout> l = r.layout_now();
                if (!l)
                    return false;
                for (const vtest::Control &c : l->controls)
                    if (c.name == name && c.shown && c.rect.width > 0)
                        return false;
                return true;
            },
            Millis{10000});
        return gone ? "" : "\"" + name + "\" still shows";
    };
}
// The scene shows many pixels of about `want` (the shape, in its colour:
// its lit faces vary, so the test asks for its brightest).
Check shape_in(Rgb want)
{
    return [=](Driver &r) -> std::string {
        int n = 0;
        const bool seen = vtest::wait_until(
            [&] {
                const vtest::Image img = r.x->grab(r.main_window("tool"));
                n = vtest::count_pixels(img, img.bounds(), [&](Rgb c) { return near(c, want, 40); });
                return n > 2000;
            },
            Millis{10000});
        if (seen)
            return "";
        std::ostringstream s;
        s << "the scene shows " << n << " pixels of about " << want;
        return s.str();
    };
}

const std::vector<Scenario> scenarios = {
    // --- shapes_viewer: made with new, a bottom subwindow
    {"ShapesViewerCheckboxesRadioAndReset", "shapes_viewer", "shapes_viewer ready, GLUI .*",
     {
         {"the scene sits above the panel, black",
          nullptr, {}, {},
          [](Driver &r) -> std::string {
              const std::vector<int> n = numbers(r.last_line("reshape "));
              if (n.size() != 6 || n[0] != 640 || n[1] != 560 || n[2] != 0 || n[3] <= 0 ||
                  n[4] != 640 || n[3] + n[5] != 560)
                  return "viewport not above the bottom panel: " + r.last_line("reshape ");
              return r.scene_becomes("shapes_viewer", vtest::black);
          }},
         {"Wireframe on", click("Wireframe"), {"checkbox 10 wireframe -> 1"}},
         {"Wireframe off", click("Wireframe"), {"checkbox 10 wireframe -> 0"}},
         {"Lighting off", click("Lighting"), {"checkbox 11 lighting -> 0"}},
         {"Torus", click("Torus"), {"radio 17 shape -> 1 torus"}},
         {"Cube disables Segments", click("Cube"), {"radio 17 shape -> 2 cube"}},
         {"the disabled spinner takes no click", part("Segments:", "up")},
         {"Sphere", click("Sphere"), {"radio 17 shape -> 0 sphere"}, {"spinner 12 .*"}},
         {"Wireframe on again", click("Wireframe"), {"checkbox 10 wireframe -> 1"}},
         {"r resets", key("shapes_viewer", XK_r),
          {"button 19 reset -> wire 0 lighting 1 segments 16 scale 1\\.00"}},
         {"the checkbox was synced back", click("Wireframe"), {"checkbox 10 wireframe -> 1"}},
         {"Quit", click("Quit"), {}, {}, nullptr, 0},
     }},
    {"ShapesViewerSpinnersAndListbox", "shapes_viewer", "shapes_viewer ready, GLUI .*",
     {
         {"Segments up", part("Segments:", "up"),
          {"spinner 12 segments -> (1[7-9]|[2-5][0-9]|60)"}},
         {"Segments clamped", type("Segments:", "99"), {"spinner 12 segments -> 60"}},
         {"Scale clamped", type("Scale:", "9"), {"spinner 13 scale -> 4\\.00"}},
         {"red background", choose("Background:", 1), {"listbox 18 background -> 1 red"}, {},
          scene("shapes_viewer", Rgb{255, 0, 0})},
         {"blue background", choose("Background:", 2), {"listbox 18 background -> 3 blue"}, {},
          scene("shapes_viewer", Rgb{0, 0, 255})},
         {"q quits", key("shapes_viewer", XK_q), {"key quit"}, {}, nullptr, 0},
     }},
    {"ShapesViewerRotationAndTranslations", "shapes_viewer", "shapes_viewer ready, GLUI .*",
     {
         {"rotate", drag("Rotate", "ball", 30, 12), {"rotation 14 -> (?!1\\.000 0\\.000 0\\.000).*"}},
         {"move right", drag("Move XY", "pad", 40, 0), {"translation 15 xy -> " + pos2 + " -?[0-9.]+"}},
         {"move in z", drag("Move Z", "pad", 0, -40), {"translation 16 z -> (?!0\\.00$)-?[0-9.]+"}},
         {"Esc quits", key("shapes_viewer", XK_Escape), {"key quit"}, {}, nullptr, 0},
     }},

    // --- spin_controls: add_*, a top-level "Controls" window
    {"SpinControlsKeysSyncSpinners", "spin_controls", "spin_controls ready",
     {
         {"+ zooms", key("spin_controls", XK_plus),
          {"key \\+ -> zoom 1\\.25 animate 0 \\(spinner 1\\.25\\)"}},
         {"Zoom goes on from there", part("Zoom:", "up"),
          {"spinner 6 zoom -> (1\\.(2[6-9]|[3-9][0-9])|[2-4]\\.[0-9]{2})"}},
         // The spinner clicked last has the keyboard, even over the scene,
         // until a click in the drawing area gives the keys back.
         {"a click in the scene", scene_click("spin_controls"),
          {"mouse 0 0 at [0-9]+ [0-9]+", "mouse 0 1 at [0-9]+ [0-9]+"}},
         {"Right", key("spin_controls", XK_Right), {"special 102 -> angle 15\\.0 \\(spinner 15\\.0\\)"}},
         {"Left", key("spin_controls", XK_Left), {"special 100 -> angle 0\\.0 \\(spinner 0\\.0\\)"}},
         {"Left wraps", key("spin_controls", XK_Left),
          {"special 100 -> angle 345\\.0 \\(spinner 345\\.0\\)"}},
         {"other keys", key("spin_controls", XK_x), {"key 120 at [0-9]+ [0-9]+"}},
         {"mouse", scene_click("spin_controls"), {"mouse 0 0 at [0-9]+ [0-9]+", "mouse 0 1 at [0-9]+ [0-9]+"}},
         {"q quits", key("spin_controls", XK_q), {"key quit"}, {}, nullptr, 0},
     }},
    {"SpinControlsLimits", "spin_controls", "spin_controls ready",
     {
         // Wrapping limits wrap as an angle does: by the range's length.
         {"Angle wraps past the top", type("Angle:", "400"), {"spinner 4 angle -> 40\\.0"}},
         {"Angle wraps past the bottom", type("Angle:", "-5"), {"spinner 4 angle -> 355\\.0"}},
         {"Steps clamps", type("Steps:", "25"), {"spinner 5 steps -> 10"}},
         {"Reset", click("Reset"), {"button 8 reset -> angle 0\\.0 zoom 1\\.00 steps 5"}},
         {"Quit", click("Quit"), {"button 9 quit"}, {}, nullptr, 0},
     }},
    {"SpinControlsRolloutsAndAnimation", "spin_controls", "spin_controls ready",
     {
         {"Animate", click("Animate"), {"checkbox 1 animate -> 1"}, {},
          [](Driver &r) -> std::string {
              const vtest::Image a = r.x->grab(r.main_window("spin_controls"));
              bool moved = vtest::wait_until(
                  [&] {
                      const vtest::Image b = r.x->grab(r.main_window("spin_controls"));
                      for (int y = 0; y < b.height(); y += 4)
                          for (int x = 0; x < b.width(); x += 4)
                              if (a.at(x, y) != b.at(x, y))
                                  return true;
                      return false;
                  },
                  Millis{10000});
              return moved ? "" : "the cube does not turn";
          }},
         {"a stops it and the checkbox follows", key("spin_controls", XK_a),
          {"key a -> zoom 1\\.00 animate 0 \\(spinner 1\\.00\\)"}},
         {"Animate again", click("Animate"), {"checkbox 1 animate -> 1"}},
         {"Axes", click("Axes"), {"checkbox 2 axes -> 0"}},
         {"open Color", part("Color", "header")},
         {"Cyan", click("Cyan"), {"radio 7 color -> 1"}},
         {"Esc quits", key("spin_controls", XK_Escape), {"key quit"}, {}, nullptr, 0},
     }},

    // --- panel_dock: four subwindows
    {"PanelDockCloseAndReopen", "panel_dock", "panel_dock ready",
     {
         {"the scene between the four", nullptr, {}, {},
          [](Driver &r) -> std::string {
              const std::vector<int> n = numbers(r.last_line("reshape viewport "));
              if (n.size() != 4 || n[0] <= 0 || n[1] <= 0 || n[2] >= 800 || n[3] >= 600)
                  return "viewport not framed: " + r.last_line("reshape viewport ");
              return r.scene_becomes("panel_dock", Rgb{0, 204, 0});
          }},
         {"v", key("panel_dock", XK_v), {"key viewport [1-9][0-9]* [1-9][0-9]* [0-9]+ [0-9]+"}},
         {"Find", click("Find"),
          {"find top top", "find left left", "find right right", "find bottom bottom", "find main none"}},
         {"Close right", click("Close right"), {"button 1 right closed"}},
         {"the area grew", key("panel_dock", XK_v), {"key viewport .*"}, {}, viewport_grew(2)},
         {"Close right again", click("Close right"), {"button 1 right already closed"}},
         {"Find without right", click("Find"), {"find main none"}, {"find right .*"}},
         {"Open right", click("Open right"), {"button 2 right opened 2"}},
         {"the new right panel works", click("Right flag"), {"checkbox 8 -> 1"}},
         {"Find with right", click("Find"), {"find right right"}},
         {"q quits", key("panel_dock", XK_q), {"key quit"}, {}, nullptr, 0},
     }},
    {"PanelDockHideShowCloseAll", "panel_dock", "panel_dock ready",
     {
         {"v", key("panel_dock", XK_v), {"key viewport .*"}},
         {"Hide bottom", click("Hide bottom"), {"button 3 bottom hidden"}, {},
          [](Driver &r) -> std::string {
              const vtest::Control c = r.control("Show bottom");  // still there
              (void)c;
              std::optional<vtest::Layout> l = r.layout_now();
              for (const vtest::Control &b : l->controls)
                  if (b.name == "Bottom flag") {
                      const Window w = r.x_window(b.window);
                      if (!vtest::wait_until([&] { return !r.x->viewable(w); }, Millis{10000}))
                          return "the bottom subwindow is still on the screen";
                  }
              return "";
          }},
         {"Show bottom", click("Show bottom"), {"button 4 bottom shown"}},
         {"the bottom panel works", click("Bottom flag"), {"checkbox 9 -> 1"}},
         {"Close top", click("Close top"), {"button 5 top closed"}},
         {"the area grew upwards", key("panel_dock", XK_v), {"key viewport .*"}, {}, viewport_grew(3)},
         {"Close all", click("Close all"), {"button 7 all closed"}},
         {"the scene fills the window", key("panel_dock", XK_v), {"key viewport 0 0 800 600"}, {},
          scene("panel_dock", Rgb{0, 204, 0})},
         {"q quits", key("panel_dock", XK_q), {"key quit"}, {}, nullptr, 0},
     }},

    // --- contact_form: char buffers, limits, callbacks by control
    {"ContactFormFields", "contact_form", "contact_form ready status \"Fill in the form\"",
     {
         {"Name", type("Name:", "Ada"), {"edittext 1 text -> \"Ada\"", "status \"Edited field 1\""}},
         {"Email", type("Email:", "ada@x.org"), {"edittext 2 text -> \"ada@x.org\""}},
         {"Age clamped", type("Age:", "150"), {"edittext 3 int -> 130 \\(age 130\\)"}},
         {"Age", type("Age:", "42"), {"edittext 3 int -> 42 \\(age 42\\)"}},
         {"Height clamped", type("Height (m):", "3"), {"edittext 4 float -> 2\\.50 \\(height 2\\.50\\)"}},
         {"Text has no callback", type("Text", "hello")},
         {"Submit", click("Submit"),
          {"submit name=\"Ada\" email=\"ada@x.org\" note=\"hello\" age=42 height=2\\.50",
           "status \"Saved Ada \\(1\\)\""},
          {"edittext 5 .*"}},
         {"Clear", click("Clear"), {"clear name field \"\" age field 30", "status \"Cleared\""}},
         {"p prints the form", key("contact_form", XK_p),
          {"form name=\"\" email=\"ada@x.org\" note=\"\" age=30 height=1\\.75"}},
         {"Submit empty", click("Submit"), {"status \"Please enter a name\""}},
         {"Quit", click("Quit"), {}, {}, nullptr, 0},
     }},

    // --- light_lab: add_* and new, list editing, disabling a window
    {"LightLabRotationAndTranslations", "light_lab", "light_lab ready, GLUI version ok, material 2",
     {
         {"d at start", key("light_lab", XK_d), {"key rotation " + identity3}},
         {"turn the light", drag("Direction", "ball", 30, 10), {"light rotation .*"}},
         {"d after", key("light_lab", XK_d), {"key rotation (?!" + identity3 + ").*"}},
         {"Reset light", click("Reset light"), {"reset rotation " + identity3}},
         {"Light X", drag("Light X", "pad", 40, 0),
          {"translation 101 x -> (" + pos2 + ") \\(get_x \\1\\)"}},
         {"Light Y", drag("Light Y", "pad", 0, -40), {"translation 102 y -> -?[0-9.]+"}},
         {"Centre", click("Centre"), {"button 110 centred x 0\\.00 y 0\\.00"}},
         {"Spin", click("Spin"), {"checkbox 105 spin -> 0"}},
         {"q quits", key("light_lab", XK_q), {"key quit"}, {}, nullptr, 0},
     }},
    {"LightLabListEditing", "light_lab", "light_lab ready, GLUI version ok, material 2",
     {
         {"Copper", choose("Metal:", -2), {"listbox 103 material -> 0"}},
         {"Remove Gold", click("Remove Gold"), {"button 106 removed Gold, material 0"}},
         {"Add Jade", click("Add Jade"), {"button 108 added Jade, material 9"}},
         {"Sort", click("Sort"), {"button 107 sorted"}},
         // Sorted: Brass, Copper, Jade, Pewter, Silver; Jade shown.
         {"two up from Jade is Brass", choose("Metal:", -2), {"listbox 103 material -> 3"}},
         {"Quit", click("Quit"), {}, {}, nullptr, 0},
     }},
    {"LightLabDisabledWindow", "light_lab", "light_lab ready, GLUI version ok, material 2",
     {
         {"l", key("light_lab", XK_l), {"key lab disabled"}},
         {"Spin takes no click", click("Spin")},
         {"Reset light takes no click", click("Reset light")},
         {"nothing came of them", key("light_lab", XK_d), {"key rotation " + identity3},
          {"checkbox 105 .*", "reset rotation .*"}},
         {"u", key("light_lab", XK_u), {"key lab enabled"}},
         {"Spin works again", click("Spin"), {"checkbox 105 spin -> 0"}},
         {"Quit", click("Quit"), {}, {}, nullptr, 0},
     }},

    // --- twin_views: two main windows, std::string labels, sync_live_all
    {"TwinViewsLinking", "twin_views", "twin_views ready: left grid 1 shade 0, right grid 0 shade 1",
     {
         {"left dark, right light", nullptr, {}, {},
          [](Driver &r) {
              std::string p = r.scene_becomes("twin_left", Rgb{38, 38, 38});
              return p.empty() ? r.scene_becomes("twin_right", Rgb{217, 217, 217}) : p;
          }},
         {"left Grid", click("Grid", 0), {"twin_left grid -> 0"}},
         {"left Light", click("Light", 0), {"twin_left shade -> 1"}, {},
          scene("twin_left", Rgb{217, 217, 217})},
         {"left label", type("Label:", "alpha", 0), {"twin_left label -> \"alpha\""}},
         {"Copy", click("Copy left to right"), {"copy -> twin_right grid 0 shade 1 label \"alpha\""}},
         // A field committed unchanged makes no call: the user adds to it.
         {"the right field shows it", [](Driver &r) { r.type("Label:", "2", 1, true); },
          {"twin_right label -> \"alpha2\""}},
         {"Link", click("Link right to left"), {"link -> 1"}},
         {"left Dark, right follows", click("Dark", 0),
          {"twin_left shade -> 0", "linked: twin_right grid 0 shade 0"}, {},
          scene("twin_right", Rgb{38, 38, 38})},
         {"open More", part("More", "header")},
         {"Swap", click("Swap labels"), {"swap -> \"alpha2\" \"alpha\""}},
         {"g in the right view", key("twin_right", XK_g), {"key twin_right grid -> 1"}},
         {"the right Grid follows", click("Grid", 1), {"twin_right grid -> 0"}},
         {"Quit", click("Quit"), {}, {}, nullptr, 0},
     },
     "twin_left"},

    // --- tool: the library's newest controls as a lab tool uses them
    {"ToolListAndCommandLine", "tool", "tool: Vellumor panel library .*",
     {
         {"an orange cube", nullptr, {}, {}, shape_in(Rgb{247, 141, 38})},
         // Double click picks: one click only lights the row.
         {"one click on sphere, then help",
          [](Driver &r) {
              list_click(0, 1, 1)(r);
              r.type("Command", "help");
          },
          {"tool: rotate DEG, size S, color NAME, shape NAME"}, {"tool: shape .*"}},
         {"a double click on sphere", list_click(0, 1, 2), {"tool: shape sphere"}},
         {"rotate 30", type("Command", "rotate 30"), {"tool: Angle 60\\.0"}},
         {"color red", type("Command", "color red"), {"tool: Color red"}, {},
          shape_in(Rgb{230, 51, 51})},
         {"a bad command is answered", type("Command", "jump 3"),
          {"tool: Not a command: jump 3 \\(try help\\)"}, {},
          shows("Not a command: jump 3 (try help)")},
         {"a size out of range", type("Command", "size 9"), {"tool: The size goes from 0\\.2 to 1\\.5"}},
         // History: help (the program's), help, rotate 30, color red,
         // jump 3, size 9; three back is color red's line.
         {"Up three times and Enter", field_keys("Command", {XK_Up, XK_Up, XK_Up, XK_Return}),
          {"tool: Color red"}},
         {"Up past the oldest stays there",
          field_keys("Command", {XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Up, XK_Down, XK_Return}),
          {"tool: rotate DEG, size S, color NAME, shape NAME"}},
         // The list follows the variable the command set: Enter picks it.
         {"shape torus", type("Command", "shape torus"), {"tool: Shape torus"}},
         {"Enter in the list picks the row lit", list_keys(0, {XK_Down, XK_Down, XK_Return}),
          {"tool: shape cone"}},
     }},
    {"ToolFilesAndTree", "tool", "tool: Vellumor panel library .*",
     {
         // The folder's files come after its folders: End lights the last
         // one, and Enter chooses it (the test's folder holds the programs).
         {"choose a file", list_keys(1, {XK_End, XK_Return}), {"tool: file /.*/[^/]+"}, {},
          [](Driver &r) -> std::string {
              const std::string line = r.last_line("tool: file ");
              return shows("File: " + line.substr(line.rfind('/') + 1))(r);
          }},
         // The size bar steps a hundredth of its range (0.013) an arrow click.
         {"the size bar's right arrow", bar_right("Size", 1), {"tool: size 1\\.01"}},
         {"the angle bar's right arrow", bar_right("Angle", 1), {"tool: angle 33\\.6"}},
         {"fold Size and angle", part("Size and angle", "header"), {}, {}, folded("Angle")},
         {"unfold it", part("Size and angle", "header"), {}, {}, shows("Angle")},
         {"the bar works again", bar_right("Size", 1), {"tool: size 1\\.03"}},
     }},
};

class Classic : public ::testing::TestWithParam<Scenario> {
protected:
    Driver run;
};

TEST_P(Classic, BehavesAsItsAuthorExpects)
{
    const Scenario &s = GetParam();
    ASSERT_TRUE(run.start(s));
    for (const Step &step : s.steps) {
        SCOPED_TRACE(step.what);
        try {
            run.program->read_available();
            const std::size_t from = run.program->output().size();
            if (step.input)
                step.input(run);
            std::size_t at = from;
            for (const std::string &re : step.expect)
                ASSERT_TRUE(run.line_arrives(re, at))
                    << "no line " << re << " after " << step.what << "\n"
                    << run.program->describe();
            for (const std::string &line : run.lines(from, at))
                for (const std::string &re : step.absent)
                    EXPECT_FALSE(std::regex_match(line, std::regex(re)))
                        << "unexpected line \"" << line << "\" after " << step.what;
            if (step.check) {
                const std::string problem = step.check(run);
                EXPECT_EQ(problem, "") << run.program->describe();
            }
            if (step.exit_code >= 0) {
                const std::optional<vtest::ExitStatus> st = run.program->wait_exit(vtest::patience);
                ASSERT_TRUE(st) << "still running after " << step.what;
                EXPECT_TRUE(st->exited()) << st->describe();
                EXPECT_EQ(st->code(), step.exit_code) << st->describe();
                return;
            }
        } catch (const std::exception &e) {
            FAIL() << step.what << ": " << e.what();
        }
    }
    // A run that does not end itself is closed as a user does.
    run.close_window();
    EXPECT_TRUE(run.program->wait_exit(vtest::patience)) << "did not end on closing";
}

INSTANTIATE_TEST_SUITE_P(Programs, Classic, ::testing::ValuesIn(scenarios),
                         [](const ::testing::TestParamInfo<Scenario> &i) { return i.param.name; });

}  // namespace
