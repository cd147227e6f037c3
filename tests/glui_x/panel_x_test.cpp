// The panel library in a real program: the demo built from the library
// alone, started in a private X server, driven with XTest pointer and key
// events, judged by its report lines, its exit status, the X geometry of
// its subwindows and their pixels.
//
// Controls are found from the rectangles the demo prints at start (and
// again after every layout change), never from positions in a picture.
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Millis;
using vtest::Rect;
using vtest::Rgb;

const std::string title = "GLUI demo";
constexpr int initial_width = 600;
constexpr int initial_height = 500;

// --- What the demo prints ----------------------------------------------------

// The "changed ..." report lines, in order, from output offset `from` on.
std::vector<std::string> changed_lines(const std::string &out, std::size_t from = 0)
{
    std::vector<std::string> found;
    std::istringstream lines(out.substr(std::min(from, out.size())));
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("changed ", 0) == 0)
            found.push_back(line);
    return found;
}

std::string change(int id, int check_a, int check_b, int radio, int presses, int gamma)
{
    std::ostringstream s;
    s << "changed id=" << id << " window=1 check_a=" << check_a << " check_b=" << check_b
      << " radio=" << radio << " presses=" << presses << " gamma=" << gamma;
    return s.str();
}

// --- Pixels ------------------------------------------------------------------

constexpr Rgb ground{204, 204, 204};  // the panels' light grey

bool near(Rgb a, Rgb b, int tolerance = 3)
{
    return vtest::within(a, b, tolerance);
}

int count_if_in(const Image &img, const Rect &r, bool (*pred)(Rgb))
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            n += pred(img.at(x, y));
    return n;
}

bool dark(Rgb c)
{
    return c.r < 80 && c.g < 80 && c.b < 80;
}

bool is_ground(Rgb c)
{
    return near(c, ground);
}

bool is_black(Rgb c)
{
    return c == vtest::black;
}

// Pixels of `r` that differ between two pictures.
int differences(const Image &a, const Image &b, const Rect &r)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

// Pixels of the 2-pixel frame just inside `r` that differ: a button's
// bevel, which is what shows it pressed or not (the focus mark and the
// label sit further in).
int frame_differences(const Image &a, const Image &b, const Rect &r)
{
    return differences(a, b, Rect{r.x, r.y, r.width, 2}) +
           differences(a, b, Rect{r.x, r.y + r.height - 2, r.width, 2}) +
           differences(a, b, Rect{r.x, r.y + 2, 2, r.height - 4}) +
           differences(a, b, Rect{r.x + r.width - 2, r.y + 2, 2, r.height - 4});
}

// The mark of a check box or radio button: the square at the left of its
// rectangle, as high as the control.
Rect mark_of(const Rect &r)
{
    return Rect{r.x, r.y, r.height * 3 / 4, r.height};
}

// The label of a check box or radio button: what is right of the mark.
Rect label_of(const Rect &r)
{
    return Rect{r.x + r.height, r.y, r.width - r.height, r.height};
}

std::string describe(const Rect &r)
{
    std::ostringstream s;
    s << r;
    return s.str();
}

// --- The fixture -------------------------------------------------------------

