// The scroll-bar model (scroll_bar.h): its parts' geometry for every kind
// of content, which part a point hits, the thumb's drag, paging, arrows held
// down, and the offset's clamping.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "glui_testing/print.h"
#include "look.h"
#include "scroll_bar.h"

namespace {

using GLUI_Internal::Event;
using GLUI_Internal::Rect;
using GLUI_Internal::ScrollBar;
using Part = ScrollBar::Part;

// A vertical bar 15 wide and 215 high at (0, 0): arrows of 15 at both ends,
// a trough of 185 between them.
constexpr Rect kBar{0, 0, 15, 215};
constexpr int kTroughTop = 15, kTroughLength = 185;

ScrollBar bar(std::int64_t content, std::int64_t view, std::int64_t line = 10,
              std::int64_t offset = 0, Rect r = kBar)
{
    ScrollBar b;
    b.set_rect(r);
    b.set_lengths(content, view, line);
    b.set_offset(offset);
    return b;
}

// The thumb as (start, length) along the bar.
struct Span {
    int start, length;
    bool operator==(const Span &o) const { return start == o.start && length == o.length; }
};
void PrintTo(const Span &s, std::ostream *os)
{
    *os << "{" << s.start << ", " << s.length << "}";
}
Span thumb_of(const ScrollBar &b)
{
    const Rect t = b.thumb();
    return Span{t.y, t.h};
}

struct GeometryCase {
    const char *name;
    std::int64_t content, view, offset;
    Rect rect;
    bool needed;
    std::int64_t max_offset;
    Span thumb;
};

const GeometryCase geometry_cases[] = {
    // The view's share of the trough (185 * 100 / 1000 = 18.5, rounded).
    {"a tenth shown, at the top", 1000, 100, 0, kBar, true, 900, {kTroughTop, 19}},
    {"a tenth shown, at the end", 1000, 100, 900, kBar, true, 900, {kTroughTop + 166, 19}},
    {"a tenth shown, halfway", 1000, 100, 450, kBar, true, 900, {kTroughTop + 83, 19}},
    {"offset past the end is the end", 1000, 100, 5000, kBar, true, 900, {kTroughTop + 166, 19}},
    {"negative offset is the top", 1000, 100, -7, kBar, true, 900, {kTroughTop, 19}},
    {"half shown", 200, 100, 100, kBar, true, 100, {kTroughTop + 92, 93}},
    {"content equal to the view", 100, 100, 40, kBar, false, 0, {kTroughTop, kTroughLength}},
    {"content shorter than the view", 30, 100, 40, kBar, false, 0, {kTroughTop, kTroughLength}},
    {"no content", 0, 100, 40, kBar, false, 0, {kTroughTop, kTroughLength}},
    {"one more than the view", 101, 100, 1, kBar, true, 1, {kTroughTop + 2, 183}},
    // The thumb never gets shorter than it can be grabbed.
    {"huge content, at the top", 1'000'000'000'000, 100, 0, kBar, true, 999'999'999'900,
     {kTroughTop, GLUI_Internal::look::scroll_thumb_min}},
    {"huge content, at the end", 1'000'000'000'000, 100, 999'999'999'900, kBar, true,
     999'999'999'900, {kTroughTop + kTroughLength - GLUI_Internal::look::scroll_thumb_min,
                       GLUI_Internal::look::scroll_thumb_min}},
    // A bar shorter than its two arrows: half each, no trough, no thumb.
    {"a bar too short for a trough", 1000, 100, 0, Rect{0, 0, 15, 20}, true, 900, {0, 0}},
    {"a trough shorter than the least thumb", 1000, 10, 0, Rect{0, 0, 15, 36}, true, 990,
     {kTroughTop, 6}},
};

void PrintTo(const GeometryCase &c, std::ostream *os)
{
    *os << c.name;
}

class Geometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, ArrowsTroughAndThumb)
{
    const GeometryCase &c = GetParam();
    const ScrollBar b = bar(c.content, c.view, 10, c.offset, c.rect);
    EXPECT_EQ(b.needed(), c.needed);
    EXPECT_EQ(b.max_offset(), c.max_offset);
    EXPECT_EQ(b.offset(), std::clamp<std::int64_t>(c.offset, 0, c.max_offset));
    EXPECT_EQ(thumb_of(b), c.thumb);
    // The arrows and the trough tile the bar, whatever the content.
    const Rect up = b.back_arrow(), down = b.forward_arrow(), trough = b.trough();
    const int arrow = std::min(c.rect.w, c.rect.h / 2);
    EXPECT_EQ(up, (Rect{c.rect.x, c.rect.y, c.rect.w, arrow}));
    EXPECT_EQ(down, (Rect{c.rect.x, c.rect.y + c.rect.h - arrow, c.rect.w, arrow}));
    EXPECT_EQ(trough.h, c.rect.h - 2 * arrow);
    // The thumb lies in the trough.
    if (c.thumb.length > 0) {
        EXPECT_GE(b.thumb().y, trough.y);
        EXPECT_LE(b.thumb().y + b.thumb().h, trough.y + trough.h);
    }
}

INSTANTIATE_TEST_SUITE_P(ScrollBar, Geometry, ::testing::ValuesIn(geometry_cases),
                         [](const ::testing::TestParamInfo<GeometryCase> &p) {
                             std::string n = p.param.name;
                             for (char &ch : n)
                                 if (!isalnum((unsigned char)ch))
                                     ch = '_';
                             return n;
                         });

// Every pixel of the bar belongs to exactly the part drawn there; nothing
// outside it belongs to any.
TEST(ScrollBarParts, EachPointHitsThePartDrawnThere)
{
    const ScrollBar b = bar(1000, 100, 10, 450);  // the thumb at 98 .. 116
    ASSERT_EQ(thumb_of(b), (Span{98, 19}));
    const struct {
        int x, y;
        Part part;
    } cases[] = {
        {7, 0, Part::BackArrow},       {7, 14, Part::BackArrow},
        {7, 15, Part::BackTrough},     {7, 97, Part::BackTrough},
        {7, 98, Part::Thumb},          {0, 116, Part::Thumb},
        {14, 117, Part::ForwardTrough}, {7, 199, Part::ForwardTrough},
        {7, 200, Part::ForwardArrow},  {7, 214, Part::ForwardArrow},
        {7, 215, Part::None},          {7, -1, Part::None},
        {15, 100, Part::None},         {-1, 100, Part::None},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(b.part_at(c.x, c.y), c.part);
        if (c.part != Part::None) {
            EXPECT_TRUE(b.part_rect(c.part).contains(c.x, c.y));
        }
    }
    // At the ends the trough has only one side.
    EXPECT_EQ(bar(1000, 100, 10, 0).part_at(7, 15), Part::Thumb);
    EXPECT_TRUE(bar(1000, 100, 10, 0).part_rect(Part::BackTrough).empty());
    EXPECT_EQ(bar(1000, 100, 10, 900).part_at(7, 199), Part::Thumb);
    EXPECT_TRUE(bar(1000, 100, 10, 900).part_rect(Part::ForwardTrough).empty());
}

TEST(ScrollBarParts, AHorizontalBarLiesAlongX)
{
    ScrollBar b(ScrollBar::Axis::Horizontal);
    b.set_rect(Rect{10, 50, 215, 15});
    b.set_lengths(1000, 100, 10);
    b.set_offset(900);
    EXPECT_EQ(b.back_arrow(), (Rect{10, 50, 15, 15}));
    EXPECT_EQ(b.forward_arrow(), (Rect{210, 50, 15, 15}));
    EXPECT_EQ(b.thumb(), (Rect{10 + 15 + 166, 50, 19, 15}));
    EXPECT_EQ(b.part_at(12, 57), Part::BackArrow);
    EXPECT_EQ(b.part_at(100, 57), Part::BackTrough);
    EXPECT_EQ(b.part_at(100, 65), Part::None);
}

