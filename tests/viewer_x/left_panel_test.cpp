// The left panel: what is drawn and how, and the way out.
#include <X11/keysym.h>

#include <sstream>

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