class PanelDemo : public ::testing::Test, protected vtest::Session {
protected:
    // Starts a server (the first time) and the demo, waits for its layout,
    // for its subwindows where the layout puts them and for their first
    // frames.
    void start(const std::vector<std::string> &args = {})
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_DEMO_EXE, args, title));
        ASSERT_TRUE(layout_arrives(0, layout));
        const std::size_t windows =
            std::find(args.begin(), args.end(), "--more") != args.end() ? 3 : 2;
        ASSERT_EQ(layout.subwindows.size(), windows) << program->describe();
        seen = layout.end;
        // The subwindows are the top-level window's children in creation
        // order, the bottom one, then the left one, and their X windows get
        // the places and sizes the panels were laid out for.
        ASSERT_TRUE(find_subwindows());
        bottom_id = layout.subwindows[0].id;
        left_id = layout.subwindows[1].id;
        // Input sent before the panels have drawn can be lost. Both drawn
        // whole, at their final size.
        for (const vtest::Subwindow &s : layout.subwindows)
            ASSERT_TRUE(vtest::picture_becomes(*x, subwindow(s.id), drawn_whole));
    }

    // A panel's picture is drawn over its whole window: ground in all four
    // corners, one pixel in from the edges, or as near as a window a pixel
    // or two thin has (a frame drawn at a stale size leaves the rest black).
    // A window smaller than its content scrolls, and its corners may hold
    // its scroll bars' raised edges (white, grey or dark grey) instead.
    static std::string drawn_whole(const Image &img)
    {
        auto is_bar_edge = [](Rgb c) {
            return near(c, Rgb{255, 255, 255}) || near(c, Rgb{128, 128, 128}) ||
                   near(c, Rgb{64, 64, 64});
        };
        const int w = img.width(), h = img.height();
        if (w < 1 || h < 1)
            return "an empty picture";
        const int x0 = std::min(1, w - 1), y0 = std::min(1, h - 1);
        const int x1 = std::max(0, w - 2), y1 = std::max(0, h - 2);
        for (const vtest::Point p : {vtest::Point{x0, y0}, vtest::Point{x1, y0},
                                     vtest::Point{x0, y1}, vtest::Point{x1, y1}}) {
            if (!is_ground(img.at(p.x, p.y)) && !is_bar_edge(img.at(p.x, p.y))) {
                std::ostringstream s;
                s << "panel of " << w << "x" << h << " not drawn at " << p.x << "," << p.y
                  << ": " << img.at(p.x, p.y);
                return s.str();
            }
        }
        return std::string();
    }

    const vtest::Control &control(const std::string &name) const { return layout.named(name); }
    Window window_of(const std::string &name) { return subwindow(control(name).window); }

    void move_into(const std::string &name, int dx = 0, int dy = 0)
    {
        const Rect r = control(name).rect;
        x->move_to(window_of(name), r.x + r.width / 2 + dx, r.y + r.height / 2 + dy);
    }
    void click(const std::string &name)
    {
        move_into(name);
        x->click(1);
    }
    // Clicks at a point of a subwindow given by its GLUT id.
    void click_at(int id, int px, int py)
    {
        x->move_to(subwindow(id), px, py);
        x->click(1);
    }
    void key(KeySym k) { x->key(k); }

    // Waits for the next report line that contains `text`, after what was
    // already seen, and moves past it.
    ::testing::AssertionResult next_output(const std::string &text)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, text, vtest::patience, seen);
        if (r)
            seen = program->output().find(text, seen) + text.size();
        return r;
    }

    // Waits for the next layout printout, reads it into `next` and moves
    // past it.
    ::testing::AssertionResult next_layout(vtest::Layout &next)
    {
        ::testing::AssertionResult r = layout_arrives(seen, next);
        if (r)
            seen = next.end;
        return r;
    }

    // A subwindow's size as laid out.
    vtest::Rect size_of(const vtest::Layout &l, int id) const { return l.subwindow(id).rect; }

    Image grab(int id) { return x->grab(subwindow(id)); }

    // The demo's X geometry of a subwindow, relative to the top-level window.
    vtest::Geometry placed(int id) { return subwindow_geometry(subwindow(id)); }

    std::size_t seen = 0;  // output up to here has been read
    int bottom_id = 0;
    int left_id = 0;
};

// --- Layout at start ---------------------------------------------------------

TEST_F(PanelDemo, SubwindowsClaimTheirEdgesAndTheFirstReshapeSeesTheFinalSizes)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const int B = size_of(layout, bottom_id).height, L = size_of(layout, left_id).width;
    // Sizes follow the content: each subwindow reaches 4 pixels (the
    // library's margin around a subwindow's content) past the furthest
    // control, the left one to the right and the bottom one downwards.
    int widest = 0, tallest = 0;
    for (const vtest::Control &c : layout.controls) {
        if (c.window == left_id)
            widest = std::max(widest, c.rect.x + c.rect.width);
        else
            tallest = std::max(tallest, c.rect.y + c.rect.height);
    }
    EXPECT_EQ(L, widest + 4);
    EXPECT_EQ(B, tallest + 4);

    // The bottom one, created first, spans the whole width; the left one
    // runs from the top down to it.
    vtest::Geometry b = placed(bottom_id), l = placed(left_id);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, initial_height - B);
    EXPECT_EQ(b.width, initial_width);
    EXPECT_EQ(l.x, 0);
    EXPECT_EQ(l.y, 0);
    EXPECT_EQ(l.height, initial_height - B);
    EXPECT_EQ(l.width, L);

    // The first reshape the program hears already has the final area, and
    // it is the only one.
    std::ostringstream want;
    want << "reshape " << initial_width << " " << initial_height << " area " << L << " " << B
         << " " << initial_width - L << " " << initial_height - B << "\n";
    const std::string &out = program->output();
    const std::size_t first = out.find("reshape ");
    ASSERT_NE(first, std::string::npos) << program->describe();
    EXPECT_EQ(out.substr(first, want.str().size()), want.str());
    EXPECT_EQ(out.find("reshape ", first + 1), std::string::npos) << program->describe();
}

