// The left panel: what is drawn and how, and the way out.
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "viewer_session.h"

namespace viewer_x {
namespace {

// ---------------------------------------------------------------- check boxes

TEST_F(ViewerE2E, CheckBoxesChangeTheSceneWithoutReports)
{
    struct Case {
        const char *name;
        // What the drawing area shows with this box unticked.
        std::function<std::string(const Image &, Rect)> off;
    };
    const Case cases[] = {
        {"Draw", [](const Image &p, Rect a) { return blank_problem(p, a); }},
        {"Wireframe",
         [](const Image &p, Rect a) {
             return solid_square_problem(p, a, cube_outline(a), vtest::white);
         }},
    };
    const Rect area = viewer.area();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Control &box = viewer.layout.control("checkbox", c.name);
        const Rect mark = viewer.in_picture(box, mark_square(box));

        EXPECT_EQ(viewer.log_of([&] { viewer.click(box, centre(mark_square(box))); }), "");
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) -> std::string {
            if (std::string problem = c.off(p, area); !problem.empty())
                return problem;
            return dark_pixels(p, mark) == 0 ? "" : "the box still shows its tick";
        }));

        EXPECT_EQ(viewer.log_of([&] { viewer.click(box, centre(mark_square(box))); }), "");
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) -> std::string {
            if (std::string problem =
                    wire_square_problem(p, area, cube_outline(area), vtest::white);
                !problem.empty())
                return problem;
            return dark_pixels(p, mark) >= 6 ? "" : "the box shows no tick";
        }));
    }
}

// ---------------------------------------------------------------- colours

TEST_F(ViewerE2E, EveryColourIsReportedAndDrawnExactly)
{
    struct Case {
        int item;  // the item's id, 1 to 13, in list order
        const char *label;
        Rgb rgb;
    };
    const Case cases[] = {
        {1, "Black", {0, 0, 0}},           {2, "Blue", {0, 0, 255}},
        {3, "Cyan", {0, 255, 255}},        {4, "Dark Grey", {64, 64, 64}},
        {5, "Grey", {128, 128, 128}},      {6, "Green", {0, 255, 0}},
        {7, "Light Grey", {192, 192, 192}}, {8, "Magenta", {192, 64, 192}},
        {9, "Orange", {255, 192, 64}},     {10, "Pink", {255, 0, 255}},
        {11, "Red", {255, 0, 0}},          {12, "White", {255, 255, 255}},
        {13, "Yellow", {255, 255, 0}},
    };
    const Rect area = viewer.area();
    auto shows = [&](Rgb rgb) {
        return [area, rgb](const Image &p) {
            // Black on black: nothing to see at all.
            return rgb == vtest::black ? blank_problem(p, area)
                                       : wire_square_problem(p, area, cube_outline(area), rgb);
        };
    };

    // White is shown already: choosing it again changes nothing.
    EXPECT_EQ(viewer.log_of([&] { EXPECT_TRUE(viewer.choose_colour(11)); }), "");

    // In list order each item differs from the one before (White is
    // followed by Yellow). The first wrong row ends the test: the picture
    // follows the report within a frame or two, so a few seconds is long
    // enough to wait, and a fault that spoils every row is told at once.
    const vtest::Millis frame_patience{10000};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        std::ostringstream report;
        report << "GLUI: Color List box item changed: Item " << c.item << " selected.\n";
        ASSERT_EQ(viewer.log_of([&] { EXPECT_TRUE(viewer.choose_colour(c.item - 1)); }),
                  report.str());
        ASSERT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, shows(c.rgb), frame_patience));
    }

    // Yellow again: no report, still yellow.
    EXPECT_EQ(viewer.log_of([&] { EXPECT_TRUE(viewer.choose_colour(12)); }), "");
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, shows({255, 255, 0})));
}

// ---------------------------------------------------------------- the list near the screen's edges

