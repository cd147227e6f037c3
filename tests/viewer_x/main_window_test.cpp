// The main window as a user meets it: one centred window showing the wire
// cube, every key, button, drag and crossing logged as it happens, the log
// following a resize, and the window closed.
#include <X11/keysym.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "viewer_session.h"

namespace viewer_x {
namespace {

// A point of the drawing area at the given fractions of its width and height.
Point in_area(Rect area, double fx, double fy)
{
    return {area.x + static_cast<int>(fx * area.width), area.y + static_cast<int>(fy * area.height)};
}

// The two lines one reshape writes, for a drawing area in the window's
// picture (the viewer logs it as OpenGL's viewport, from the bottom left).
std::string reshape_lines(int width, int height, Rect area)
{
    return viewer_x::reshape_lines(width, height, area.x, height - area.y - area.height, area.width,
                                   area.height);
}

// The default scene, the white wire cube of edge 0.5 seen face on, in a
// drawing area big enough to show it.
vtest::ImageCheck shows_wire_cube(Rect area)
{
    return [area](const Image &picture) {
        if (area.width < 8 || area.height < 8) {
            std::ostringstream problem;
            problem << "the drawing area " << area << " is too small to show the cube";
            return problem.str();
        }
        return wire_square_problem(picture, area, cube_outline(area), vtest::white);
    };
}

// A started viewer, the pointer in its drawing area.
class ViewerX : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(viewer.start()); }

    Viewer viewer;

    void move_to(Point p) { viewer.x->move_to(viewer.window, p.x, p.y); }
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

    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, shows_wire_cube(viewer.area())));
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
    ASSERT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, shows_wire_cube(viewer.area())));
    // That frame passed the outline check; look at it once more for the exact
    // colours at the centre and on each side.
    const Image picture = viewer.x->grab(viewer.window);
    const Rect area = viewer.area();
    const Point middle = in_area(area, 0.5, 0.5);
    // The colour drawn near a side of the cube, across the line through the
    // centre; black if nothing is drawn there.
    auto colour_near = [&](const Image &p, bool vertical_side, double fraction) {
        const double line = vertical_side ? area.x + fraction * area.width
                                          : area.y + fraction * area.height;
        for (int q = static_cast<int>(line) - 2; q <= static_cast<int>(line) + 2; ++q) {
            const vtest::Rgb c = vertical_side ? p.at(q, middle.y) : p.at(middle.x, q);
            if (near_line(q, line) && c != vtest::black)
                return c;
        }
        return vtest::black;
    };
    EXPECT_TRUE(vtest::image_passes(picture, [&](const Image &p) {
        std::ostringstream problem;
        if (p.at(middle.x, middle.y) != vtest::black)
            problem << "the centre is " << p.at(middle.x, middle.y) << "; ";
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
    const std::string first = reshape_lines(512, 512, viewer.area());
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
        EXPECT_EQ(viewer.output_of([&] { viewer.x->key(c.key, c.held); }), c.log);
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
        EXPECT_EQ(viewer.output_of([&] { viewer.x->key(c.key); }), c.log);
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
    move_to(in_area(viewer.area(), 0.7, 0.3));
    for (const Case &c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        EXPECT_EQ(viewer.output_of([&] { viewer.x->button_down(c.button); }), c.down);
        EXPECT_EQ(viewer.output_of([&] { viewer.x->button_up(c.button); }), c.up);
    }
}

TEST_F(ViewerX, DragIsLoggedAtEachPositionAndPlainMotionIsNot)
{
    const Rect area = viewer.area();
    std::vector<Point> path;
    const std::string log = viewer.output_of([&] {
        move_to(in_area(area, 0.9, 0.9));  // no button held: nothing to report
        path = viewer.x->drag(viewer.window, 1, in_area(area, 0.2, 0.2), in_area(area, 0.6, 0.4), 6);
    });
    std::string expected = "GLUT: Mouse Left Button Pressed (Down)...\n";
    for (const Point &p : path)
        expected += "GLUT: Mouse Drag Position: " + std::to_string(p.x) + ", " +
                    std::to_string(p.y) + ".\n";
    expected += "GLUT: Mouse Left Button Released (Up)...\n";
    EXPECT_EQ(log, expected);
}

TEST_F(ViewerX, EnteringAndLeavingAreLoggedForEachCrossing)
{
    const vtest::Geometry g = viewer.x->geometry(viewer.window);
    const Rect area = viewer.area();
    const std::string log = viewer.output_of([&] {
        viewer.x->move_to_root(g.x - 20, g.y - 20);             // out
        move_to(in_area(area, 0.25, 0.25));              // in
        viewer.x->move_to_root(g.x + g.width + 20, g.y + 10);   // out
        move_to(in_area(area, 0.75, 0.5));               // in again, for the end marker
    });

    // One report per crossing (GLUT hears of each twice), in their order.
    const std::string left = "GLUT: Mouse left GLUT window...\n";
    const std::string entered = "GLUT: Mouse entered GLUT window...\n";
    EXPECT_EQ(log, left + entered + left + entered) << vtest::visible(log);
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
        // Near the drawing area's top-left corner, beyond the room the left
        // panel's scroll bar takes in a window too low for it, so that the
        // end marker key still reaches the main window at every size.
        constexpr int bar = 15;
        move_to({viewer.area().x + bar + 4, viewer.area().y + 4});
        const std::string log = viewer.output_of([&] {
            viewer.x->resize(viewer.window, static_cast<unsigned>(s.width),
                             static_cast<unsigned>(s.height));
        });
        // The panels' own moves may reach the server just after the log.
        ASSERT_TRUE(viewer.layout_settled());
        const vtest::Geometry g = viewer.x->geometry(viewer.window);
        EXPECT_EQ(g.width, s.width);
        EXPECT_EQ(g.height, s.height);
        EXPECT_EQ(log, reshape_lines(s.width, s.height, viewer.area()));
        ASSERT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, shows_wire_cube(viewer.area())));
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
}  // namespace viewer_x
