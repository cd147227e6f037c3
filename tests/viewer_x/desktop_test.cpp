// The viewer on the desktop a user runs it on: where its window lands,
// closing it as the desktop does, and the controls that a window manager's
// grabs and focus rules could upset. Run bare and (as wm.*) under openbox.
#include <X11/keysym.h>

#include <string>

#include "viewer_session.h"

namespace viewer_x {
namespace {

// ---------------------------------------------------------------- placement

TEST(ViewerE2EPlacement, WindowIsCentredAndItsFrameTakesTheRequestedPlace)
{
    struct Screen {
        int width, height;
        vtest::Point corner;  // the centred window's top-left corner
    };
    const Screen screens[] = {{1280, 1024, {384, 256}}, {1023, 767, {255, 127}}};
    for (const Screen &s : screens) {
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
        SCOPED_TRACE(size + " screen");
        Viewer viewer;
        ASSERT_TRUE(viewer.start(s.width, s.height));
        vtest::write_png(viewer.x->grab(viewer.x->root()),
                         vtest::artifact_path(std::string("screen-") + name_of(viewer.desktop) +
                                              "-" + size));

        const vtest::Geometry frame = viewer.frame_geometry();
        const vtest::Geometry client = viewer.x->geometry(viewer.window);
        EXPECT_EQ(client.width, 512);
        EXPECT_EQ(client.height, 512);
        // The window manager puts its frame where the program asked for
        // the window, and the window inside it, below the title bar.
        EXPECT_EQ(frame.x, s.corner.x);
        EXPECT_EQ(frame.y, s.corner.y);
        if (viewer.desktop == Desktop::bare) {
            EXPECT_EQ(viewer.x->top_level(viewer.window), viewer.window);
            continue;
        }
        const std::vector<long> extents =
            viewer.x->cardinal_property(viewer.window, "_NET_FRAME_EXTENTS");
        ASSERT_EQ(extents.size(), 4u) << "no _NET_FRAME_EXTENTS on the window";
        const long left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
        EXPECT_GT(top, left) << "no title bar above the window";
        EXPECT_EQ(client.x, frame.x + left);
        EXPECT_EQ(client.y, frame.y + top);
        EXPECT_EQ(frame.width, client.width + left + right);
        EXPECT_EQ(frame.height, client.height + top + bottom);
    }
}

// ---------------------------------------------------------------- closing

class ViewerE2EDesktop : public ViewerE2E {};

TEST_F(ViewerE2EDesktop, ClosingTheWindowEndsWithStatusZeroAndNoReport)
{
    const std::size_t from = viewer.logged;
    viewer.close_window();
    const std::optional<vtest::ExitStatus> status = viewer.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << viewer.program->describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 0) << status->describe();
    EXPECT_EQ(without_crossings(viewer.program->output().substr(from)), "");
    EXPECT_TRUE(vtest::wait_until([&] { return !viewer.x->exists(viewer.window); },
                                  vtest::patience))
        << "the window is still there";
}

// ---------------------------------------------------------------- the rollout

TEST_F(ViewerE2EDesktop, RolloutHeaderFoldsAndUnfoldsTheObjectTypes)
{
    const Control &types = viewer.layout.control("rollout", "Object Type");
    const std::vector<const Control *> buttons = viewer.layout.all("radiobutton");
    ASSERT_EQ(buttons.size(), 9u);
    const Control &teapot = *buttons[8];
    const Point header = centre(types.part("header"));
    // Everything below the header, as it is drawn with the rollout open.
    const Rect below = viewer.in_picture(
        types, {types.rect.x, types.part("header").y + types.part("header").height,
                types.rect.width,
                types.rect.y + types.rect.height - types.part("header").y -
                    types.part("header").height});
    const Rect teapot_mark = viewer.in_picture(teapot, mark_square(teapot));
    const Image open = viewer.x->grab(viewer.window);
    ASSERT_GT(dark_pixels(open, viewer.in_picture(teapot)), 0) << "no Teapot label to be seen";

    // Folded: the buttons are gone and take no clicks.
    EXPECT_EQ(viewer.log_of([&] { viewer.click(types, header); }), "");
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return dark_pixels(p, teapot_mark) == 0 && pixels(p, below) != pixels(open, below)
                   ? ""
                   : "the radio buttons are still shown";
    }));
    EXPECT_EQ(viewer.log_of([&] { viewer.click(teapot, centre(mark_square(teapot))); }), "");

    // Unfolded: as before, and the buttons work again.
    EXPECT_EQ(viewer.log_of([&] { viewer.click(types, header); }), "");
    EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
        return pixels(p, below) == pixels(open, below) ? ""
                                                       : "the rollout does not show what it did";
    }));
    EXPECT_EQ(viewer.log_of([&] { viewer.click(teapot, centre(mark_square(teapot))); }),
              "GLUI: Radio Button 8 selected.\n");
}