// Moves the window so that its inside's top-left corner is at `to` on the
// screen, as a user drags it there, and waits until it is. Under a window
// manager the request places the frame (a correction follows if the frame
// went elsewhere).
::testing::AssertionResult move_window(Viewer &viewer, Point to)
{
    vtest::XClient &x = *viewer.x;
    const vtest::Geometry inside = x.geometry(viewer.window), frame = viewer.frame_geometry();
    Point asked{to.x - (inside.x - frame.x), to.y - (inside.y - frame.y)};
    for (int attempt = 0; attempt < 2; ++attempt) {
        XMoveWindow(x.display(), viewer.window, asked.x, asked.y);
        x.sync();
        const vtest::Geometry before = x.geometry(viewer.window);
        vtest::wait_until(
            [&] {
                const vtest::Geometry g = x.geometry(viewer.window);
                return (g.x == to.x && g.y == to.y) || g.x != before.x || g.y != before.y;
            },
            std::chrono::milliseconds(2000));
        const vtest::Geometry g = x.geometry(viewer.window);
        if (g.x == to.x && g.y == to.y)
            return ::testing::AssertionSuccess();
        asked = {asked.x + to.x - g.x, asked.y + to.y - g.y};
    }
    const vtest::Geometry g = x.geometry(viewer.window);
    return ::testing::AssertionFailure() << "the window went to " << g.x << "," << g.y
                                         << " when moved to " << to.x << "," << to.y;
}

