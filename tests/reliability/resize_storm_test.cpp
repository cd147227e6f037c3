// The resize storm: the real viewer in its own X server, its window given
// random sizes from 1 x 1 to 3000 x 2000 one after another, as a window
// manager would. Each size must log its two reshape lines, with a drawing
// area that is never negative and is exactly what the two panels leave:
// right of the left panel, above the bottom panel, where the panels
// really are on the screen. At the end Escape must still end the viewer
// with exit status 1, and the whole log must pass the log grammar.
//
// Settings (environment):
//   VELLUMOR_RESIZE_COUNT  sizes to go through (default 1000)
//   VELLUMOR_RESIZE_SEED   the seed to replay; printed by every run
#include "storm_support.h"

#include <X11/keysym.h>

#include <iostream>
#include <random>
#include <sstream>
#include <utility>

namespace {

using storm::Millis;
using storm::Rect;

struct Size {
    int w;
    int h;
};

std::string describe(const Rect &r)
{
    std::ostringstream s;
    s << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
    return s.str();
}

TEST(ResizeStorm, EverySizeLogsADrawingAreaBesideThePanels)
{
    const long count = storm::env_number("VELLUMOR_RESIZE_COUNT", 1000);
    const std::uint64_t seed = storm::seed_from_env("VELLUMOR_RESIZE_SEED");
    const std::string replay = "VELLUMOR_RESIZE_SEED=" + std::to_string(seed) +
                               " VELLUMOR_RESIZE_COUNT=" + std::to_string(count);
    std::cout << "resize storm: " << count << " sizes, seed " << seed << " (replay with " << replay
              << ")" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("replay with " + replay);

    viewer_x::Viewer v;
    ASSERT_TRUE(v.start());
    const storm::Point origin = storm::origin_of(v);

    // The two panels, told apart by where they start: the bottom one lies
    // lower. Their thickness is what their content asks for, and their
    // scroll bar where their strip is too short for it.
    std::vector<Window> panels;
    for (Window w : v.x->children(v.window))
        if (v.x->viewable(w))
            panels.push_back(w);
    ASSERT_EQ(panels.size(), 2u) << "expected the two panel subwindows";
    auto place = [&](Window w) {
        const vtest::Geometry g = v.x->geometry(w);
        return Rect{g.x - origin.x, g.y - origin.y, g.width, g.height};
    };
    // The first reshape tells how thick they are; wait until the X server
    // has them there.
    int x0 = 0, y0 = 0, w0 = 0, h0 = 0;
    const std::string &start = v.program->output();
    const std::size_t first = start.find("Drawing Area: ");
    ASSERT_EQ(std::sscanf(start.c_str() + first, "Drawing Area: x: %d, y: %d, width: %d, height: %d",
                          &x0, &y0, &w0, &h0),
              4)
        << start;
    const int bottom_h = y0, left_w = x0;
    ASSERT_TRUE(vtest::wait_until(
        [&] {
            return (place(panels[0]).height == bottom_h && place(panels[1]).width == left_w) ||
                   (place(panels[1]).height == bottom_h && place(panels[0]).width == left_w);
        },
        vtest::patience))
        << "the panels never reached their first places";
    if (place(panels[0]).y < place(panels[1]).y)
        std::swap(panels[0], panels[1]);
    const Window bottom = panels[0], left = panels[1];
    std::cout << "resize storm: bottom panel " << bottom_h << " high, left panel " << left_w
              << " wide" << std::endl;

    const int bottom_fit = v.layout.shown_size(v.layout.subwindows.at(0).id).width;
    const int left_fit = v.layout.shown_size(v.layout.subwindows.at(1).id).height;
    // Random sizes, with the edge cases mixed in: the extremes and the
    // sizes around the panels' own.
    std::mt19937_64 rng(seed);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::vector<Size> edges = {
        {1, 1},           {3000, 2000},         {1, 2000},           {3000, 1},
        {left_w, 512},    {left_w - 1, 512},    {left_w + 1, 512},   {512, bottom_h},
        {512, bottom_h - 1}, {512, bottom_h + 1}, {left_w, bottom_h}, {left_w + 1, bottom_h + 1},
        {2, 2},           {512, 512},
        // Round where each panel's scroll bar comes and goes.
        {bottom_fit, 512}, {bottom_fit - 1, 512}, {512, bottom_h + left_fit},
        {512, bottom_h + left_fit - 1}};
    Size current{512, 512};
    std::vector<Size> sizes;
    while (static_cast<long>(sizes.size()) < count) {
        Size s = uniform(0, 9) == 0 ? edges[static_cast<std::size_t>(uniform(0, static_cast<int>(edges.size()) - 1))]
                                    : Size{uniform(1, 3000), uniform(1, 2000)};
        if (s.w == current.w && s.h == current.h)
            continue;  // no change, no reshape
        sizes.push_back(s);
        current = s;
    }

    std::size_t scanned = 0;
    int done = 0;
    for (const Size &s : sizes) {
        v.x->resize(v.window, static_cast<unsigned>(s.w), static_cast<unsigned>(s.h));
        const std::string want = "GLUT: Window Width: " + std::to_string(s.w) +
                                 ", Window Height: " + std::to_string(s.h) + ".\nDrawing Area: ";
        ASSERT_TRUE(vtest::output_arrives(*v.program, want, vtest::patience, scanned))
            << "size " << done << ": " << s.w << "x" << s.h;
        const std::size_t at = v.program->output().find(want, scanned);
        ASSERT_TRUE(v.program->wait_for_output(".\n", vtest::patience, at + want.size()));
        const std::size_t end = v.program->output().find(".\n", at + want.size());
        const std::string area_line = v.program->output().substr(at + want.size(), end - at - want.size());
        scanned = end + 2;
        int x = -1, y = -1, w = -1, h = -1;
        ASSERT_EQ(std::sscanf(area_line.c_str(), "x: %d, y: %d, width: %d, height: %d", &x, &y, &w, &h),
                  4)
            << area_line;
        ASSERT_TRUE(x >= 0 && y >= 0 && w >= 0 && h >= 0)
            << "size " << s.w << "x" << s.h << ": a negative drawing area: " << area_line;

        // The panels on their edges, as the X server has them once the
        // viewer has moved them: the bottom one across the whole width at
        // the bottom, the left one from the top down to it.
        // Each is thicker by its scroll bar where its strip is too short
        // for it.
        const viewer_x::PanelThickness t = viewer_x::panel_thickness(v.layout, s.w, s.h);
        Rect b, l;
        const bool placed = vtest::wait_until(
            [&] {
                b = place(bottom);
                l = place(left);
                return b.x == 0 && b.width == s.w && b.y + b.height == s.h &&
                       b.height == t.bottom_height && l.x == 0 && l.y == 0 &&
                       l.width == t.left_width &&
                       (l.height == s.h - std::min(t.bottom_height, s.h) ||
                        (l.height == 1 && s.h <= t.bottom_height));
            },
            vtest::patience, Millis{5});
        ASSERT_TRUE(placed) << "size " << s.w << "x" << s.h << ": the panels are at bottom "
                            << describe(b) << " and left " << describe(l);

        // What they leave, in OpenGL's window coordinates.
        const int free_left = std::min(s.w, l.x + l.width);
        const int free_bottom = std::max(0, std::min(s.h, b.y));  // pixels from the top
        EXPECT_EQ(x, free_left) << s.w << "x" << s.h << ": " << area_line;
        EXPECT_EQ(w, s.w - free_left) << s.w << "x" << s.h << ": " << area_line;
        EXPECT_EQ(h, free_bottom) << s.w << "x" << s.h << ": " << area_line;
        EXPECT_EQ(y, s.h - free_bottom) << s.w << "x" << s.h << ": " << area_line;
        if (::testing::Test::HasFailure())
            break;
        ++done;
        v.program->read_available();
    }
    std::cout << "resize storm: " << done << " sizes checked" << std::endl;

    // Back to the start and out by Escape in the drawing area.
    const bool back = current.w != 512 || current.h != 512;
    if (back) {
        v.x->resize(v.window, 512, 512);
        ASSERT_TRUE(vtest::output_arrives(
            *v.program, "GLUT: Window Width: 512, Window Height: 512.\n", vtest::patience, scanned));
    }
    ASSERT_TRUE(v.program->running()) << storm::summary(*v.program);
    v.x->move_to(v.window, 400, 200);
    v.x->key(XK_Escape);
    const std::optional<vtest::ExitStatus> status = v.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << "Escape did not end the viewer\n" << storm::summary(*v.program);
    EXPECT_TRUE(status->exited() && status->code() == 1) << status->describe();
    EXPECT_EQ(storm::sanitizer_report(v.program->errors()), "");

    // Every size in the log, in order, each once.
    const std::string &log = v.program->output();
    std::vector<std::pair<int, int>> logged;
    const ::testing::AssertionResult well_formed =
        storm::log_is_well_formed(log, [&](const vlog::Report &r) {
            if (r.kind == vlog::Kind::Reshape)
                logged.emplace_back(r.ints[0], r.ints[1]);
        });
    EXPECT_TRUE(well_formed) << "log saved to " << storm::save_artifact("resize-storm.log", log);
    std::vector<std::pair<int, int>> wanted{{512, 512}};
    for (const Size &s : sizes)
        wanted.emplace_back(s.w, s.h);
    if (back)
        wanted.emplace_back(512, 512);
    EXPECT_EQ(logged, wanted);
}

}  // namespace