// GLUT draws a window in a pass of its event loop only if it believes the
// window visible; a subwindow that started under another would wait a
// whole idle call (in the viewer a 50 ms sleep) to be drawn.
TEST_F(PanelDemo, EveryPanelIsDrawnInTheFirstPassWithTheScene)
{
    ASSERT_NO_FATAL_FAILURE(start());  // the layout comes after the first idle's lines
    for (int id : {bottom_id, left_id}) {
        const std::string line = "first idle: subwindow id=" + std::to_string(id) + " drawn=";
        const std::size_t at = program->output().find(line);
        ASSERT_NE(at, std::string::npos) << program->describe();
        EXPECT_EQ(program->output().substr(at + line.size(), 1), "1")
            << "subwindow " << id << " was not drawn before the first idle call";
    }
}

TEST_F(PanelDemo, ResizingKeepsTheSubwindowsOnTheirEdges)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const int B0 = size_of(layout, bottom_id).height, L0 = size_of(layout, left_id).width;
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{800, 600}, {320, 240}, {L0 + 1, B0 + 1}, {L0 / 2, 400},
                          {500, B0 / 2}, {1, 1},   {640, 480}};
    // Where a strip of its edge is shorter than what a panel shows, the
    // panel scrolls and is thicker by its bar: the bottom one, made first,
    // in a window narrower than it, the left one in what the bottom one
    // leaves of the height.
    constexpr int bar = 15;
    const vtest::Rect bottom_shown = layout.shown_size(bottom_id),
                      left_shown = layout.shown_size(left_id);
    for (const Size s : sizes) {
        SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
        const int B = B0 + (s.w > 0 && s.w < bottom_shown.width ? bar : 0);
        const int strip = std::max(0, s.h - B);
        const int L = L0 + (strip > 0 && strip < left_shown.height ? bar : 0);
        x->resize(window, static_cast<unsigned>(s.w), static_cast<unsigned>(s.h));
        std::ostringstream line;
        line << "reshape " << s.w << " " << s.h << " area " << std::min(L, s.w) << " "
             << std::min(B, s.h) << " " << std::max(0, s.w - L) << " " << std::max(0, s.h - B)
             << "\n";
        ASSERT_TRUE(next_output(line.str()));
        // The subwindows follow. An X window cannot be empty: a strip
        // squeezed to nothing keeps one pixel.
        const vtest::Geometry want_b{0, s.h - B, s.w, B};
        const vtest::Geometry want_l{0, 0, L, std::max(1, s.h - B)};
        vtest::Geometry got_b, got_l;
        EXPECT_TRUE(vtest::wait_until(
            [&] {
                got_b = placed(bottom_id);
                got_l = placed(left_id);
                auto same = [](const vtest::Geometry &a, const vtest::Geometry &c) {
                    return a.x == c.x && a.y == c.y && a.width == c.width && a.height == c.height;
                };
                return same(got_b, want_b) && same(got_l, want_l);
            },
            vtest::patience))
            << "bottom at " << got_b.x << "," << got_b.y << " " << got_b.width << "x"
            << got_b.height << "; left at " << got_l.x << "," << got_l.y << " " << got_l.width
            << "x" << got_l.height;
        // And drawn again at their new size, where they lie wholly inside
        // the window (a part outside it is never shown).
        if (s.h >= B) {
            EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(bottom_id), drawn_whole));
        }
        if (s.w >= L && s.h > B) {
            EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), drawn_whole));
        }
    }
    EXPECT_TRUE(program->running()) << program->describe();
}

// --- Pointer -----------------------------------------------------------------