// With the window moved so that the colour box sits near the bottom edge
// of the screen, or runs past its right edge, the open list lies within
// the screen: shortened (then scrolling with the wheel), or moved left. A colour in it is chosen by a click, and the
// wheel brings the first colour into reach.
TEST_F(ViewerE2E, ColourListStaysOnTheScreenNearItsEdges)
{
    const int screen_w = 1280, screen_h = 1024;  // the session's screen
    const int items = 13;
    const Control &colour = viewer.layout.control("listbox", "Color");
    const Rect box = colour.part("box");
    const vtest::Geometry start = viewer.x->geometry(viewer.window);
    const Point box_at{start.x + viewer.origin_of(colour).x + box.x,
                       start.y + viewer.origin_of(colour).y + box.y};

    // The list's rows, measured where it opens in full.
    int row = 0;
    {
        std::string problem;
        const std::optional<Window> popup = viewer.open_colour_list(problem);
        ASSERT_TRUE(popup) << problem;
        const vtest::Geometry g = viewer.subwindow_geometry(*popup);
        row = (g.height - 2) / items;
        ASSERT_EQ(g.height, items * row + 2);
        viewer.x->key(XK_Escape);
        ASSERT_TRUE(vtest::wait_until([&] { return !viewer.x->viewable(*popup); },
                                      vtest::patience));
    }
    struct Case {
        const char *name;
        Point box;  // where the box's top-left corner goes on the screen
    };
    const Case cases[] = {
        {"box near the bottom edge", {box_at.x, screen_h - box.height - 40}},
        {"box past the right edge", {screen_w - box.width + 20, box_at.y}},
        {"box near the bottom right corner", {screen_w - box.width + 20, screen_h - box.height - 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Point window_to{start.x + c.box.x - box_at.x, start.y + c.box.y - box_at.y};
        const std::string log = viewer.log_of([&] {
            ASSERT_TRUE(move_window(viewer, window_to));
            for (int pick : {0, 1}) {
                std::string problem;
                const std::optional<Window> popup = viewer.open_colour_list(problem);
                ASSERT_TRUE(popup) << problem;
                const vtest::Geometry g = viewer.x->geometry(*popup);
                EXPECT_GE(g.x, 0);
                EXPECT_GE(g.y, 0);
                EXPECT_LE(g.x + g.width, screen_w) << "the list runs off the right edge";
                EXPECT_LE(g.y + g.height, screen_h) << "the list runs off the bottom edge";
                EXPECT_EQ(g.width, box.width);
                const int rows = (g.height - 2) / row;
                ASSERT_GE(rows, 2) << "a list " << g.height << " pixels high";
                EXPECT_EQ(g.height, rows * row + 2) << "a part row";
                // The current colour shows: the view ends at it when the
                // list is cut short.
                const int current = pick == 0 ? 11 : 10, first = std::max(0, current - rows + 1);
                int choose_row = 0;
                if (pick == 0) {
                    choose_row = 10 - first;  // Red, just before White
                } else {
                    // The wheel up, more than enough to reach the top.
                    viewer.x->move_to(*popup, g.width / 2, row / 2 + 1);
                    for (int i = 0; i < items; ++i)
                        viewer.x->click(4);
                    choose_row = 0;  // Black
                }
                viewer.x->move_to(*popup, g.width / 2, 1 + choose_row * row + row / 2);
                viewer.x->click(1);
                EXPECT_TRUE(vtest::wait_until([&] { return !viewer.x->viewable(*popup); },
                                              vtest::patience));
            }
            ASSERT_TRUE(move_window(viewer, {start.x, start.y}));
        });
        EXPECT_EQ(log,
                  "GLUI: Color List box item changed: Item 11 selected.\n"
                  "GLUI: Color List box item changed: Item 1 selected.\n");
        // White again for the next case.
        viewer.log_of([&] { EXPECT_TRUE(viewer.choose_colour(11)); });
    }
}

// ---------------------------------------------------------------- primitives

TEST_F(ViewerE2E, EveryPrimitiveIsReportedAndDrawn)
{
    const char *const names[] = {"Cube",        "Sphere",      "Cone",
                                 "Torus",       "Dodecahedron", "Octahedron",
                                 "Tetrahedron", "Icosahedron", "Teapot"};
    const std::vector<const Control *> buttons = viewer.layout.all("radiobutton");
    ASSERT_EQ(buttons.size(), 9u);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        ASSERT_EQ(buttons[i]->name, names[i]);
    const Rect area = viewer.area();

    // Only the chosen button carries the dot.
    auto dot_problem = [&](const Image &p, std::size_t chosen) -> std::string {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const int dark = dark_pixels(p, viewer.in_picture(*buttons[i], mark_square(*buttons[i])));
            if (i == chosen && dark < 4)
                return std::string("no dot in ") + names[i] + "'s mark";
            if (i != chosen && dark != 0)
                return std::string("a dot in ") + names[i] + "'s mark";
        }
        return "";
    };
    auto white_on_black = [&](const Image &p) -> std::string {
        int lit = 0;
        for (Rgb c : pixels(p, area)) {
            if (c != vtest::black && c != vtest::white)
                return "the drawing area holds a colour other than white and black";
            lit += c == vtest::white;
        }
        return lit > 50 ? "" : "hardly anything is drawn";
    };

    // Sphere to Teapot, then back to Cube: each choice is reported with its
    // number and draws something new.
    std::vector<Rgb> before = pixels(viewer.x->grab(viewer.window), area);
    for (std::size_t i : {1, 2, 3, 4, 5, 6, 7, 8, 0}) {
        SCOPED_TRACE(names[i]);
        const Control &button = *buttons[i];
        EXPECT_EQ(viewer.log_of([&] { viewer.click(button, centre(mark_square(button))); }),
                  "GLUI: Radio Button " + std::to_string(i) + " selected.\n");
        Image shown;
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
            if (pixels(p, area) == before)
                return std::string("the drawing area has not changed");
            if (std::string problem = white_on_black(p); !problem.empty())
                return problem;
            if (std::string problem = dot_problem(p, i); !problem.empty())
                return problem;
            shown = p;
            return std::string();
        }));
        if (shown.width() > 0)
            before = pixels(shown, area);
    }
    // Back on the cube, exactly as at start.
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return wire_square_problem(p, area, cube_outline(area), vtest::white);
    }));

    // The type already selected: no report, nothing changes.
    EXPECT_EQ(viewer.log_of([&] { viewer.click(*buttons[0], centre(mark_square(*buttons[0]))); }),
              "");
    EXPECT_TRUE(vtest::image_passes(viewer.x->grab(viewer.window), [&](const Image &p) {
        if (std::string problem = wire_square_problem(p, area, cube_outline(area), vtest::white);
            !problem.empty())
            return problem;
        return dot_problem(p, 0);
    }));
}

// ---------------------------------------------------------------- keyboard and Quit