// Dragging the thumb: it stays under the point grabbed, pixel for pixel
// (when there are at least as many offsets as pixels to move it over), and
// either end of its travel is the first or the last offset exactly.
TEST(ScrollBarDrag, TheThumbHoldsTheGrabPointAndEndsExactly)
{
    for (std::int64_t content : {std::int64_t{1000}, std::int64_t{4567}, std::int64_t{1'000'000},
                                 std::int64_t{1'000'000'000'000}}) {
        SCOPED_TRACE(content);
        ScrollBar b = bar(content, 100);
        const int grab = 5, top = b.thumb().y;
        ASSERT_TRUE(b.handle(Event::press(7, top + grab), 0));
        EXPECT_TRUE(b.held());
        EXPECT_TRUE(b.shows_pressed(Part::Thumb));
        const int free = kTroughLength - b.thumb().h;
        for (int s = 0; s <= free; ++s) {
            b.handle(Event::motion(3, kTroughTop + s + grab), 0);
            ASSERT_EQ(b.thumb().y, kTroughTop + s) << "moved " << s;
        }
        EXPECT_EQ(b.offset(), b.max_offset());
        b.handle(Event::motion(7, 5000), 0);
        EXPECT_EQ(b.offset(), b.max_offset());
        b.handle(Event::motion(7, -5000), 0);
        EXPECT_EQ(b.offset(), 0);
        b.handle(Event::motion(7, kTroughTop + free / 2 + grab), 0);
        const std::int64_t halfway = b.offset();
        EXPECT_TRUE(b.handle(Event::release(40, 40), 0));
        EXPECT_FALSE(b.held());
        // Motion after the release moves nothing.
        EXPECT_FALSE(b.handle(Event::motion(7, 0), 0));
        EXPECT_EQ(b.offset(), halfway);
    }
}

// Fewer offsets than pixels: the thumb moves in steps, never more than half
// a step from the pointer, and still ends exactly.
TEST(ScrollBarDrag, FewOffsetsStepTheThumbNearThePointer)
{
    ScrollBar b = bar(110, 100);  // offsets 0 .. 10
    const int free = kTroughLength - b.thumb().h;
    ASSERT_GT(free, 10);
    ASSERT_TRUE(b.handle(Event::press(7, kTroughTop), 0));
    for (int s = 0; s <= free; ++s) {
        b.handle(Event::motion(7, kTroughTop + s), 0);
        EXPECT_LE(std::abs(b.thumb().y - (kTroughTop + s)), (free / 10 + 1) / 2 + 1) << s;
    }
    EXPECT_EQ(b.offset(), 10);
}

TEST(ScrollBarDrag, ACancelEndsItWhereItIs)
{
    ScrollBar b = bar(1000, 100);
    b.handle(Event::press(7, 20), 0);
    b.handle(Event::motion(7, 60), 0);
    const std::int64_t at = b.offset();
    EXPECT_GT(at, 0);
    EXPECT_TRUE(b.handle(Event::cancel(), 0));
    EXPECT_FALSE(b.held());
    EXPECT_EQ(b.offset(), at);
}

// Arrows step a line, the trough a page (a view less a line, never less
// than a line), and neither goes past an end.
TEST(ScrollBarSteps, ArrowsStepALineTheTroughAPage)
{
    const struct {
        const char *name;
        std::int64_t content, view, line, offset;
        int y;  // the press
        std::int64_t after;
    } cases[] = {
        {"down arrow", 1000, 100, 10, 0, 207, 10},
        {"up arrow", 1000, 100, 10, 50, 3, 40},
        {"up arrow at the top", 1000, 100, 10, 0, 3, 0},
        {"down arrow near the end", 1000, 100, 10, 895, 207, 900},
        {"trough below the thumb", 1000, 100, 10, 0, 150, 90},
        {"trough above the thumb", 1000, 100, 10, 900, 20, 810},
        {"trough below, near the end", 1000, 100, 10, 850, 199, 900},
        {"a page of rows: the view less one", 150, 10, 1, 0, 199, 9},
        {"a view shorter than a line pages a line", 1000, 5, 10, 0, 150, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBar b = bar(c.content, c.view, c.line, c.offset);
        EXPECT_TRUE(b.handle(Event::press(7, c.y), 0));
        EXPECT_EQ(b.offset(), c.after);
        EXPECT_TRUE(b.handle(Event::release(7, c.y), 0));
        EXPECT_EQ(b.offset(), c.after) << "the release moves nothing";
    }
}

// Held, an arrow repeats on the spinner's timing (RepeatBehavior), and
// pauses while the pointer is off it.
TEST(ScrollBarSteps, AHeldArrowRepeatsAsASpinnerArrowDoes)
{
    using R = GLUI_Internal::RepeatBehavior;
    const double e = 1e-6;  // just past each moment, clear of rounding
    ScrollBar b = bar(1000, 100, 10);
    b.handle(Event::press(7, 207), 10.0);
    EXPECT_EQ(b.offset(), 10);
    EXPECT_TRUE(b.shows_pressed(Part::ForwardArrow));
    EXPECT_FALSE(b.idle(10.0 + R::delay / 2));
    EXPECT_TRUE(b.idle(10.0 + R::delay + e));
    EXPECT_EQ(b.offset(), 20);
    EXPECT_FALSE(b.idle(10.0 + R::delay + R::interval / 2));
    EXPECT_TRUE(b.idle(10.0 + R::delay + R::interval + 2 * e));
    EXPECT_EQ(b.offset(), 30);
    b.handle(Event::motion(7, 100), 11.0);  // off the arrow
    EXPECT_FALSE(b.shows_pressed(Part::ForwardArrow));
    EXPECT_FALSE(b.idle(12.0));
    b.handle(Event::motion(7, 210), 12.0);  // back on it
    EXPECT_FALSE(b.idle(12.0 + R::interval / 2));
    EXPECT_TRUE(b.idle(12.0 + R::interval + e));
    EXPECT_EQ(b.offset(), 40);
    b.handle(Event::release(7, 210), 13.0);
    EXPECT_FALSE(b.idle(14.0));
    EXPECT_EQ(b.offset(), 40);
}

// Held in the trough, it pages until the thumb reaches the pointer.
TEST(ScrollBarSteps, AHeldTroughPagesUntilTheThumbReachesThePointer)
{
    ScrollBar b = bar(10000, 100, 10);
    const int y = 120;  // about halfway down the trough
    b.handle(Event::press(7, y), 0.0);
    double t = 0.0;
    for (int i = 0; i < 200; ++i)
        b.idle(t += 0.05);
    EXPECT_EQ(b.part_at(7, y), Part::Thumb) << "thumb at " << b.thumb().y;
    const std::int64_t stopped = b.offset();
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, b.max_offset());
    EXPECT_FALSE(b.idle(t + 1.0));
    EXPECT_EQ(b.offset(), stopped);
}