// ---------------------------------------------------------------- crossings

// Each time the pointer crosses the drawing area's edge, out to a panel or
// outside the window, or in from either, the log says so once; a pass
// through a panel from outside, clicks in a panel (the window manager
// grabs the pointer for each) and a press in a panel carried into the
// drawing area add nothing more. (The end marker is pressed in the
// drawing area, where the journey ends.)
TEST_F(ViewerE2EDesktop, EachCrossingOfTheDrawingAreaIsLoggedOnce)
{
    const Rect area = viewer.area();
    const int left = viewer.layout.control("button", "Quit").window;
    const int bottom = viewer.layout.control("spinner", "Scale").window;
    const vtest::Geometry frame = viewer.frame_geometry();
    auto to_area = [&](double fx) {
        viewer.x->move_to(viewer.window, area.x + static_cast<int>(fx * area.width),
                          area.y + area.height / 2);
    };
    auto to_panel = [&](int glut_id) {
        const Rect sub = viewer.layout.subwindow(glut_id).rect;
        const Point p = viewer.empty_spot(glut_id);
        viewer.x->move_to(viewer.window, sub.x + p.x, sub.y + p.y);
    };
    auto out_at = [&](int x) { viewer.x->move_to_root(x, frame.y + frame.height / 2); };
    to_area(0.5);
    ASSERT_TRUE(viewer.settle());

    const std::string log = viewer.output_of([&] {
        to_panel(left);
        for (int i = 0; i < 2; ++i) {
            viewer.x->click(1);
            ASSERT_TRUE(viewer.pointer_let_go());
        }
        to_area(0.5);
        to_panel(bottom);
        out_at(frame.x - 30);  // out of the window from a panel
        to_panel(left);        // in again, into a panel
        viewer.x->button_down(1);
        to_area(0.6);
        viewer.x->button_up(1);
        ASSERT_TRUE(viewer.pointer_let_go());
        out_at(frame.x + frame.width + 30);
        to_area(0.4);
    });
    const std::string entered = "GLUT: Mouse entered GLUT window...\n";
    const std::string gone = "GLUT: Mouse left GLUT window...\n";
    EXPECT_EQ(log, gone +              // into the left panel, two clicks there
                       entered + gone  // through the drawing area into the bottom panel
                       + entered       // out, into the left panel, pressed and carried in
                       + gone + entered)  // out of the window and in again
        << vtest::visible(log);
}

// ---------------------------------------------------------------- the colour list

// A press anywhere outside the open list closes it without choosing, even
// one outside the program's windows, on the desktop or on the window
// manager's title bar: the list holds the pointer while it is open. Then
// the grab is gone and the list works as before.
TEST_F(ViewerE2EDesktop, ColourListClosesOnOutsidePress)
{
    const Rect area = viewer.area();
    struct Place {
        const char *name;
        std::function<void()> move;
        bool needs_frame;
    };
    const vtest::Geometry frame = viewer.frame_geometry(),
                          client = viewer.x->geometry(viewer.window);
    const Place places[] = {
        {"the desktop beside the window",
         [&] { viewer.x->move_to_root(frame.x - 40, frame.y + frame.height / 2); }, false},
        {"the drawing area",
         [&] { viewer.x->move_to(viewer.window, centre(area).x, area.y + area.height / 4); },
         false},
        {"the title bar",
         [&] { viewer.x->move_to_root(frame.x + frame.width / 2, (frame.y + client.y) / 2); },
         true},
    };
    for (const Place &place : places) {
        if (place.needs_frame && viewer.desktop == Desktop::bare)
            continue;
        SCOPED_TRACE(place.name);
        std::string problem;
        std::optional<Window> popup;
        const std::string log = viewer.log_of([&] {
            popup = viewer.open_colour_list(problem);
            if (!popup)
                return;
            place.move();
            viewer.x->click(1);
            if (!vtest::wait_until([&] { return !viewer.x->viewable(*popup); }, vtest::patience))
                problem = "the list stayed open";
        });
        EXPECT_EQ(problem, "") << viewer.program->describe();
        EXPECT_EQ(log.find("GLUI: "), std::string::npos) << "a control reported: " << log;
        EXPECT_TRUE(viewer.x->pointer_free()) << "a pointer grab is left behind";
        EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
            return wire_square_problem(p, area, cube_outline(area), vtest::white);
        }));
        if (!popup || !problem.empty()) {
            // Close it the way that works already, for the next place.
            viewer.keys_at(viewer.layout.control("listbox", "Color"), {0, 0}, {XK_Escape});
        }
        ASSERT_TRUE(viewer.focus());
    }
    EXPECT_EQ(viewer.log_of([&] { EXPECT_TRUE(viewer.choose_colour(1)); }),
              "GLUI: Color List box item changed: Item 2 selected.\n");
}

}  // namespace
}  // namespace viewer_x
