// The viewer as a user meets it: started in a private X server, driven with
// real pointer and key events, judged by its window, its pixels, its log on
// standard output and its exit status.
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "vtest/vtest.h"

namespace {

using vtest::Image;
using vtest::Rect;

const std::string title = "Vellumor";

// ---------------------------------------------------------------- what the viewer should show

// The drawing area: the part of the main window that its subwindows, the
// control panels along its edges, leave free. Taken from the window tree,
// so that it follows the panels' real layout; with no subwindows it is the
// whole window. This is the one place that knows how the window is shared
// out; everything below works relative to the rectangle it returns, in the
// window's own coordinates (rows from the top, as in its picture).
Rect drawing_area(vtest::XClient &x, Window main_window)
{
    const vtest::Geometry g = x.geometry(main_window);
    Rect free{0, 0, g.width, g.height};
    // Oldest subwindow first: each strip is laid along an edge of what the
    // ones before it left.
    for (Window child : x.children(main_window)) {
        if (!x.viewable(child))
            continue;
        const vtest::Geometry cg = x.geometry(child);
        const int left = cg.x - g.x, top = cg.y - g.y;
        const int right = left + cg.width, bottom = top + cg.height;
        const bool across = left <= free.x && right >= free.x + free.width;
        if (across && top <= free.y) {  // along the top
            free.height -= std::clamp(bottom - free.y, 0, free.height);
            free.y = std::min(bottom, g.height);
        } else if (across && bottom >= free.y + free.height) {  // along the bottom
            free.height = std::clamp(top - free.y, 0, free.height);
        } else if (top <= free.y && left <= free.x) {  // down the left side
            free.width -= std::clamp(right - free.x, 0, free.width);
            free.x = std::min(right, g.width);
        } else if (top <= free.y && right >= free.x + free.width) {  // down the right side
            free.width = std::clamp(left - free.x, 0, free.width);
        }
    }
    return free;
}

// The two lines one reshape writes. The viewer reports its drawing area as
// OpenGL's viewport, from the bottom-left corner.
std::string reshape_lines(int width, int height, Rect area)
{
    std::ostringstream text;
    text << "GLUT: Window Width: " << width << ", Window Height: " << height << ".\n"
         << "Drawing Area: x: " << area.x << ", y: " << height - area.y - area.height
         << ", width: " << area.width << ", height: " << area.height << ".\n";
    return text.str();
}

// The drawing area as the viewer last reported it, turned into the window's
// coordinates; empty before its first reshape.
std::optional<Rect> reported_area(const std::string &log)
{
    const std::size_t at = log.rfind("GLUT: Window Width: ");
    if (at == std::string::npos)
        return std::nullopt;
    int width = 0, height = 0;
    Rect a;
    if (std::sscanf(log.c_str() + at,
                    "GLUT: Window Width: %d, Window Height: %d.\nDrawing Area: x: %d, y: %d, "
                    "width: %d, height: %d.",
                    &width, &height, &a.x, &a.y, &a.width, &a.height) != 6)
        return std::nullopt;
    a.y = height - a.y - a.height;
    return a;
}

// A point of the drawing area at the given fractions of its width and height.
vtest::Point in_area(Rect area, double fx, double fy)
{
    return {area.x + static_cast<int>(fx * area.width), area.y + static_cast<int>(fy * area.height)};
}

// Whether pixel `p` (covering p to p + 1) is drawn by a one-pixel line at
// coordinate `line`, allowing for either rounding of a line that falls on a
// pixel boundary.
bool near(int p, double line)
{
    const double d = p + 0.5 - line;
    return d >= -1.5 && d <= 1.5;
}

// The default scene, a white wire cube of edge 0.5 with no projection, seen
// face on: a white square outline whose sides lie at 37.5 % and 62.5 % of the
// drawing area both ways, on black. Returns what is wrong, or "".
std::string wire_cube_problem(const Image &picture, Rect area)
{
    const double left = area.x + 0.375 * area.width, right = area.x + 0.625 * area.width;
    const double top = area.y + 0.375 * area.height, bottom = area.y + 0.625 * area.height;
    auto on_outline = [&](int x, int y) {
        const bool in_x = x + 0.5 >= left - 1.5 && x + 0.5 <= right + 1.5;
        const bool in_y = y + 0.5 >= top - 1.5 && y + 0.5 <= bottom + 1.5;
        return ((near(x, left) || near(x, right)) && in_y) ||
               ((near(y, top) || near(y, bottom)) && in_x);
    };
    std::ostringstream problem;
    if (picture.width() < area.x + area.width || picture.height() < area.y + area.height) {
        problem << "a " << picture.width() << "x" << picture.height()
                << " picture cannot hold the drawing area " << area;
        return problem.str();
    }
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const vtest::Rgb c = picture.at(x, y);
            if (c != vtest::black && c != vtest::white) {
                problem << "pixel (" << x << ", " << y << ") of drawing area " << area << " is " << c
                        << ", neither black nor white";
                return problem.str();
            }
            if (c == vtest::white && !on_outline(x, y)) {
                problem << "pixel (" << x << ", " << y << ") is white but off the cube's outline "
                        << "(x " << left << " and " << right << ", y " << top << " and " << bottom
                        << " in drawing area " << area << ")";
                return problem.str();
            }
        }
    }
    // Each side is drawn all along, short of its corners.
    auto lit_near = [&](bool vertical, double line, int along) {
        for (int d = -2; d <= 2; ++d) {
            const int across = static_cast<int>(line) + d;
            const int x = vertical ? across : along, y = vertical ? along : across;
            if (area.contains(x, y) && near(across, line) && picture.at(x, y) == vtest::white)
                return true;
        }
        return false;
    };
    for (int y = static_cast<int>(top) + 2; y <= static_cast<int>(bottom) - 2; ++y)
        for (double side : {left, right})
            if (!lit_near(true, side, y)) {
                problem << "the vertical side at x " << side << " has a gap at y " << y;
                return problem.str();
            }
    for (int x = static_cast<int>(left) + 2; x <= static_cast<int>(right) - 2; ++x)
        for (double side : {top, bottom})
            if (!lit_near(false, side, x)) {
                problem << "the horizontal side at y " << side << " has a gap at x " << x;
                return problem.str();
            }
    return "";
}