TEST_F(PanelDemo, ClicksChangeTheRightVariableAndCallBackOnce)
{
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<std::string> want;

    click("Alpha");  // starts ticked
    want.push_back(change(1, 0, 0, 0, 0, 0));
    ASSERT_TRUE(next_output(want.back()));

    click("Beta");  // no callback: only its variable changes, seen in the next line
    click("Press");
    want.push_back(change(2, 0, 1, 0, 1, 0));
    ASSERT_TRUE(next_output(want.back()));

    click("Two");
    want.push_back(change(3, 0, 1, 1, 1, 0));
    ASSERT_TRUE(next_output(want.back()));

    click("Two");  // already selected: nothing
    click("Three");
    want.push_back(change(3, 0, 1, 2, 1, 0));
    ASSERT_TRUE(next_output(want.back()));

    click("Gamma");  // bound to no variable: the control holds the value
    want.push_back(change(6, 0, 1, 2, 1, 1));
    ASSERT_TRUE(next_output(want.back()));

    click("Left");
    want.push_back(change(4, 0, 1, 2, 2, 1));
    ASSERT_TRUE(next_output(want.back()));

    click("Right");
    want.push_back(change(5, 0, 1, 2, 3, 1));
    ASSERT_TRUE(next_output(want.back()));

    // Press on a button, drag out of it, release outside: nothing.
    const Rect press = control("Press").rect;
    x->drag(window_of("Press"), 1, {press.x + press.width / 2, press.y + press.height / 2},
            {press.x + press.width + 40, press.y + press.height * 3}, 5);
    // Press on a check box, drag out, release outside: nothing.
    const Rect alpha = control("Alpha").rect;
    x->drag(window_of("Alpha"), 1, {alpha.x + 4, alpha.y + alpha.height / 2},
            {alpha.x + 4, alpha.y - 30}, 4);
    // A right and a middle click change nothing either.
    move_into("Beta");
    x->click(3);
    x->click(2);

    click("One");  // the last line; every line before it is checked below
    want.push_back(change(3, 0, 1, 0, 3, 1));
    ASSERT_TRUE(next_output(want.back()));

    EXPECT_EQ(changed_lines(program->output()), want) << program->describe();
    EXPECT_TRUE(program->running()) << program->describe();
}

TEST_F(PanelDemo, ButtonShowsPressedOnlyWhileHeldWithThePointerInside)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const Rect r = control("Press").rect;
    const Image before = grab(left_id);

    move_into("Press");
    x->button_down(1);
    Image held;
    ASSERT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        held = img;
        return frame_differences(before, img, r) > 20 ? std::string()
                                                      : "the button does not look pressed";
    }));
    // Out of the button: it looks unpressed.
    x->move_to(subwindow(left_id), r.x + r.width / 2, r.y + r.height + 60);
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        const int d = frame_differences(before, img, r);
        return d == 0 ? std::string()
                      : std::to_string(d) + " pixels of the button's frame still look pressed";
    }));
    // Back in: pressed again, exactly as before.
    move_into("Press", 5, 0);
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        const int d = differences(held, img, r);
        return d == 0 ? std::string()
                      : std::to_string(d) + " pixels of the button differ from its pressed look";
    }));
    // Released inside: it fires once and looks unpressed.
    x->button_up(1);
    ASSERT_TRUE(next_output(change(2, 1, 0, 0, 1, 0)));
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        return frame_differences(before, img, r) == 0 ? std::string()
                                                      : "the button still looks pressed";
    }));
    EXPECT_EQ(changed_lines(program->output()).size(), 1u) << program->describe();
}

// --- Keyboard ----------------------------------------------------------------

TEST_F(PanelDemo, ClickFocusesTabMovesSpaceAndArrowsChange)
{
    ASSERT_NO_FATAL_FAILURE(start());
    std::vector<std::string> want;
    const Rect press = control("Press").rect;

    // Keys go to the window under the pointer; clicking Alpha puts it there,
    // focuses Alpha and unticks it.
    click("Alpha");
    want.push_back(change(1, 0, 0, 0, 0, 0));
    ASSERT_TRUE(next_output(want.back()));

    const Image unfocused = grab(left_id);
    key(XK_Tab);  // Beta
    key(XK_space);
    key(XK_Tab);  // Press: its picture shows the focus mark
    ASSERT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        return differences(unfocused, img, press) > 0 ? std::string()
                                                      : "no focus mark on the button";
    }));
    key(XK_space);
    want.push_back(change(2, 0, 1, 0, 1, 0));
    ASSERT_TRUE(next_output(want.back()));

    // Shift+Tab is not tried here: freeglut 3.4 on X reports only the Shift
    // key itself (Shift and Tab make ISO_Left_Tab, which it drops), so the
    // library never hears it. The display-free tests cover it.
    key(XK_Tab);  // the rollout header
    key(XK_Tab);  // the radio group
    key(XK_Down);
    want.push_back(change(3, 0, 1, 1, 1, 0));
    ASSERT_TRUE(next_output(want.back()));
    key(XK_Down);
    want.push_back(change(3, 0, 1, 2, 1, 0));
    ASSERT_TRUE(next_output(want.back()));
    key(XK_Down);  // at the last: nothing
    key(XK_Up);
    want.push_back(change(3, 0, 1, 1, 1, 0));
    ASSERT_TRUE(next_output(want.back()));

    EXPECT_EQ(changed_lines(program->output()), want) << program->describe();

    // Tab to Quit and press it with Space: the callback ends the program.
    key(XK_Tab);
    key(XK_space);
    ASSERT_TRUE(next_output("changed id=9 window=1"));
    std::optional<vtest::ExitStatus> status = program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << program->describe();
    EXPECT_EQ(status->code(), 3) << status->describe();
}

