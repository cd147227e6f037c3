// Resizing the window: the panels keep to their edges and the drawing area
// is what they leave.
#include <algorithm>

#include "viewer_session.h"

namespace viewer_x {
namespace {

TEST_F(ViewerE2E, PanelsKeepToTheirEdgesAndTheDrawingAreaFollows)
{
    const int bottom_height = viewer.layout.subwindows[0].rect.height;
    const int left_width = viewer.layout.subwindows[1].rect.width;
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{400, 300}, {700, 600}, {left_width - 50, 400}, {512, 512}};
    ASSERT_GT(sizes[2].width, 0);

    for (const Size &s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // The drawing area lies right of the left panel and above the bottom
        // one, inside the window, and is never of negative size.
        const int x = std::min(left_width, s.width);
        const int w = std::max(0, s.width - left_width), h = std::max(0, s.height - bottom_height);
        const std::string expected = reshape_lines(s.width, s.height, x, bottom_height, w, h);
        const std::size_t from = viewer.logged;
        viewer.x->resize(viewer.window, static_cast<unsigned>(s.width),
                         static_cast<unsigned>(s.height));
        ASSERT_TRUE(vtest::output_arrives(*viewer.program, expected, vtest::patience, from));
        const std::size_t end = viewer.program->output().find(expected, from) + expected.size();
        EXPECT_EQ(without_crossings(viewer.program->output().substr(from, end - from)), expected);
        viewer.logged = end;

        // The bottom panel spans the width at the bottom; the left one runs
        // from the top down to it, as wide as ever, even where the window is
        // narrower and cuts it off.
        struct Want {
            const char *which;
            Window window;
            Rect rect;
        };
        const Want wants[] = {
            {"bottom", viewer.bottom, {0, s.height - bottom_height, s.width, bottom_height}},
            {"left", viewer.left, {0, 0, left_width, s.height - bottom_height}},
        };
        for (const Want &want : wants) {
            Rect got;
            const bool placed = vtest::wait_until(
                [&] {
                    const vtest::Geometry g = viewer.subwindow_geometry(want.window);
                    got = {g.x, g.y, g.width, g.height};
                    return got.x == want.rect.x && got.y == want.rect.y &&
                           got.width == want.rect.width && got.height == want.rect.height;
                },
                vtest::patience);
            EXPECT_TRUE(placed) << "the " << want.which << " panel is at " << got << ", not "
                                << want.rect;
        }

        if (w > 0) {
            const Rect area = picture_area(left_width, bottom_height, w, h, s.height);
            EXPECT_TRUE(vtest::picture_becomes(*viewer.x, viewer.window, [&](const Image &p) {
                return wire_square_problem(p, area, cube_outline(area), vtest::white);
            }));
        }
    }
    EXPECT_TRUE(viewer.program->running());
}

}  // namespace
}  // namespace viewer_x