TEST(ScrollBarInput, OtherButtonsKeysAndPressesElsewhere)
{
    ScrollBar b = bar(1000, 100, 10, 450);
    // Another button on the bar is the bar's, and does nothing.
    EXPECT_TRUE(b.handle(Event::press(7, 207, GLUT_RIGHT_BUTTON), 0));
    EXPECT_FALSE(b.held());
    EXPECT_EQ(b.offset(), 450);
    // A press outside, keys, a release with nothing held: not the bar's.
    EXPECT_FALSE(b.handle(Event::press(30, 100), 0));
    EXPECT_FALSE(b.handle(Event::key_press('a'), 0));
    EXPECT_FALSE(b.handle(Event::release(7, 100), 0));
    // During a hold another button's press and release change nothing.
    b.handle(Event::press(7, 100), 0);  // the thumb
    EXPECT_TRUE(b.handle(Event::press(7, 100, GLUT_MIDDLE_BUTTON), 0));
    EXPECT_TRUE(b.handle(Event::release(7, 100, GLUT_MIDDLE_BUTTON), 0));
    EXPECT_TRUE(b.held());
    // Content that fits: a press on the bar moves nothing.
    ScrollBar fits = bar(50, 100);
    EXPECT_TRUE(fits.handle(Event::press(7, 207), 0));
    EXPECT_TRUE(fits.handle(Event::press(7, 100), 0));
    EXPECT_EQ(fits.offset(), 0);
}

TEST(ScrollBarOffset, ClampedToTheRangeAsTheLengthsChange)
{
    ScrollBar b = bar(1000, 100, 10, 900);
    EXPECT_FALSE(b.set_offset(900)) << "no change";
    EXPECT_TRUE(b.set_offset(-1));
    EXPECT_EQ(b.offset(), 0);
    b.set_offset(900);
    b.set_lengths(500, 100, 10);  // the content shrank
    EXPECT_EQ(b.offset(), 400);
    b.set_lengths(500, 300, 10);  // the view grew
    EXPECT_EQ(b.offset(), 200);
    b.set_lengths(500, 600, 10);  // it fits now
    EXPECT_EQ(b.offset(), 0);
    b.set_lengths(2000, 100, 10);  // longer again: it stays at the top
    EXPECT_EQ(b.offset(), 0);
    b.set_lengths(1000, -5, 0);
    EXPECT_EQ(b.view(), 0);
    EXPECT_EQ(b.line(), 1);
    EXPECT_EQ(b.max_offset(), 1000);
}

}  // namespace