// --- Rollout -----------------------------------------------------------------

TEST_F(PanelDemo, RolloutToggleMovesQuitAndKeepsTheSubwindowSize)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const vtest::Layout open = layout;
    const vtest::Geometry left_before = placed(left_id), bottom_before = placed(bottom_id);
    const Rect header = open.named("Choices").rect;

    click_at(left_id, header.x + header.width / 2, header.y + 6);
    vtest::Layout closed;
    ASSERT_TRUE(next_layout(closed));

    const Rect roll_open = open.named("Choices").rect;
    const Rect roll_closed = closed.named("Choices").rect;
    const Rect quit_open = open.named("Quit").rect;
    const Rect quit_closed = closed.named("Quit").rect;
    EXPECT_LT(roll_closed.height, roll_open.height);
    EXPECT_EQ(quit_open.y - quit_closed.y, roll_open.height - roll_closed.height);
    EXPECT_EQ(quit_closed.x, quit_open.x);
    for (const char *n : {"One", "Two", "Three"})
        EXPECT_EQ(closed.named(n).rect.width, 0) << n << " still shown";
    for (const char *n : {"Properties", "Alpha", "Beta", "Press"})
        EXPECT_EQ(describe(closed.named(n).rect), describe(open.named(n).rect)) << n;
    // The subwindows keep their sizes, and the main window hears no reshape.
    for (int id : {left_id, bottom_id}) {
        EXPECT_EQ(size_of(closed, id).width, size_of(open, id).width);
        EXPECT_EQ(size_of(closed, id).height, size_of(open, id).height);
    }
    vtest::Geometry left_after = placed(left_id), bottom_after = placed(bottom_id);
    EXPECT_EQ(left_after.width, left_before.width);
    EXPECT_EQ(left_after.height, left_before.height);
    EXPECT_EQ(bottom_after.y, bottom_before.y);

    // Where "Two" was, a click reaches nothing now.
    const Rect two = open.named("Two").rect;
    click_at(left_id, two.x + two.width / 2, two.y + two.height / 2);
    // Quit answers at its new place, and its callback ends the program.
    click_at(left_id, quit_closed.x + quit_closed.width / 2, quit_closed.y + quit_closed.height / 2);
    std::optional<vtest::ExitStatus> status = program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << program->describe();
    EXPECT_EQ(status->code(), 3) << status->describe();
    EXPECT_EQ(changed_lines(program->output()),
              std::vector<std::string>{"changed id=9 window=1 check_a=1 check_b=0 radio=0 "
                                       "presses=0 gamma=0"});
    const std::string &out = program->output();
    EXPECT_EQ(out.find("reshape ", out.find("reshape ") + 1), std::string::npos)
        << "a second reshape:\n"
        << program->describe();
}

TEST_F(PanelDemo, RolloutClosedAtStartAsksForTheSameSize)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const vtest::Layout open = layout;
    const std::string open_reshape = program->output().substr(program->output().find("reshape "));
    program.reset();
    ASSERT_NO_FATAL_FAILURE(start({"--closed"}));
    const std::string closed_reshape = program->output().substr(program->output().find("reshape "));
    EXPECT_EQ(closed_reshape.substr(0, closed_reshape.find('\n')),
              open_reshape.substr(0, open_reshape.find('\n')));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(size_of(layout, layout.subwindows[i].id).width,
                  size_of(open, open.subwindows[i].id).width);
        EXPECT_EQ(size_of(layout, layout.subwindows[i].id).height,
                  size_of(open, open.subwindows[i].id).height);
    }
    EXPECT_LT(layout.named("Quit").rect.y, open.named("Quit").rect.y);
}