vtest::ImageCheck shows_wire_cube(Rect area)
{
    return [area](const Image &picture) {
        if (area.width < 8 || area.height < 8) {
            std::ostringstream problem;
            problem << "the drawing area " << area << " is too small to show the cube";
            return problem.str();
        }
        return wire_cube_problem(picture, area);
    };
}

// Whether anything has been drawn in the drawing area yet: before its first
// frame it shows one flat colour.
std::string frame_problem(const Image &picture, Rect area)
{
    if (area.width <= 0 || area.height <= 0)
        return "the drawing area is empty";
    const vtest::Rgb first = picture.at(area.x, area.y);
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            if (picture.at(x, y) != first)
                return "";
    std::ostringstream problem;
    problem << "the drawing area " << area << " is all " << first;
    return problem.str();
}

// ---------------------------------------------------------------- one running viewer

// Pressed after an input to mark the end of what that input logged: the
// program handles events in order, so everything the input caused comes
// before this key's report.
const KeySym end_marker_key = XK_z;
const std::string end_marker = "GLUT: User is hitting the 'z' key.\nASCII code is 122.\n";

// The viewer in its own X server, with a connection of our own to drive it.
// Members go in reverse order: our connection first, then the program, then
// the server.
struct Viewer {
    std::unique_ptr<vtest::Xvfb> server;
    std::unique_ptr<vtest::Process> program;
    std::unique_ptr<vtest::XClient> x;
    Window window = None;
    Rect area;               // the drawing area when last looked at
    std::size_t logged = 0;  // output up to here belongs to inputs already judged

