// Right after start-up: where the panels sit, what their controls show, the
// first frame and the first lines of the log.
#include <X11/keysym.h>

#include <ostream>

#include "viewer_session.h"

namespace viewer_x {
namespace {

struct Screen {
    int width, height;
};

void PrintTo(const Screen &s, std::ostream *out)
{
    *out << s.width << "x" << s.height << " screen";
}

class ViewerE2EStartUp : public ::testing::TestWithParam<Screen> {};

TEST_P(ViewerE2EStartUp, PanelsTakeTheirEdgesAndShowTheDefaults)
{
    Viewer viewer;
    ASSERT_TRUE(viewer.start(GetParam().width, GetParam().height));
    const Layout &layout = viewer.layout;
    ASSERT_EQ(layout.width, 512);
    ASSERT_EQ(layout.height, 512);

    // A picture of the whole window as a person first sees it.
    const Image picture = viewer.x->grab(viewer.window);
    vtest::write_png(picture, vtest::artifact_path("viewer-at-start-" +
                                                   std::to_string(GetParam().width) + "x" +
                                                   std::to_string(GetParam().height)));

    // The bottom panel spans the whole width along the bottom edge; the left
    // one runs from the top down to it.
    const Rect bottom = layout.subwindows[0].rect, left = layout.subwindows[1].rect;
    EXPECT_EQ(bottom.x, 0);
    EXPECT_EQ(bottom.width, 512);
    EXPECT_EQ(bottom.y + bottom.height, 512);
    EXPECT_GT(bottom.height, 0);
    EXPECT_EQ(left.x, 0);
    EXPECT_EQ(left.y, 0);
    EXPECT_EQ(left.height, bottom.y);
    EXPECT_GT(left.width, 0);

    // The log starts with the first reshape, whose drawing area is what the
    // panels leave free, and nothing else (but the pointer's entry) comes
    // before the first input.
    const std::string lines =
        reshape_lines(512, 512, left.width, bottom.height, 512 - left.width, 512 - bottom.height);
    const std::string before_input = without_crossings(viewer.program->output().substr(0, viewer.logged));
    EXPECT_EQ(before_input, lines + "GLUT: User is hitting the 'z' key.\nASCII code is 122.\n");
    EXPECT_EQ(viewer.area().x, left.width);
    EXPECT_EQ(viewer.area().y, 0);
    EXPECT_EQ(viewer.area().width, 512 - left.width);
    EXPECT_EQ(viewer.area().height, 512 - bottom.height);

    // The first frame: the white wire cube, its outline at 37.5 % and 62.5 %
    // of the drawing area (start() waited for it; look at it once more).
    EXPECT_TRUE(vtest::image_passes(picture, [&](const Image &p) {
        return wire_square_problem(p, viewer.area(), cube_outline(viewer.area()), vtest::white);
    }));

    // Both check boxes ticked.
    for (const char *name : {"Draw", "Wireframe"}) {
        const Control &box = layout.control("checkbox", name);
        EXPECT_GE(dark_pixels(picture, viewer.in_picture(box, mark_square(box))), 6)
            << "no tick in \"" << name << "\"";
    }
    // Cube selected, and nothing else.
    const std::vector<const Control *> buttons = layout.all("radiobutton");
    ASSERT_EQ(buttons.size(), 9u);
    EXPECT_EQ(buttons[0]->name, "Cube");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int dark = dark_pixels(picture, viewer.in_picture(*buttons[i], mark_square(*buttons[i])));
        if (i == 0)
            EXPECT_GE(dark, 4) << "no dot in Cube's mark";
        else
            EXPECT_EQ(dark, 0) << "a dot in " << buttons[i]->name << "'s mark";
    }
    // The listbox and the spinner show some text.
    const Control &colour = layout.control("listbox", "Color");
    EXPECT_GE(dark_pixels(picture, viewer.in_picture(colour, text_room(colour.part("box"), true))), 10)
        << "the colour box shows no text";
    const Control &scale = layout.control("spinner", "Scale");
    EXPECT_GE(dark_pixels(picture, viewer.in_picture(scale, text_room(scale.part("field"), false))), 6)
        << "the scale field shows no text";

    EXPECT_TRUE(viewer.program->running());
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewerE2EStartUp,
                         ::testing::Values(Screen{1280, 1024}, Screen{1024, 768}),
                         [](const ::testing::TestParamInfo<Screen> &param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

// The texts the box and the field show at start are those of White and of
// 1.0: the same pixels come back when those values are chosen again after
// others.
TEST_F(ViewerE2E, ShownTextsAtStartAreWhiteAndOnePointZero)
{
    const Control &colour = viewer.layout.control("listbox", "Color");
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Rect colour_text = viewer.in_picture(colour, text_room(colour.part("box"), true));
    const Rect scale_text = viewer.in_picture(scale, text_room(scale.part("field"), false));
    const Image at_start = viewer.x->grab(viewer.window);

    // The colour box: Black, then White again, each time with the focus
    // taken away afterwards so that the box is drawn as at start.
    const Point left_free = viewer.empty_spot(colour.window);
    EXPECT_EQ(viewer.log_of([&] {
        EXPECT_TRUE(viewer.choose_colour(0));
        viewer.click(colour, left_free);
    }),
              "GLUI: Color List box item changed: Item 1 selected.\n");
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return pixels(p, colour_text) != pixels(at_start, colour_text)
                   ? ""
                   : "the colour box still shows the text it had at start";
    }));
    EXPECT_EQ(viewer.log_of([&] {
        EXPECT_TRUE(viewer.choose_colour(11));
        viewer.click(colour, left_free);
    }),
              "GLUI: Color List box item changed: Item 12 selected.\n");
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return pixels(p, colour_text) == pixels(at_start, colour_text)
                   ? ""
                   : "the colour box does not show what it showed at start";
    }));

    // The scale field: 2, then 1 again, and the focus taken away so that
    // the field is drawn as it was.
    const Point field = centre(scale.part("field"));
    const Point elsewhere = viewer.empty_spot(scale.window);
    EXPECT_EQ(viewer.log_of([&] {
        viewer.click(scale, field);
        viewer.keys_at(scale, field, {XK_End, XK_BackSpace, XK_BackSpace, XK_BackSpace,
                                      XK_BackSpace, XK_2, XK_Return});
        viewer.click(scale, elsewhere);
    }),
              "GLUI: Scaling Object: 2.000000.\n");
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return pixels(p, scale_text) != pixels(at_start, scale_text)
                   ? ""
                   : "the scale field still shows the text it had at start";
    }));
    EXPECT_EQ(viewer.log_of([&] {
        viewer.click(scale, field);
        viewer.keys_at(scale, field, {XK_End, XK_BackSpace, XK_BackSpace, XK_BackSpace,
                                      XK_BackSpace, XK_1, XK_Return});
        viewer.click(scale, elsewhere);
    }),
              "GLUI: Scaling Object: 1.000000.\n");
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return pixels(p, scale_text) == pixels(at_start, scale_text)
                   ? ""
                   : "the scale field does not show what it showed at start";
    }));
}

}  // namespace
}  // namespace viewer_x