TEST_F(ViewerE2E, TabWalksTheLeftPanelAndSpaceOnQuitEnds)
{
    const Layout &layout = viewer.layout;
    const Control &draw = layout.control("checkbox", "Draw");
    const Control &wireframe = layout.control("checkbox", "Wireframe");
    const Control &colour = layout.control("listbox", "Color");
    const Control &types = layout.control("rollout", "Object Type");
    const std::vector<const Control *> groups = layout.all("radiogroup");
    ASSERT_EQ(groups.size(), 1u);
    const Control &quit = layout.control("button", "Quit");

    // The focusable controls in panel order, each with the part where its
    // focus outline shows.
    struct Stop {
        const Control *control;
        Rect where;
    };
    const Stop stops[] = {
        {&draw, draw.rect},     {&wireframe, wireframe.rect}, {&colour, colour.rect},
        {&types, types.part("header")}, {groups[0], groups[0]->rect}, {&quit, quit.rect},
    };
    const Rect area = viewer.area();
    const Point spot = viewer.empty_spot(draw.window);

    auto focus_on = [&](std::size_t n) {
        return [&, n](const Image &p) -> std::string {
            for (std::size_t i = 0; i < std::size(stops); ++i) {
                const int marked = focus_pixels(p, viewer.in_picture(*stops[i].control, stops[i].where));
                if (i == n && marked == 0)
                    return "no focus outline on stop " + std::to_string(i) + " (\"" +
                           stops[i].control->name + "\")";
                if (i != n && marked != 0)
                    return "a focus outline on stop " + std::to_string(i) + " (\"" +
                           stops[i].control->name + "\")";
            }
            return "";
        };
    };
    auto tab_to = [&](std::size_t n) {
        SCOPED_TRACE("Tab to stop " + std::to_string(n));
        EXPECT_EQ(viewer.log_of([&] { viewer.keys_at(draw, spot, {XK_Tab}); }), "");
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, focus_on(n)));
    };
    auto space_shows = [&](const vtest::ImageCheck &check) {
        EXPECT_EQ(viewer.log_of([&] { viewer.keys_at(draw, spot, {XK_space}); }), "");
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, check));
    };
    const vtest::ImageCheck wire = [&](const Image &p) {
        return wire_square_problem(p, area, cube_outline(area), vtest::white);
    };

    tab_to(0);  // Draw: Space toggles it
    space_shows([&](const Image &p) { return blank_problem(p, area); });
    space_shows(wire);
    tab_to(1);  // Wireframe
    space_shows([&](const Image &p) {
        return solid_square_problem(p, area, cube_outline(area), vtest::white);
    });
    space_shows(wire);
    tab_to(2);  // the colour box
    tab_to(3);  // the rollout's header
    tab_to(4);  // the radio group: the arrow keys choose
    EXPECT_EQ(viewer.log_of([&] { viewer.keys_at(draw, spot, {XK_Down}); }),
              "GLUI: Radio Button 1 selected.\n");
    tab_to(5);  // Quit

    const std::size_t from = viewer.logged;
    viewer.keys_at(draw, spot, {XK_space});
    const std::optional<vtest::ExitStatus> status = viewer.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << viewer.program->describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 1) << status->describe();
    EXPECT_EQ(without_crossings(viewer.program->output().substr(from)),
              "GLUI: Quit Button clicked... Exit!\n");
}

// The wheel (X buttons 4 to 7) and the side buttons (8, 9) over a control
// take no focus: Space after them over Quit does not end the program, and
// the Scale field shows no caret and takes no typing, so Enter changes
// nothing. Over Scale the wheel up and down steps it up and back, as its
// arrows would, and nothing else does anything.
TEST_F(ViewerE2E, WheelAndSideButtonClicksMoveNoFocusAndStartNoEdit)
{
    const Control &quit = viewer.layout.control("button", "Quit");
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Point field = centre(scale.part("field"));
    const Rect field_in_picture = viewer.in_picture(scale, scale.part("field"));
    auto wheel_over = [&](const Control &c, Point p) {
        viewer.move_to(c, p);
        for (unsigned b = 4; b <= 9; ++b)
            viewer.x->click(b);
    };

    EXPECT_EQ(viewer.log_of([&] { wheel_over(quit, centre(quit.rect)); }), "");
    EXPECT_EQ(viewer.log_of([&] { viewer.keys_at(quit, centre(quit.rect), {XK_space}); }), "");
    EXPECT_TRUE(viewer.program->running()) << viewer.program->describe();
    EXPECT_EQ(focus_pixels(viewer.x->grab(viewer.window), viewer.in_picture(quit)), 0)
        << "a focus outline on Quit";

    const Image before = viewer.x->grab(viewer.window);
    EXPECT_EQ(viewer.log_of([&] { wheel_over(scale, field); }),
              "GLUI: Scaling Object: 1.100000.\n"
              "GLUI: Scaling Object: 1.000000.\n");
    // Once more through the event loop, so that any drawing the clicks
    // asked for has been done.
    EXPECT_EQ(viewer.log_of([] {}), "");
    EXPECT_TRUE(pixels(viewer.x->grab(viewer.window), field_in_picture) ==
                pixels(before, field_in_picture))
        << "the Scale field changed its look (a caret, a selection)";
    EXPECT_EQ(viewer.log_of([&] { viewer.keys_at(scale, field, {XK_2, XK_Return}); }), "");
}