    // Starts the viewer on a screen of the given size and waits until its
    // window is mapped and shows its first frame: input sent any earlier is
    // lost.
    ::testing::AssertionResult start(int screen_width = 1280, int screen_height = 1024)
    {
        server = std::make_unique<vtest::Xvfb>(screen_width, screen_height);
        x = std::make_unique<vtest::XClient>(server->display());
        // The pointer starts in the middle of the screen, where the window
        // will appear; out of the way, it makes no entry report at start-up.
        x->move_to_root(0, 0);
        program = std::make_unique<vtest::Process>(VELLUMOR_EXE, std::vector<std::string>{},
                                                   server->display());
        const std::optional<Window> found =
            vtest::wait_for_window(*x, *program, title, vtest::patience);
        if (!found)
            return ::testing::AssertionFailure()
                   << "no window titled " << title << " appeared\n" << program->describe();
        window = *found;
        if (!x->wait_mapped(window, vtest::patience))
            return ::testing::AssertionFailure() << "the window was never mapped\n"
                                                 << program->describe();
        ::testing::AssertionResult settled = layout_settled();
        if (!settled)
            return settled;
        // The first frame, whatever it shows (the tests of the picture judge
        // that): the drawing area is no longer one flat colour.
        ::testing::AssertionResult drawn = vtest::picture_becomes(
            *x, window, [&](const Image &p) { return frame_problem(p, area); });
        if (!drawn)
            drawn << "\n" << program->describe();
        return drawn;
    }

    // Waits until the subwindows have reached the places the viewer's latest
    // reshape laid them out in: until the free part of the window is the
    // drawing area that reshape reported. Then keeps that area.
    ::testing::AssertionResult layout_settled()
    {
        std::optional<Rect> reported;
        const bool same = vtest::wait_until(
            [&] {
                program->read_available();
                reported = reported_area(program->output());
                area = drawing_area(*x, window);
                return reported && *reported == area;
            },
            vtest::patience);
        if (same)
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "the subwindows leave " << area << " of the window free, ";
        if (reported)
            failure << "but the viewer reports the drawing area " << *reported;
        else
            failure << "but the viewer has reported no drawing area";
        return failure << "\n" << program->describe();
    }

    // Puts the pointer in the drawing area (focus follows it) and waits until
    // everything logged so far, including the entry reports, has arrived.
    ::testing::AssertionResult ready_for_input()
    {
        const vtest::Point centre = in_area(area, 0.5, 0.5);
        x->move_to(window, centre.x, centre.y);
        return settle();
    }

    // Waits until the viewer has handled everything sent so far; what it
    // logged up to then counts as judged.
    ::testing::AssertionResult settle()
    {
        const std::size_t from = program->output().size();
        x->key(end_marker_key);
        ::testing::AssertionResult arrived =
            vtest::output_arrives(*program, end_marker, vtest::patience, from);
        if (arrived)
            logged = program->output().find(end_marker, from) + end_marker.size();
        return arrived;
    }

    // Sends `input` and returns exactly what the viewer logged for it.
    std::string log_of(const std::function<void()> &input)
    {
        return vtest::output_before_marker(*program, logged, end_marker, [&] {
            input();
            x->key(end_marker_key);
        });
    }

    void move_to(vtest::Point p) { x->move_to(window, p.x, p.y); }
};

class ViewerX : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(viewer.start());
        ASSERT_TRUE(viewer.ready_for_input());
    }

    Viewer viewer;
};

// ---------------------------------------------------------------- window and first frame

struct Screen {
    int width, height;
    int window_x, window_y;  // where the centred 512 x 512 window goes
};

void PrintTo(const Screen &s, std::ostream *out)
{
    *out << s.width << "x" << s.height << " screen";
}

class ViewerWindow : public ::testing::TestWithParam<Screen> {};