// --- Look --------------------------------------------------------------------

TEST_F(PanelDemo, ScreenshotShowsEveryControlAndFollowsTheirState)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const Image whole = x->grab(window);
    const std::string path = vtest::artifact_path("glui_panel_demo");
    vtest::write_png(whole, path);
    std::printf("screenshot of the demo: %s\n", path.c_str());

    const Image left = grab(left_id), bottom = grab(bottom_id);
    const vtest::Geometry lg = placed(left_id), bg = placed(bottom_id);
    // Light grey ground over most of each panel; the drawing area is black.
    for (const auto &[img, name] : {std::pair{&left, "left"}, std::pair{&bottom, "bottom"}}) {
        const int n = count_if_in(*img, img->bounds(), is_ground);
        EXPECT_GT(n, img->width() * img->height() / 2) << name;
    }
    const Rect area{lg.width, 0, whole.width() - lg.width, bg.y};
    EXPECT_EQ(count_if_in(whole, area, is_black), area.width * area.height);

    // Black text in every label.
    for (const vtest::Control &c : layout.controls) {
        const std::string &name = c.name;
        if (name.empty())
            continue;  // no label
        const Image &img = c.window == left_id ? left : bottom;
        Rect text_box = c.rect;
        if (name == "Alpha" || name == "Beta" || name == "Gamma" || name == "One" ||
            name == "Two" || name == "Three")
            text_box = label_of(c.rect);
        else if (name == "Properties" || name == "Choices")
            text_box = Rect{c.rect.x, c.rect.y, c.rect.width, 20};
        else if (name == "Plain")
            continue;  // no frame, so no title; checked below
        EXPECT_GT(count_if_in(img, text_box, is_black), 8) << name << " in " << describe(text_box);
    }
    // A panel without a frame draws nothing of its own: beside its one
    // check box there is only ground.
    const Rect plain = control("Plain").rect, gamma = control("Gamma").rect;
    const Rect beside{gamma.x + gamma.width, plain.y, plain.x + plain.width - (gamma.x + gamma.width),
                      plain.height};
    EXPECT_EQ(count_if_in(bottom, beside, is_ground), beside.width * beside.height);

    // Ticked Alpha has a dark tick in its box, unticked Beta none; the
    // selected radio button One has a dark dot, Two and Three none.
    const Rect alpha = mark_of(control("Alpha").rect), beta = mark_of(control("Beta").rect);
    const Rect one = mark_of(control("One").rect), two = mark_of(control("Two").rect);
    EXPECT_GT(count_if_in(left, alpha, dark), 5);
    EXPECT_EQ(count_if_in(left, beta, dark), 0);
    EXPECT_GT(count_if_in(left, one, dark), 3);
    EXPECT_EQ(count_if_in(left, two, dark), 0);
    EXPECT_EQ(count_if_in(left, mark_of(control("Three").rect), dark), 0);

    // The titled frame's top edge is broken where its title sits; the
    // untitled frame around Left and Right runs unbroken.
    auto longest_gap = [](const Image &img, int y, int x0, int x1, Rgb line) {
        int best = 0, run = 0;
        for (int px = x0; px < x1; ++px) {
            run = near(img.at(px, y), line, 8) ? 0 : run + 1;
            best = std::max(best, run);
        }
        return best;
    };
    auto top_edge_row = [](const Image &img, int px, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (!is_ground(img.at(px, y)) && !is_black(img.at(px, y)))
                return y;
        return -1;
    };
    const Rect props = control("Properties").rect;
    const int props_edge = top_edge_row(left, props.x + 2, props.y, props.y + 20);
    ASSERT_GE(props_edge, 0);
    const Rgb edge_colour = left.at(props.x + 2, props_edge);
    EXPECT_GT(longest_gap(left, props_edge, props.x + 2, props.x + props.width - 3, edge_colour),
              30);
    const Rect lbtn = control("Left").rect, rbtn = control("Right").rect;
    const int plain_edge = top_edge_row(bottom, lbtn.x + 2, 0, lbtn.y);
    ASSERT_GE(plain_edge, 0);
    const Rgb plain_colour = bottom.at(lbtn.x + 2, plain_edge);
    EXPECT_EQ(longest_gap(bottom, plain_edge, lbtn.x - 3, rbtn.x + rbtn.width + 3, plain_colour),
              0);
    // The column between Left and Right draws a bar.
    const Rect between{lbtn.x + lbtn.width, lbtn.y, rbtn.x - (lbtn.x + lbtn.width), lbtn.height};
    EXPECT_GE(between.width, 2);
    EXPECT_GT(count_if_in(bottom, between, [](Rgb c) { return !is_ground(c); }), lbtn.height);

    // Ticking Beta and choosing Two change exactly their marks.
    click("Beta");
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        return count_if_in(img, beta, dark) > 5 ? std::string() : "Beta shows no tick";
    }));
    click("Alpha");
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        return count_if_in(img, alpha, dark) == 0 ? std::string() : "Alpha still shows a tick";
    }));
    click("Two");
    Image after;
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        after = img;
        return count_if_in(img, two, dark) > 3 && count_if_in(img, one, dark) == 0
                   ? std::string()
                   : "the dot did not move from One to Two";
    }));
    // A ticked box looks like the other ticked box did, an unticked one like
    // the other unticked one.
    if (after.width() > 0) {
        int diff_ticked = 0, diff_unticked = 0;
        for (int dy = 0; dy < alpha.height; ++dy)
            for (int dx = 0; dx < alpha.width; ++dx) {
                diff_ticked += after.at(beta.x + dx, beta.y + dy) != left.at(alpha.x + dx, alpha.y + dy);
                diff_unticked += after.at(alpha.x + dx, alpha.y + dy) != left.at(beta.x + dx, beta.y + dy);
            }
        EXPECT_EQ(diff_ticked, 0);
        EXPECT_EQ(diff_unticked, 0);
    }
    // The rollout's header marker changes when it closes.
    const Rect header{control("Choices").rect.x, control("Choices").rect.y,
                      control("Choices").rect.width, 16};
    const Image open_look = grab(left_id);
    click_at(left_id, header.x + header.width / 2, header.y + 6);
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        return differences(open_look, img, Rect{header.x, header.y, 30, header.height}) > 5
                   ? std::string()
                   : "the rollout's marker did not change";
    }));
    vtest::write_png(x->grab(window), vtest::artifact_path("glui_panel_demo_changed"));
}