// Keys in the open colour list: a letter lights the next colour that
// starts with it, several typed quickly the one that starts with them all;
// Home, End, Page Up and Page Down move the light; Enter chooses it, and
// the viewer reports the choice as it reports a click on it; Escape
// closes the list unchanged.
TEST_F(ViewerE2E, ColourListTakesLettersAndTheHomeEndAndPageKeys)
{
    auto item = [](int id) {
        return "GLUI: Color List box item changed: Item " + std::to_string(id) + " selected.\n";
    };
    struct Case {
        const char *what;
        std::vector<KeySym> keys;  // typed in the open list
        std::string log;
    };
    const Case cases[] = {
        {"y, Enter: Yellow", {XK_y, XK_Return}, item(13)},
        {"Home, Enter: Black", {XK_Home, XK_Return}, item(1)},
        {"Page Down, Enter: a page of twelve rows, Yellow", {XK_Next, XK_Return}, item(13)},
        {"Page Up, Down, Enter: Blue", {XK_Prior, XK_Down, XK_Return}, item(2)},
        {"End, Up, Enter: White", {XK_End, XK_Up, XK_Return}, item(12)},
        {"g, r, e, e, Enter: Green", {XK_g, XK_r, XK_e, XK_e, XK_Return}, item(6)},
        {"g, r, e, Enter: Grey, which comes before Green", {XK_g, XK_r, XK_e, XK_Return}, item(5)},
        {"capital D, Enter: Dark Grey", {XK_D, XK_Return}, item(4)},
        {"l, Escape: unchanged", {XK_l, XK_Escape}, ""},
        {"z, Enter: no colour starts so, unchanged", {XK_z, XK_Return}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string log = viewer.log_of([&] {
            std::string problem;
            const std::optional<Window> popup = viewer.open_colour_list(problem);
            ASSERT_TRUE(popup) << problem;
            for (KeySym k : c.keys)
                viewer.x->key(k);
            EXPECT_TRUE(vtest::wait_until([&] { return !viewer.x->viewable(*popup); },
                                          vtest::patience))
                << "the list stayed open";
        });
        EXPECT_EQ(log, c.log);
    }
    // Yellow drawn, as after a click on it.
    EXPECT_EQ(viewer.log_of([&] {
                  std::string problem;
                  const std::optional<Window> popup = viewer.open_colour_list(problem);
                  ASSERT_TRUE(popup) << problem;
                  viewer.x->key(XK_y);
                  // For a developer to look at: Yellow lit in the open list.
                  std::this_thread::sleep_for(std::chrono::milliseconds(300));
                  vtest::write_png(viewer.x->grab(*popup),
                                   vtest::artifact_path("viewer-colour-list-typed-y"));
                  viewer.x->key(XK_Return);
              }),
              item(13));
    const Rect area = viewer.area();
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return wire_square_problem(p, area, cube_outline(area), Rgb{255, 255, 0});
    }));
}

TEST_F(ViewerE2E, QuitReportsAndEndsWithStatusOne)
{
    const Control &quit = viewer.layout.control("button", "Quit");
    const std::size_t from = viewer.logged;
    viewer.click(quit, centre(quit.rect));
    const std::optional<vtest::ExitStatus> status = viewer.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << viewer.program->describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 1) << status->describe();
    // The report is the last thing the program did: nothing follows it, and
    // its window is gone with it.
    EXPECT_EQ(without_crossings(viewer.program->output().substr(from)),
              "GLUI: Quit Button clicked... Exit!\n");
    EXPECT_TRUE(vtest::wait_until([&] { return !viewer.x->viewable(viewer.window); },
                                  vtest::patience))
        << "the window is still shown";
}

}  // namespace
}  // namespace viewer_x