TEST_P(ViewerWindow, IsOneCentredWindowTitledVellumorShowingTheWireCube)
{
    const Screen s = GetParam();
    Viewer viewer;
    ASSERT_TRUE(viewer.start(s.width, s.height));

    std::vector<Window> shown;
    for (Window w : viewer.x->children(viewer.x->root()))
        if (viewer.x->viewable(w))
            shown.push_back(w);
    ASSERT_EQ(shown.size(), 1u) << "top-level windows on the screen";
    EXPECT_EQ(shown[0], viewer.window);
    EXPECT_EQ(viewer.x->title(shown[0]), "Vellumor");

    const vtest::Geometry g = viewer.x->geometry(viewer.window);
    EXPECT_EQ(g.width, 512);
    EXPECT_EQ(g.height, 512);
    EXPECT_EQ(g.x, s.window_x);
    EXPECT_EQ(g.y, s.window_y);

    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, shows_wire_cube(viewer.area)));
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewerWindow,
                         ::testing::Values(Screen{1280, 1024, 384, 256},
                                           Screen{1023, 768, 255, 128}),
                         [](const ::testing::TestParamInfo<Screen> &param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

TEST_F(ViewerX, FirstFrameIsTheWireCubeInWhiteOnBlack)
{
    ASSERT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, shows_wire_cube(viewer.area)));
    // That frame passed the outline check; look at it once more for the exact
    // colours at the centre and on each side.
    const Image picture = viewer.x->grab(viewer.window);
    const Rect area = viewer.area;
    const vtest::Point centre = in_area(area, 0.5, 0.5);
    // The colour drawn near a side of the cube, across the line through the
    // centre; black if nothing is drawn there.
    auto colour_near = [&](const Image &p, bool vertical_side, double fraction) {
        const double line = vertical_side ? area.x + fraction * area.width
                                          : area.y + fraction * area.height;
        for (int q = static_cast<int>(line) - 2; q <= static_cast<int>(line) + 2; ++q) {
            const vtest::Rgb c = vertical_side ? p.at(q, centre.y) : p.at(centre.x, q);
            if (near(q, line) && c != vtest::black)
                return c;
        }
        return vtest::black;
    };
    EXPECT_TRUE(vtest::image_passes(picture, [&](const Image &p) {
        std::ostringstream problem;
        if (p.at(centre.x, centre.y) != vtest::black)
            problem << "the centre is " << p.at(centre.x, centre.y) << "; ";
        for (bool vertical_side : {true, false})
            for (double fraction : {0.375, 0.625})
                if (colour_near(p, vertical_side, fraction) != vtest::white)
                    problem << (vertical_side ? "the vertical" : "the horizontal") << " side at "
                            << fraction << " of the drawing area " << area << " is "
                            << colour_near(p, vertical_side, fraction) << "; ";
        return problem.str();
    }));
}

TEST_F(ViewerX, LogStartsWithTheFirstReshapeAndFlowsWhileRunning)
{
    // Before any input the only report is the first reshape, for the
    // initial size and the drawing area the panels leave.
    const std::string first = reshape_lines(512, 512, viewer.area);
    EXPECT_EQ(viewer.program->output().substr(0, first.size()), first);

    // The log is read from a pipe: each report must arrive when it is made,
    // not when the program ends.
    const std::size_t from = viewer.logged;
    viewer.x->key(XK_a);
    ASSERT_TRUE(vtest::output_arrives(*viewer.program, "ASCII code is 97.\n", vtest::patience, from));
    EXPECT_TRUE(viewer.program->running());
}

// ---------------------------------------------------------------- keys