namespace {

// A bar whose owner keeps the value: arrows and the trough move nothing and
// are counted, held ones at each repeat; the thumb still drags the offset.
TEST(ScrollBarOwnerSteps, ArrowsAndTroughAreCountedForTheOwner)
{
    ScrollBar b = bar(1000, 100, 10, 500);
    b.set_owner_steps(true);
    const double t0 = 10.0;
    auto click = [&](int y) {
        b.handle(Event::press(7, y), t0);
        b.handle(Event::release(7, y), t0);
    };
    click(5);                                // back arrow
    click(kTroughTop + kTroughLength + 5);   // forward arrow
    click(kTroughTop + kTroughLength + 5);
    click(kTroughTop + 2);                   // the trough before the thumb
    EXPECT_EQ(b.offset(), 500) << "nothing moved by itself";
    ScrollBar::Steps s = b.take_steps();
    EXPECT_EQ(s.lines, 1);
    EXPECT_EQ(s.pages, -1);
    s = b.take_steps();
    EXPECT_EQ(s.lines, 0) << "taken once";
    // Held: each repeat counts, also at an end (a wrapping owner needs it).
    b.set_offset(900);
    b.handle(Event::press(7, kTroughTop + kTroughLength + 5), t0);
    EXPECT_TRUE(b.idle(t0 + 0.41));
    EXPECT_TRUE(b.idle(t0 + 0.47));
    b.handle(Event::release(7, kTroughTop + kTroughLength + 5), t0 + 0.5);
    EXPECT_EQ(b.take_steps().lines, 3);
    // The thumb drags the offset as ever.
    const Rect t = b.thumb();
    b.handle(Event::press(7, t.y + 2), t0);
    b.handle(Event::motion(7, -500), t0);
    EXPECT_EQ(b.offset(), 0);
    b.handle(Event::release(7, -500), t0);
    EXPECT_EQ(b.take_steps().lines, 0);
}

// An owner's hold through feed_bar and drop_bar_hold: each step traced as
// 'm' when the offset moved, '.' when not, then '+' or '-' when the idle
// calls were asked for or given up.
TEST(ScrollBarHold, IdleCallsAreAskedOnceAHoldAndGivenUpAtItsEnd)
{
    struct Step {
        bool drop;  // drop_bar_hold instead of feeding `e`
        Event e;
    };
    auto feed = [](Event e) { return Step{false, e}; };
    const Step drop{true, Event{}};
    struct Case {
        const char *name;
        std::vector<Step> steps;
        const char *trace;
        bool held;
    };
    const Case cases[] = {
        {"an arrow pressed, moved over, released",
         {feed(Event::press(7, 207)), feed(Event::motion(7, 100)), feed(Event::motion(7, 210)),
          feed(Event::release(7, 210))},
         "m+ . . .-", false},
        {"the thumb dragged, another button meanwhile, a cancel",
         {feed(Event::press(7, 100)), feed(Event::motion(7, 150)),
          feed(Event::press(7, 150, GLUT_MIDDLE_BUTTON)),
          feed(Event::release(7, 150, GLUT_MIDDLE_BUTTON)), feed(Event::cancel())},
         ".+ m . . .-", false},
        {"the trough held, then dropped with no release",
         {feed(Event::press(7, 150)), drop, feed(Event::release(7, 150))}, "m+ .- .", false},
        {"dropped twice: given up once", {feed(Event::press(7, 20)), drop, drop}, "m+ .- .",
         false},
        {"still held", {feed(Event::press(7, 207)), feed(Event::motion(7, 208))}, "m+ .", true},
        {"a press off the bar", {feed(Event::press(30, 100))}, ".", false},
        {"another button on it", {feed(Event::press(7, 207, GLUT_RIGHT_BUTTON))}, ".", false},
        {"dropped with nothing held", {drop}, ".", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBar b = bar(1000, 100, 10, 450);
        bool held = false;
        std::string trace, wishes;
        const std::function<void(bool)> wish = [&wishes](bool on) { wishes += on ? '+' : '-'; };
        for (const Step &st : c.steps) {
            bool moved = false;
            wishes.clear();
            if (st.drop) {
                GLUI_Internal::drop_bar_hold(b, &held, wish);
            } else {
                const std::int64_t before = b.offset();
                moved = GLUI_Internal::feed_bar(b, &held, st.e, 0.0, wish);
                EXPECT_EQ(moved, b.offset() != before);
            }
            EXPECT_EQ(held, b.held());
            trace += (trace.empty() ? "" : " ") + std::string(moved ? "m" : ".") + wishes;
        }
        EXPECT_EQ(trace, c.trace);
        EXPECT_EQ(held, c.held);
    }
}

}  // namespace