// --- Static text, text fields, disabled, hidden, live variables ----------------

class MoreControls : public PanelDemo {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start({"--more"})); right_id = layout.subwindows[2].id; }

    // Types plain characters (those without Shift) into the window under
    // the pointer.
    void type(const std::string &text)
    {
        for (char c : text)
            key(static_cast<KeySym>(static_cast<unsigned char>(c)));
    }
    // Clicks in a field, empties it and types `text`.
    void retype(const std::string &field, const std::string &text)
    {
        click(field);
        key(XK_End);
        for (int i = 0; i < 24; ++i)
            key(XK_BackSpace);
        type(text);
    }
    static std::string more(int id, const std::string &name, int count, const std::string &size,
                            int check_a = 1, int radio = 0)
    {
        std::ostringstream s;
        s << "more id=" << id << " window=1 name=\"" << name << "\" count=" << count
          << " size=" << size << " check_a=" << check_a << " radio=" << radio;
        return s.str();
    }
    std::vector<std::string> more_lines() const
    {
        std::vector<std::string> found;
        std::istringstream lines(program->output());
        std::string line;
        while (std::getline(lines, line))
            if (line.rfind("more ", 0) == 0)
                found.push_back(line);
        return found;
    }

    int right_id = 0;
};

TEST_F(MoreControls, TypedTextAndNumbersAreStoredAndCalledBackOnlyOnRealChanges)
{
    std::vector<std::string> want;
    retype("Name", "bob 2");
    key(XK_Return);
    want.push_back(more(11, "bob 2", 5, "1.500000"));
    ASSERT_TRUE(next_output(want.back()));

    // A number past the limit is clamped; junk is refused and changes
    // nothing; the same number again calls nothing.
    retype("Count", "250");
    key(XK_Return);
    want.push_back(more(12, "bob 2", 100, "1.500000"));
    ASSERT_TRUE(next_output(want.back()));
    retype("Count", "1.2.3");
    key(XK_Return);
    retype("Count", "100");
    key(XK_Tab);  // commits, and moves on to Size

    retype("Size", "-0.75");
    key(XK_Tab);
    want.push_back(more(13, "bob 2", 100, "-0.750000"));
    ASSERT_TRUE(next_output(want.back()));

    EXPECT_EQ(more_lines(), want) << program->describe();
    EXPECT_TRUE(program->running()) << program->describe();
}

