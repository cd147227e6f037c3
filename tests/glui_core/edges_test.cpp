// How subwindows share the edges of their parent and what they leave for
// drawing, as plain geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "edges.h"
#include "glui_testing/print.h"
#include "look.h"

namespace {

using GLUI_Internal::EdgeClaim;
using GLUI_Internal::Rect;

constexpr int B = GLUI_SUBWINDOW_BOTTOM;
constexpr int L = GLUI_SUBWINDOW_LEFT;
constexpr int T = GLUI_SUBWINDOW_TOP;
constexpr int R = GLUI_SUBWINDOW_RIGHT;
constexpr int kBar = GLUI_Internal::look::scroll_bar_width;

struct EdgeCase {
    const char *name;
    int width, height;
    std::vector<EdgeClaim> claims;
    std::vector<Rect> windows;  // expected, in the parent's top-left pixels
    Rect free;
};

bool overlaps(const Rect &a, const Rect &b)
{
    return !a.empty() && !b.empty() && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

const EdgeCase edge_cases[] = {
    {"bottom_then_left_bottom_spans_full_width", 512, 512, {{B, 150}, {L, 130}},
     {{0, 362, 512, 150}, {0, 0, 130, 362}}, {130, 0, 382, 362}},
    {"left_then_bottom_left_spans_full_height", 512, 512, {{L, 130}, {B, 150}},
     {{0, 0, 130, 512}, {130, 362, 382, 150}}, {130, 0, 382, 362}},
    {"all_four_edges_in_order", 400, 300, {{T, 20}, {B, 30}, {L, 40}, {R, 50}},
     {{0, 0, 400, 20}, {0, 270, 400, 30}, {0, 20, 40, 250}, {350, 20, 50, 250}},
     {40, 20, 310, 250}},
    {"right_then_top", 400, 300, {{R, 50}, {T, 20}}, {{350, 0, 50, 300}, {0, 0, 350, 20}},
     {0, 20, 350, 280}},
    {"two_on_one_edge_stack_outward_in", 300, 200, {{L, 50}, {L, 60}},
     {{0, 0, 50, 200}, {50, 0, 60, 200}}, {110, 0, 190, 200}},
    {"window_narrower_than_left_strip", 100, 300, {{B, 60}, {L, 130}},
     {{0, 240, 100, 60}, {0, 0, 130, 240}}, {100, 0, 0, 240}},
    {"window_lower_than_bottom_strip", 300, 50, {{B, 60}, {L, 130}},
     {{0, -10, 300, 60}, {0, 0, 130, 0}}, {130, 0, 170, 0}},
    {"one_pixel_window", 1, 1, {{B, 60}, {L, 130}}, {{0, -59, 1, 60}, {0, 0, 130, 0}},
     {1, 0, 0, 0}},
    {"empty_window", 0, 0, {{B, 60}, {L, 130}}, {{0, -60, 0, 60}, {0, 0, 130, 0}}, {0, 0, 0, 0}},
    {"zero_thickness_takes_nothing", 200, 100, {{B, 0}, {L, 0}},
     {{0, 100, 200, 0}, {0, 0, 0, 100}}, {0, 0, 200, 100}},
    {"negative_thickness_counts_as_zero", 200, 100, {{L, -5}, {T, -1}},
     {{0, 0, 0, 100}, {0, 0, 200, 0}}, {0, 0, 200, 100}},
    {"no_claims_leave_everything", 640, 480, {}, {}, {0, 0, 640, 480}},
    // A panel asked to be wider than X can make a window (set_w(100000), a
    // label of ten thousand characters) gets the widest window there is,
    // and is laid out for that, not for a size X would wrap to 16 bits.
    {"thicker_than_a_window_can_be", 512, 512, {{L, 100000}, {B, 70000}},
     {{0, 0, 32767, 512}, {512, 512 - 32767, 0, 32767}}, {512, 0, 0, 0}},

    // A content longer than its strip scrolls along it, and the strip is
    // thicker by the scroll bar, which sits beside the content rather than
    // over it; the drawing area gives the room up.
    {"left_longer_than_its_strip_is_wider_by_its_bar", 400, 300, {{L, 100, 301}},
     {{0, 0, 100 + kBar, 300}}, {100 + kBar, 0, 300 - kBar, 300}},
    {"left_exactly_as_long_as_its_strip_keeps_its_width", 400, 300, {{L, 100, 300}},
     {{0, 0, 100, 300}}, {100, 0, 300, 300}},
    {"right_longer_than_its_strip", 400, 300, {{R, 100, 500}},
     {{300 - kBar, 0, 100 + kBar, 300}}, {0, 0, 300 - kBar, 300}},
    {"top_wider_than_its_strip_is_higher_by_its_bar", 400, 300, {{T, 50, 401}},
     {{0, 0, 400, 50 + kBar}}, {0, 50 + kBar, 400, 250 - kBar}},
    {"bottom_wider_than_its_strip", 400, 300, {{B, 50, 900}},
     {{0, 250 - kBar, 400, 50 + kBar}}, {0, 0, 400, 250 - kBar}},
    // Round a corner: the room one bar takes shortens the strips of the
    // panels made after it, which may then need a bar of their own. The
    // later ones never change the earlier strips, so this settles in one
    // pass.
    {"left_bar_cuts_a_later_bottom_short", 400, 300, {{L, 100, 500}, {B, 50, 290}},
     {{0, 0, 100 + kBar, 300}, {100 + kBar, 250 - kBar, 300 - kBar, 50 + kBar}},
     {100 + kBar, 0, 300 - kBar, 250 - kBar}},
    {"bottom_bar_cuts_a_later_left_short", 400, 300, {{B, 50, 500}, {L, 100, 250}},
     {{0, 250 - kBar, 400, 50 + kBar}, {0, 0, 100 + kBar, 250 - kBar}},
     {100 + kBar, 0, 300 - kBar, 250 - kBar}},
    {"both_fit_without_their_bars", 400, 300, {{L, 100, 250}, {B, 50, 300}},
     {{0, 0, 100, 300}, {100, 250, 300, 50}}, {100, 0, 300, 250}},
    // A strip of no length shows nothing, so it needs no bar.
    {"no_height_left_takes_no_bar", 400, 0, {{L, 100, 500}}, {{0, 0, 100, 0}},
     {100, 0, 300, 0}},
    {"a_left_that_takes_the_whole_width_leaves_a_later_top_no_length", 100, 300,
     {{L, 100, 50}, {T, 40, 60}}, {{0, 0, 100, 300}, {100, 0, 0, 40}}, {100, 40, 0, 260}},
    {"with_its_bar_thicker_than_a_window_can_be", 512, 512, {{L, 32760, 1000}},
     {{0, 0, 32767, 512}}, {512, 0, 0, 512}},
    // A panel keeps to its edge and is cut at the other side, but never
    // lies over the panels made before it: it starts where they end and is
    // cut at its own edge.
    {"a_right_too_wide_for_what_the_left_left_starts_where_it_ends", 200, 300,
     {{L, 116}, {R, 104}}, {{0, 0, 116, 300}, {116, 0, 104, 300}}, {116, 0, 0, 300}},
    {"a_bottom_too_high_for_what_the_top_left_starts_where_it_ends", 300, 100,
     {{T, 60}, {B, 60}}, {{0, 0, 300, 60}, {0, 60, 300, 60}}, {0, 60, 300, 0}},
};

void PrintTo(const EdgeCase &c, std::ostream *os)
{
    *os << c.name;
}

class EdgeLayoutTable : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(EdgeLayoutTable, ClaimsAreServedInCreationOrder)
{
    const EdgeCase &c = GetParam();
    GLUI_Internal::EdgeLayout got = GLUI_Internal::layout_edges(c.width, c.height, c.claims);
    ASSERT_EQ(got.windows.size(), c.windows.size());
    for (size_t i = 0; i < c.windows.size(); ++i)
        EXPECT_EQ(got.windows[i], c.windows[i]) << "window " << i;
    EXPECT_EQ(got.free, c.free);

    // Whatever the sizes: the free area is never negative, stays inside the
    // window and no subwindow covers any of it.
    EXPECT_GE(got.free.w, 0);
    EXPECT_GE(got.free.h, 0);
    EXPECT_LE(got.free.x + got.free.w, std::max(0, c.width));
    EXPECT_LE(got.free.y + got.free.h, std::max(0, c.height));
    for (const Rect &w : got.windows)
        EXPECT_FALSE(overlaps(w, got.free));
    for (size_t i = 0; i < got.windows.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlaps(got.windows[i], got.windows[j])) << i << " over " << j;
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeLayoutTable, ::testing::ValuesIn(edge_cases),
                         [](const ::testing::TestParamInfo<EdgeCase> &i) {
                             return std::string(i.param.name);
                         });

// The drawing area in OpenGL window coordinates for the viewer's claims (a
// bottom strip 150 high created first, then a left strip 130 wide), over a
// range of window sizes.
struct ViewportCase {
    int width, height;
    Rect area;  // origin at the bottom left
};

const ViewportCase viewport_cases[] = {
    {512, 512, {130, 150, 382, 362}},  //
    {600, 500, {130, 150, 470, 350}},  //
    {1920, 200, {130, 150, 1790, 50}},  //
    {131, 151, {130, 150, 1, 1}},       // one pixel left over
    {130, 150, {130, 150, 0, 0}},       // exactly the strips
    {100, 400, {100, 150, 0, 250}},     // narrower than the left strip
    {400, 100, {130, 100, 270, 0}},     // lower than the bottom strip
    {1, 1, {1, 1, 0, 0}},
};

TEST(ViewportArea, FreeAreaInGlCoordinatesNeverNegative)
{
    const std::vector<EdgeClaim> claims = {{B, 150}, {L, 130}};
    for (const ViewportCase &c : viewport_cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        GLUI_Internal::EdgeLayout layout = GLUI_Internal::layout_edges(c.width, c.height, claims);
        Rect gl = GLUI_Internal::to_gl(layout.free, c.height);
        EXPECT_EQ(gl, c.area);
        EXPECT_GE(gl.x, 0);
        EXPECT_GE(gl.y, 0);
        EXPECT_LE(gl.x + gl.w, c.width);
        EXPECT_LE(gl.y + gl.h, c.height);
    }
}

TEST(ViewportArea, ToGlFlipsAboutTheWindowHeight)
{
    EXPECT_EQ(GLUI_Internal::to_gl(Rect{10, 20, 30, 40}, 100), (Rect{10, 40, 30, 40}));
    EXPECT_EQ(GLUI_Internal::to_gl(Rect{0, 0, 50, 100}, 100), (Rect{0, 0, 50, 100}));
    EXPECT_EQ(GLUI_Internal::to_gl(Rect{0, 90, 50, 10}, 100), (Rect{0, 0, 50, 10}));
}

// --- Where a pop-up list opens ------------------------------------------------

// The rows of place_popup's table (edges.h), for a window at `window` on a
// screen of `screen` size: the list stays on the part of the window that
// is on the screen. The box is in the window's pixels, and so is the list.
struct PopupCase {
    const char *name;
    GLUI_Internal::Size screen;
    Rect window;  // its inside, on the screen
    Rect box;
    GLUI_Internal::Size list;
    Rect want;
};

const PopupCase popup_cases[] = {
    {"below_the_box_when_it_fits", {1280, 1024}, {384, 256, 512, 512}, {10, 100, 120, 20},
     {120, 223}, {10, 120, 120, 223}},
    {"below_the_box_reaching_the_screens_last_row", {1280, 1024}, {384, 681, 512, 512},
     {10, 100, 120, 20}, {120, 223}, {10, 120, 120, 223}},
    {"above_when_the_screen_ends_below", {1280, 1024}, {384, 824, 512, 512}, {10, 150, 120, 20},
     {120, 100}, {10, 50, 120, 100}},
    {"over_the_box_when_neither_side_holds_it", {1280, 1024}, {384, 824, 512, 512},
     {10, 80, 120, 20}, {120, 150}, {10, 50, 120, 150}},
    {"shortened_to_the_screen_when_lower_than_the_list", {1280, 1024}, {384, 824, 512, 512},
     {10, 100, 120, 20}, {120, 223}, {10, 0, 120, 200}},
    {"shortened_to_the_window_when_lower_than_the_list", {1280, 1024}, {0, 0, 400, 120},
     {20, 90, 80, 20}, {80, 500}, {20, 0, 80, 120}},
    {"moved_left_at_the_screens_right_edge", {1280, 1024}, {1160, 256, 512, 512},
     {10, 100, 120, 20}, {120, 223}, {0, 120, 120, 223}},
    {"moved_left_at_the_windows_right_edge", {1280, 1024}, {0, 0, 100, 400}, {30, 10, 70, 20},
     {90, 50}, {10, 30, 90, 50}},
    {"kept_off_the_screens_left_edge", {1280, 1024}, {-50, 256, 512, 512}, {10, 100, 120, 20},
     {120, 223}, {50, 120, 120, 223}},
    {"as_narrow_as_the_screen_leaves", {1280, 1024}, {1200, 256, 512, 512}, {10, 100, 120, 20},
     {120, 223}, {0, 120, 80, 223}},
    {"box_above_the_screens_top_the_list_starts_there", {1280, 1024}, {384, -100, 512, 512},
     {10, 60, 120, 20}, {120, 223}, {10, 100, 120, 223}},
    {"box_partly_below_the_screens_bottom", {1280, 1024}, {384, 900, 512, 512},
     {10, 110, 120, 20}, {120, 100}, {10, 10, 120, 100}},
    {"window_off_the_screen_the_window_is_the_room", {1280, 1024}, {384, 2000, 512, 512},
     {10, 100, 120, 20}, {120, 223}, {10, 120, 120, 223}},
    {"a_small_screen", {640, 480}, {200, 300, 512, 512}, {10, 100, 120, 20}, {120, 223},
     {10, 0, 120, 180}},
};

void PrintTo(const PopupCase &c, std::ostream *os)
{
    *os << c.name;
}

class PopupPlacementTable : public ::testing::TestWithParam<PopupCase> {};

TEST_P(PopupPlacementTable, OnTheScreenBelowAboveOverOrShortened)
{
    const PopupCase &c = GetParam();
    const Rect room = GLUI_Internal::popup_room(c.window, c.screen);
    const Rect got = GLUI_Internal::place_popup(c.box, c.list, room);
    EXPECT_EQ(got, c.want) << "room " << ::testing::PrintToString(room);
    // Wherever it goes, it lies in the window, and on the screen if any of
    // the window is.
    EXPECT_GE(got.x, 0);
    EXPECT_GE(got.y, 0);
    EXPECT_LE(got.x + got.w, c.window.w);
    EXPECT_LE(got.y + got.h, c.window.h);
    const bool on_screen = c.window.x < c.screen.w && c.window.y < c.screen.h &&
                           c.window.x + c.window.w > 0 && c.window.y + c.window.h > 0;
    if (on_screen) {
        EXPECT_GE(c.window.x + got.x, 0);
        EXPECT_GE(c.window.y + got.y, 0);
        EXPECT_LE(c.window.x + got.x + got.w, c.screen.w);
        EXPECT_LE(c.window.y + got.y + got.h, c.screen.h);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, PopupPlacementTable, ::testing::ValuesIn(popup_cases),
                         [](const ::testing::TestParamInfo<PopupCase> &i) {
                             return std::string(i.param.name);
                         });

}  // namespace
