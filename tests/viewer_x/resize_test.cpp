// Resizing the window: the panels keep to their edges, the drawing area is
// what they leave, the frames keep to their content however wide the window
// is, and under a window manager no frame after a resize shows a panel where
// it used to be.
#include <algorithm>
#include <sstream>

#include "viewer_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace viewer_x {
namespace {

TEST_F(ViewerE2E, PanelsKeepToTheirEdgesAndTheDrawingAreaFollows)
{
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{400, 300},
                          {700, 600},
                          {viewer.layout.subwindows[1].rect.width - 50, 400},
                          {512, 512}};
    ASSERT_GT(sizes[2].width, 0);

    for (const Size &s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // Each panel is thicker by its scroll bar where its strip is too
        // short for it.
        const PanelThickness t = panel_thickness(viewer.layout, s.width, s.height);
        const int bottom_height = t.bottom_height, left_width = t.left_width;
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
        // from the top down to it, as wide as its content and its bar ask,
        // even where the window is narrower and cuts it off.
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

// ---------------------------------------------------------------- shared checks

// Where the three parts of a window of this size lie in its picture.
struct Parts {
    Rect area;    // the drawing area
    Rect bottom;  // the bottom panel
    Rect left;    // the left panel
};

Parts parts_of(int width, int height, int left_width, int bottom_height)
{
    const int top_part = std::max(0, height - bottom_height);
    return {{left_width, 0, std::max(0, width - left_width), top_part},
            {0, top_part, width, bottom_height},
            {0, 0, std::min(left_width, width), top_part}};
}

// "" once the picture shows the new size drawn: the cube in the middle of
// the drawing area and text in both panels.
std::string drawn_problem(const Image &picture, const Parts &parts)
{
    std::string problem = wire_square_problem(picture, parts.area, cube_outline(parts.area),
                                              vtest::white);
    if (!problem.empty())
        return problem;
    if (dark_pixels(picture, parts.left) == 0)
        return "the left panel shows no text";
    if (dark_pixels(picture, parts.bottom) == 0)
        return "the bottom panel shows no text";
    return "";
}

// Grabs with `grab` until a picture passes `drawn_problem` and the next one
// is the same; returns that picture, or fails the test and returns the last.
Image settled_picture(const std::function<Image()> &grab, const Parts &parts)
{
    Image last, before;
    std::string problem = "no picture";
    const bool settled = vtest::wait_until(
        [&] {
            before = last;
            last = grab();
            problem = drawn_problem(last, parts);
            if (!problem.empty())
                return false;
            if (before.width() != last.width() || before.height() != last.height() ||
                pixels(before, before.bounds()) != pixels(last, last.bounds())) {
                problem = "the picture is still changing";
                return false;
            }
            return true;
        },
        vtest::patience, vtest::Millis{50});
    if (!settled)
        ADD_FAILURE() << "the window never settled: " << problem << "\npicture saved to "
                      << vtest::save_failure_picture(last);
    return last;
}

// ---------------------------------------------------------------- a wide window

TEST_F(ViewerE2E, BottomFramesEndAtTheirContentInAWideWindow)
{
    // Across a wide screen the bottom panel shows just what it shows in the
    // default window: its frames end near their content, the spinner stays
    // beside the arcball, and the rest of the strip is bare.
    const Control &ball = viewer.layout.control("rotation", "Rotation");
    const Control &scale = viewer.layout.control("spinner", "Scale");
    const Rect bottom = viewer.layout.subwindows[0].rect;
    const int left_width = viewer.layout.subwindows[1].rect.width;
    // Room for the gap between two columns, or for a frame's padding and
    // the subwindow's margin, with some to spare.
    const int near = 16;
    EXPECT_LE(scale.rect.x - (ball.rect.x + ball.rect.width), near)
        << "the spinner is at " << scale.rect << ", far from the arcball at " << ball.rect;

    // Everything right of this is bare panel.
    const int content_end = scale.rect.x + scale.rect.width + near;
    ASSERT_LT(content_end, bottom.width);
    const Parts narrow_parts = parts_of(bottom.width, bottom.y + bottom.height, left_width,
                                        bottom.height);
    const Image narrow = settled_picture([&] { return viewer.x->grab(viewer.window); },
                                         narrow_parts);

    const int wide = 1280, height = bottom.y + bottom.height;
    XMoveResizeWindow(viewer.x->display(), viewer.window, 0, 0, wide, height);
    viewer.x->sync();
    const Parts wide_parts = parts_of(wide, height, left_width, bottom.height);
    ASSERT_TRUE(vtest::output_arrives(*viewer.program,
                                      reshape_lines(wide, height, left_width, bottom.height,
                                                    wide - left_width, height - bottom.height),
                                      vtest::patience, viewer.logged));
    const Image picture = settled_picture([&] { return viewer.x->grab(viewer.window); },
                                          wide_parts);

    const Rect kept{0, bottom.y, content_end, bottom.height};
    EXPECT_TRUE(pixels(picture, kept) == pixels(narrow, kept))
        << "the bottom panel's content moved\npictures saved to "
        << vtest::save_failure_picture(narrow) << " (512 wide) and "
        << vtest::save_failure_picture(picture) << " (1280 wide)";
    const Rect bare{content_end, bottom.y, wide - content_end, bottom.height};
    const std::vector<Rgb> beyond = pixels(picture, bare);
    const auto drawn = std::find_if(beyond.begin(), beyond.end(),
                                    [](Rgb c) { return c != panel_ground; });
    EXPECT_TRUE(drawn == beyond.end())
        << "the bottom panel is drawn on beyond its content, at ("
        << bare.x + (drawn - beyond.begin()) % bare.width << ", "
        << bare.y + (drawn - beyond.begin()) / bare.width << ")\npicture saved to "
        << vtest::save_failure_picture(picture);
}

// ---------------------------------------------------------------- under a window manager

// What the screen shows in `r` (in the root window's pixels), read from the
// root window in one request: the frame, the window and its panels as one
// picture at one moment.
Image grab_screen(vtest::XClient &x, Rect r)
{
    XWindowAttributes a;
    XGetWindowAttributes(x.display(), x.root(), &a);
    XImage *xi = XGetImage(x.display(), x.root(), r.x, r.y, static_cast<unsigned>(r.width),
                           static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
    if (!xi)
        throw std::runtime_error("cannot read the screen");
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !((mask >> shift) & 1u))
            ++shift;
        const unsigned long max = mask >> shift;
        return static_cast<std::uint8_t>(max ? ((pixel & mask) >> shift) * 255 / max : 0);
    };
    Image image(r.width, r.height);
    for (int y = 0; y < r.height; ++y)
        for (int px = 0; px < r.width; ++px) {
            const unsigned long pixel = XGetPixel(xi, px, y);
            image.set(px, y,
                      {channel(pixel, a.visual->red_mask), channel(pixel, a.visual->green_mask),
                       channel(pixel, a.visual->blue_mask)});
        }
    XDestroyImage(xi);
    return image;
}

// The part of `picture` in `r`.
Image cut(const Image &picture, Rect r)
{
    Image out(r.width, r.height);
    for (int y = 0; y < r.height; ++y)
        for (int px = 0; px < r.width; ++px)
            out.set(px, y, picture.at(r.x + px, r.y + y));
    return out;
}

// "" if a picture of the window taken right after a resize shows the new
// layout only: the drawing area holds nothing but the black scene and its
// white lines (a panel there is one left behind), and each panel shows what
// it shows once settled, or its bare ground where it has not drawn yet, or,
// until it draws again, what it showed before the resize, kept in place.
std::string ghost_problem(const Image &early, const Image &before, const Parts &old_parts,
                          const Image &settled, const Parts &parts)
{
    std::ostringstream problem;
    for (int y = parts.area.y; y < parts.area.y + parts.area.height; ++y)
        for (int px = parts.area.x; px < parts.area.x + parts.area.width; ++px) {
            const Rgb c = early.at(px, y);
            if (c != vtest::black && c != vtest::white) {
                problem << "the drawing area shows " << c << " at (" << px << ", " << y
                        << "): a panel left where it was";
                return problem.str();
            }
        }
    struct Panel {
        Rect now, was;
    };
    for (const Panel &panel : {Panel{parts.bottom, old_parts.bottom},
                               Panel{parts.left, old_parts.left}})
        for (int v = 0; v < panel.now.height; ++v)
            for (int u = 0; u < panel.now.width; ++u) {
                const Rgb c = early.at(panel.now.x + u, panel.now.y + v);
                if (c == panel_ground || c == settled.at(panel.now.x + u, panel.now.y + v))
                    continue;
                if (u < panel.was.width && v < panel.was.height &&
                    c == before.at(panel.was.x + u, panel.was.y + v))
                    continue;
                problem << "the panel at " << panel.now << " shows " << c << " at ("
                        << panel.now.x + u << ", " << panel.now.y + v << "), where it settles on "
                        << settled.at(panel.now.x + u, panel.now.y + v);
                return problem.str();
            }
    return "";
}

// The viewer under openbox, whatever the desktop of this run.
class ViewerUnderWindowManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        viewer.desktop = Desktop::openbox;
        ASSERT_TRUE(viewer.start(1600, 1200));
        x = viewer.x.get();
        window = viewer.window;
        bottom = viewer.bottom;
        left = viewer.left;
        bottom_height = x->geometry(bottom).height;
        left_width = x->geometry(left).width;
        frame = x->top_level(window);
        ASSERT_NE(frame, window) << "openbox put no frame around the window";
        // The pointer rests in the drawing area at every size, so that no
        // control shows it hovering.
        x->move_to(window, left_width + 20, 20);
    }

    // The window where it is now, frame and all, and its inside.
    struct Shot {
        Image whole;   // the frame
        Image client;  // the window itself
    };
    Shot shoot()
    {
        const vtest::Geometry f = x->geometry(frame), w = x->geometry(window);
        Shot shot;
        shot.whole = grab_screen(*x, {f.x, f.y, f.width, f.height});
        shot.client = cut(shot.whole, {w.x - f.x, w.y - f.y, w.width, w.height});
        return shot;
    }

    // The bottom panel's place in the window.
    Rect bottom_place()
    {
        const vtest::Geometry w = x->geometry(window), b = x->geometry(bottom);
        return {b.x - w.x, b.y - w.y, b.width, b.height};
    }

    Viewer viewer;
    vtest::XClient *x = nullptr;
    Window window = None, frame = None, bottom = None, left = None;
    int bottom_height = 0, left_width = 0;
};