TEST_F(MoreControls, DisabledControlsLookGreyedAndTakeNoInputHiddenOnesTakeNoRoom)
{
    // The hidden button has no room; the renamed check box is laid out for
    // its new label; the widened field is as wide as asked, at least.
    EXPECT_EQ(control("Hidden").rect.width, 0);
    EXPECT_TRUE(std::none_of(layout.controls.begin(), layout.controls.end(),
                             [](const vtest::Control &c) { return c.name == "Old name"; }));
    EXPECT_GT(control("Renamed").rect.width, 0);
    EXPECT_GE(control("Name").rect.width, 220);

    const Image img = grab(right_id);
    vtest::write_png(x->grab(window), vtest::artifact_path("glui_panel_demo_more"));
    // Greyed, not black, and still there: the disabled labels have grey
    // text and no black; an enabled label beside them has black text.
    auto greyed = [](Rgb c) { return c.r > 100 && c.r < 160 && near(c, Rgb{c.r, c.r, c.r}, 2); };
    for (const char *n : {"Locked box", "Locked button"}) {
        const Rect r = std::string(n) == "Locked box" ? label_of(control(n).rect) : control(n).rect;
        EXPECT_EQ(count_if_in(img, r, is_black), 0) << n;
        EXPECT_GT(count_if_in(img, r, greyed), 15) << n;
    }
    // The locked box is ticked: its tick is grey too.
    EXPECT_EQ(count_if_in(img, mark_of(control("Locked box").rect), dark), 0);
    EXPECT_GT(count_if_in(img, mark_of(control("Locked box").rect), greyed), 4);
    EXPECT_GT(count_if_in(img, label_of(control("Renamed").rect), is_black), 8);

    // Clicks and keys on them do nothing.
    click("Locked box");
    key(XK_space);
    click("Locked button");
    key(XK_Return);
    click("Renamed");  // the one line that follows
    ASSERT_TRUE(next_output("more id=17"));
    EXPECT_EQ(more_lines().size(), 1u) << program->describe();
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(right_id), [&](const Image &now) {
        return differences(img, now, control("Locked box").rect) == 0
                   ? std::string()
                   : "the locked box changed its look";
    }));
}

// The program writes live variables of controls in two subwindows from a
// callback; the controls show them, and no callback reports them.
TEST_F(MoreControls, ValuesTheProgramWritesShowInTheControls)
{
    const Image right_before = grab(right_id), left_before = grab(left_id);
    const Rect alpha = mark_of(control("Alpha").rect), three = mark_of(control("Three").rect);
    ASSERT_GT(count_if_in(left_before, alpha, dark), 5);

    click("Program");
    ASSERT_TRUE(next_output(more(18, "Set by program", 77, "-2.250000", 0, 2)));
    EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(left_id), [&](const Image &img) {
        return count_if_in(img, alpha, dark) == 0 && count_if_in(img, three, dark) > 3
                   ? std::string()
                   : "Alpha still ticked or Three not chosen";
    }));
    for (const char *n : {"Name", "Count", "Size"}) {
        EXPECT_TRUE(vtest::picture_becomes(*x, subwindow(right_id), [&](const Image &img) {
            return differences(right_before, img, control(n).rect) > 20
                       ? std::string()
                       : std::string(n) + " shows what it showed";
        })) << n;
    }
    // The status line grew: the layout follows.
    vtest::Layout after;
    ASSERT_TRUE(next_layout(after));
    EXPECT_GT(after.named("Status: written by the program").rect.width,
              control("Status: idle").rect.width);
    vtest::write_png(x->grab(window), vtest::artifact_path("glui_panel_demo_synced"));

    // The controls hold what they show: a commit of the shown name without
    // an edit calls nothing; a step from the program's count goes from 77.
    click("Name");
    key(XK_Return);
    retype("Count", "78");
    key(XK_Return);
    ASSERT_TRUE(next_output(more(12, "Set by program", 78, "-2.250000", 0, 2)));
    EXPECT_EQ(more_lines().size(), 2u) << program->describe();
}

}  // namespace