TEST_F(ViewerX, KeysAreLoggedWithCharacterAndCode)
{
    struct Case {
        KeySym key;
        std::vector<KeySym> held;
        std::string log;
    };
    const Case cases[] = {
        {XK_a, {}, "GLUT: User is hitting the 'a' key.\nASCII code is 97.\n"},
        {XK_Return, {},
         "GLUT: User is hitting the '\r' key.\nASCII code is 13.\nUser is hitting the Return key.\n"},
        {XK_BackSpace, {},
         "GLUT: User is hitting the '\b' key.\nASCII code is 8.\n"
         "User is hitting the Back Space key.\n"},
        {XK_space, {},
         "GLUT: User is hitting the ' ' key.\nASCII code is 32.\nUser is hitting the Space key.\n"},
        // Shift itself reaches the special-key handler, which has no message
        // for it and leaves its prefix alone; the shifted letter continues
        // the line.
        {XK_a, {XK_Shift_L}, "GLUT: GLUT: User is hitting the 'A' key.\nASCII code is 65.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(XKeysymToString(c.key) + std::string(c.held.empty() ? "" : " with Shift"));
        EXPECT_EQ(viewer.log_of([&] { viewer.x->key(c.key, c.held); }), c.log);
    }
    EXPECT_TRUE(viewer.program->running());
}

TEST_F(ViewerX, EscapeIsLoggedThenEndsWithStatusOne)
{
    const std::size_t from = viewer.logged;
    viewer.x->key(XK_Escape);
    const std::optional<vtest::ExitStatus> status = viewer.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << viewer.program->describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 1) << status->describe();
    EXPECT_EQ(viewer.program->output().substr(from),
              "GLUT: User is hitting the '\x1b' key.\nASCII code is 27.\n");
}

TEST_F(ViewerX, SpecialKeysAreLoggedByName)
{
    struct Case {
        KeySym key;
        std::string log;
    };
    const Case cases[] = {
        {XK_F1, "GLUT: F1 function key.\n"},
        {XK_F2, "GLUT: F2 function key. \n"},
        {XK_F3, "GLUT: F3 function key. \n"},
        {XK_F4, "GLUT: F4 function key. \n"},
        {XK_F5, "GLUT: F5 function key. \n"},
        {XK_F6, "GLUT: F6 function key. \n"},
        {XK_F7, "GLUT: F7 function key. \n"},
        {XK_F8, "GLUT: F8 function key. \n"},
        {XK_F9, "GLUT: F9 function key. \n"},
        {XK_F10, "GLUT: F10 function key. \n"},
        {XK_F11, "GLUT: F11 function key. \n"},
        {XK_F12, "GLUT: F12 function key. \n"},
        {XK_Left, "GLUT: Left directional key. \n"},
        {XK_Up, "GLUT: Up directional key. \n"},
        {XK_Right, "GLUT: Right directional key. \n"},
        {XK_Down, "GLUT: Down directional key. \n"},
        {XK_Page_Up, "GLUT: Page up directional key. \n"},
        {XK_Page_Down, "GLUT: Page down directional key. \n"},
        {XK_Home, "GLUT: Home directional key. \n"},
        {XK_End, "GLUT: End directional key. \n"},
        {XK_Insert, "GLUT: Insert directional key. \n"},
        // A special key the viewer has no message for leaves the bare prefix.
        {XK_Shift_L, "GLUT: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(XKeysymToString(c.key));
        EXPECT_EQ(viewer.log_of([&] { viewer.x->key(c.key); }), c.log);
    }
}

// ---------------------------------------------------------------- mouse

TEST_F(ViewerX, MouseButtonsAreLoggedDownAndUp)
{
    struct Case {
        unsigned button;  // X button number
        std::string down, up;
    };
    const Case cases[] = {
        {1, "GLUT: Mouse Left Button Pressed (Down)...\n", "GLUT: Mouse Left Button Released (Up)...\n"},
        {2, "GLUT: Mouse Middle Button Pressed (Down)...\n",
         "GLUT: Mouse Middle Button Released (Up)...\n"},
        {3, "GLUT: Mouse Right Button Pressed (Down)...\n", "GLUT: Mouse Right Button Released (Up)...\n"},
        // A wheel step comes as a press and release of a button the viewer
        // does not name: each leaves the bare prefix.
        {4, "GLUT: ", "GLUT: "},
        {5, "GLUT: ", "GLUT: "},
    };
    viewer.move_to(in_area(viewer.area, 0.7, 0.3));
    for (const Case &c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        EXPECT_EQ(viewer.log_of([&] { viewer.x->button_down(c.button); }), c.down);
        EXPECT_EQ(viewer.log_of([&] { viewer.x->button_up(c.button); }), c.up);
    }
}

TEST_F(ViewerX, DragIsLoggedAtEachPositionAndPlainMotionIsNot)
{
    const Rect area = viewer.area;
    std::vector<vtest::Point> path;
    const std::string log = viewer.log_of([&] {
        viewer.move_to(in_area(area, 0.9, 0.9));  // no button held: nothing to report
        path = viewer.x->drag(viewer.window, 1, in_area(area, 0.2, 0.2), in_area(area, 0.6, 0.4), 6);
    });
    std::string expected = "GLUT: Mouse Left Button Pressed (Down)...\n";
    for (const vtest::Point &p : path)
        expected += "GLUT: Mouse Drag Position: " + std::to_string(p.x) + ", " +
                    std::to_string(p.y) + ".\n";
    expected += "GLUT: Mouse Left Button Released (Up)...\n";
    EXPECT_EQ(log, expected);
}

TEST_F(ViewerX, EnteringAndLeavingAreLoggedForEachCrossing)
{
    const vtest::Geometry g = viewer.x->geometry(viewer.window);
    const Rect area = viewer.area;
    const std::string log = viewer.log_of([&] {
        viewer.x->move_to_root(g.x - 20, g.y - 20);             // out
        viewer.move_to(in_area(area, 0.25, 0.25));              // in
        viewer.x->move_to_root(g.x + g.width + 20, g.y + 10);   // out
        viewer.move_to(in_area(area, 0.75, 0.5));               // in again, for the end marker
    });

    // One or two reports per crossing (GLUT hears of each crossing twice on
    // some set-ups), in the order of the crossings.
    const std::string left = "GLUT: Mouse left GLUT window...\n";
    const std::string entered = "GLUT: Mouse entered GLUT window...\n";
    std::vector<std::pair<std::string, int>> runs;
    std::size_t at = 0;
    while (at < log.size()) {
        std::string report;
        for (const std::string &r : {left, entered})
            if (log.compare(at, r.size(), r) == 0)
                report = r;
        ASSERT_FALSE(report.empty()) << "unexpected report at byte " << at << " of\n"
                                     << vtest::visible(log);
        if (!runs.empty() && runs.back().first == report)
            ++runs.back().second;
        else
            runs.emplace_back(report, 1);
        at += report.size();
    }
    const std::vector<std::string> crossings = {left, entered, left, entered};
    ASSERT_EQ(runs.size(), crossings.size()) << vtest::visible(log);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, crossings[i]) << "crossing " << i;
        EXPECT_LE(runs[i].second, 2) << "crossing " << i << " reported too often";
    }
}