TEST_F(ViewerUnderWindowManager, FirstFramesAfterAResizeShowTheNewLayoutOnly)
{
    struct Size {
        int width, height;
    };
    const vtest::Geometry start = x->geometry(window);
    Parts old_parts = parts_of(start.width, start.height, left_width, bottom_height);
    Image before = settled_picture([&] { return shoot().client; }, old_parts);

    // Larger, larger again, then smaller: growing uncovers where the bottom
    // panel was.
    for (const Size s : {Size{720, 620}, Size{960, 780}, Size{600, 480}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const Parts parts = parts_of(s.width, s.height, left_width, bottom_height);
        x->resize(window, static_cast<unsigned>(s.width), static_cast<unsigned>(s.height));

        // The program has answered the resize once its bottom panel is at
        // the new place; from then on every picture must show the new
        // layout. Take the first few as fast as the server gives them.
        Rect now;
        ASSERT_TRUE(vtest::wait_until(
            [&] {
                now = bottom_place();
                return now == parts.bottom;
            },
            vtest::patience, vtest::Millis{1}))
            << "the bottom panel is at " << now << ", not " << parts.bottom;
        std::vector<Shot> early;
        for (int i = 0; i < 8; ++i)
            early.push_back(shoot());

        const Image settled = settled_picture([&] { return shoot().client; }, parts);
        for (std::size_t i = 0; i < early.size(); ++i) {
            const std::string problem =
                ghost_problem(early[i].client, before, old_parts, settled, parts);
            EXPECT_EQ(problem, "") << "picture " << i << " after the bottom panel moved\n"
                                   << "picture saved to "
                                   << vtest::save_failure_picture(early[i].whole)
                                   << ", the settled one to "
                                   << vtest::save_failure_picture(settled);
            if (!problem.empty())
                break;
        }
        before = settled;
        old_parts = parts;
    }
    EXPECT_TRUE(viewer.program->running());
}

}  // namespace
}  // namespace viewer_x