// ---------------------------------------------------------------- resize and close

TEST_F(ViewerX, ResizeIsLoggedAndTheSceneFollowsTheDrawingArea)
{
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{400, 300}, {256, 480}, {700, 600}};
    for (const Size &s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // Near the drawing area's top-left corner, which stays put at every
        // size, so that the end marker key still reaches the main window.
        viewer.move_to({viewer.area.x + 4, viewer.area.y + 4});
        const std::string log = viewer.log_of([&] {
            viewer.x->resize(viewer.window, static_cast<unsigned>(s.width),
                             static_cast<unsigned>(s.height));
        });
        // The panels' own moves may reach the server just after the log.
        ASSERT_TRUE(viewer.layout_settled());
        const vtest::Geometry g = viewer.x->geometry(viewer.window);
        EXPECT_EQ(g.width, s.width);
        EXPECT_EQ(g.height, s.height);
        EXPECT_EQ(log, reshape_lines(s.width, s.height, viewer.area));
        ASSERT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, shows_wire_cube(viewer.area)));
    }
}

TEST_F(ViewerX, ClosingTheWindowEndsTheProgram)
{
    viewer.x->close(viewer.window);
    const std::optional<vtest::ExitStatus> status = viewer.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << viewer.program->describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 0) << status->describe();
}

}  // namespace
