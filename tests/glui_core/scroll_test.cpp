// A panel window smaller than its content scrolls it: the bars it shows,
// the wheel, the bars' drag, the focus brought into view by Tab, and clicks
// that land on the control drawn under the pointer once scrolled.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "glui_testing/panel_test.h"
#include "glui_testing/print.h"
#include "look.h"
#include "master.h"
#include "scroll_bar.h"

namespace {

using GLUI_Internal::Event;
using GLUI_Internal::Rect;
using GLUI_Internal::ScrollBar;
using GLUI_Internal::Size;
using namespace glui_testing;

constexpr int kBoxes = 500;
constexpr int kBar = GLUI_Internal::look::scroll_bar_width;

bool inside(const Rect &inner, const Rect &outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// 500 check boxes, ids 0 .. 499, in a window as wide as they and their
// bar ask and 300 pixels high.
class ScrollTest : public PanelTest {
public:
    ScrollTest() : checked(kBoxes, 0)
    {
        for (int i = 0; i < kBoxes; ++i)
            boxes.push_back(ui.add_checkbox(("Box " + std::to_string(i)).c_str(), &checked[i], i,
                                            Callbacks::record));
        content = ui.content_size();
        ui.set_size(content.w + kBar, 300);
        ui.ensure_layout();
        host.calls.clear();
    }
    const ScrollBar &vbar()
    {
        const ScrollBar *b = ui.scroll_bar(true);
        EXPECT_NE(b, nullptr);
        return *b;
    }
    std::int64_t offset() { return ui.scroll_bar(true) ? ui.scroll_bar(true)->offset() : 0; }
    void wheel(int button, int x = 20, int y = 100, GLUI_Internal::Modifiers m = {})
    {
        send(Event::press(x, y, button, m));
        send(Event::release(x, y, button));
    }
    // Drags the vertical bar's thumb by `dy` pixels.
    void drag_thumb(int dy)
    {
        const Rect t = vbar().thumb();
        press(center_x(t), t.y + 2);
        send(Event::motion(center_x(t), t.y + 2 + dy));
        release(center_x(t), t.y + 2 + dy);
    }
    // The controls drawn over a point: those whose rectangles hold it.
    GLUI_Control *drawn_at(int x, int y)
    {
        for (GLUI_Checkbox *c : boxes)
            if (c->get_rect().contains(x, y))
                return c;
        return nullptr;
    }

    std::vector<int> checked;
    std::vector<GLUI_Checkbox *> boxes;
    Size content;
};

// Which bars a window shows for its content, and the view they leave.
TEST(PanelScrollBars, ShownOnlyWhereTheContentDoesNotFit)
{
    FakeHost host;
    FixedMetrics metrics;
    GLUI ui(host, metrics, kPanelWindow);
    for (int i = 0; i < 40; ++i)
        ui.add_checkbox("A check box");
    const Size c = ui.content_size();
    const struct {
        const char *name;
        Size window;
        bool vertical, horizontal;
    } cases[] = {
        {"exactly the content", c, false, false},
        {"larger", Size{c.w + 50, c.h + 50}, false, false},
        {"lower", Size{c.w + kBar, c.h - 1}, true, false},
        {"lower, no room for the bar", Size{c.w, c.h - 1}, true, true},
        {"narrower", Size{c.w - 1, c.h + kBar}, false, true},
        {"narrower, no room for the bar", Size{c.w - 1, c.h}, true, true},
        {"both", Size{c.w / 2, c.h / 2}, true, true},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        ui.set_size(k.window.w, k.window.h);
        const ScrollBar *v = ui.scroll_bar(true), *h = ui.scroll_bar(false);
        EXPECT_EQ(v != nullptr, k.vertical);
        EXPECT_EQ(h != nullptr, k.horizontal);
        const Rect view{0, 0, k.window.w - (k.vertical ? kBar : 0),
                        k.window.h - (k.horizontal ? kBar : 0)};
        EXPECT_EQ(ui.view_rect(), view);
        if (v) {
            EXPECT_EQ(v->rect(), (Rect{view.w, 0, kBar, view.h}));
        }
        if (h) {
            EXPECT_EQ(h->rect(), (Rect{0, view.h, view.w, kBar}));
        }
    }
}

TEST_F(ScrollTest, TheWheelScrollsThreeLinesAClickMovingNoFocusAndClickingNothing)
{
    click(boxes[1]);
    ASSERT_EQ(ui.focus(), boxes[1]);
    host.calls.clear();
    const std::int64_t line = vbar().line();
    EXPECT_EQ(line, metrics.line_height() + GLUI_Internal::look::gap);
    wheel(3);  // up at the top: nothing
    EXPECT_EQ(offset(), 0);
    const Rect before = boxes[10]->get_rect();
    wheel(4, center_x(before), center_y(before));
    wheel(4, center_x(before), center_y(before));
    EXPECT_EQ(offset(), 6 * line);
    // The controls moved up by as much, and nothing else happened.
    EXPECT_EQ(boxes[10]->get_rect().y, before.y - 6 * line);
    EXPECT_EQ(ui.focus(), boxes[1]);
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(std::count(checked.begin(), checked.end(), 1), 1);
    wheel(3);
    EXPECT_EQ(offset(), 3 * line);
    // Shift+wheel and the tilt go sideways: there is no horizontal bar.
    wheel(4, 20, 100, GLUI_Internal::Modifiers{true, false, false});
    wheel(6);
    EXPECT_EQ(offset(), 3 * line);
    for (int i = 0; i < 10000; ++i)
        wheel(4);
    EXPECT_EQ(offset(), vbar().max_offset());
    EXPECT_EQ(vbar().max_offset(), content.h - 300);
}

// Dragged to its end, the bar shows the last control at the bottom of the
// view; a click there ticks it and calls back, and every point of the view
// hits the control drawn there.
TEST_F(ScrollTest, DraggingTheBarToItsEndReachesTheLastControl)
{
    EXPECT_FALSE(inside(boxes.back()->get_rect(), ui.view_rect()));
    drag_thumb(10000);
    EXPECT_EQ(offset(), vbar().max_offset());
    const Rect last = boxes.back()->get_rect();
    EXPECT_TRUE(inside(last, ui.view_rect())) << ::testing::PrintToString(last);
    EXPECT_EQ(last.y + last.h + GLUI_Internal::look::margin, 300);
    EXPECT_EQ(ui.focus(), nullptr) << "the bar takes no focus";
    click(boxes.back());
    EXPECT_EQ(checked[kBoxes - 1], 1);
    ASSERT_EQ(host.count(Call::Callback), 1);
    EXPECT_EQ(ui.focus(), boxes.back());

    // Hit-testing and drawing agree, pixel row by pixel row, at several
    // offsets.
    for (std::int64_t at : {std::int64_t{0}, std::int64_t{7}, vbar().max_offset() / 3,
                            vbar().max_offset()}) {
        ui.scroll_to(0, static_cast<int>(at));
        const int x = center_x(boxes[0]->get_rect());
        for (int y = 0; y < 300; ++y) {
            GLUI_Control *hit = ui.hit(x, y);
            GLUI_Control *drawn = drawn_at(x, y);
            if (drawn)
                EXPECT_EQ(hit, drawn) << "offset " << at << ", y " << y;
            else
                EXPECT_TRUE(hit == nullptr || hit == ui.get_main_panel()) << y;
        }
    }
    // The bar is no control's, even where a control lies under it.
    const Rect bar = vbar().rect();
    EXPECT_EQ(ui.hit(bar.x + 1, 150), nullptr);
}

// Dragging follows the pointer: a drag back to where it started is the
// offset it started at.
TEST_F(ScrollTest, ADragBackToItsStartGivesTheStartAgain)
{
    ui.scroll_to(0, 1234);
    const std::int64_t start = offset();
    const Rect t = vbar().thumb();
    press(center_x(t), t.y + 3);
    for (int dy : {5, 40, -80, 200, 0})
        send(Event::motion(center_x(t), t.y + 3 + dy));
    release(center_x(t), t.y + 3);
    EXPECT_EQ(offset(), start);
}

// The window moved under a still pointer (its parent resized, the window
// manager) during a drag of the thumb: the pointer's window coordinates
// change, its place on the screen does not, and neither does the offset.
TEST_F(ScrollTest, AThumbDragFollowsThePointerOnTheScreenNotInTheWindow)
{
    ui.scroll_to(0, 2000);
    const Rect t = vbar().thumb();
    const int x = center_x(t), y = t.y + 3;
    press(x, y);
    send(Event::motion(x, y + 10));
    const std::int64_t at = offset();
    ui.moved_by(0, 30);  // the window 30 pixels lower: the pointer 30 higher in it
    send(Event::motion(x, y + 10 - 30));
    EXPECT_EQ(offset(), at);
    send(Event::motion(x, y - 30));
    release(x, y - 30);
    EXPECT_EQ(offset(), 2000) << "back where the drag started on the screen";
}

TEST_F(ScrollTest, ArrowsAndTroughScrollAndAHeldArrowRepeats)
{
    const std::int64_t line = vbar().line();
    const Rect down = vbar().forward_arrow();
    press(center_x(down), center_y(down));
    EXPECT_EQ(offset(), line);
    EXPECT_EQ(host.idle_balance, 1);
    host.clock += GLUI_Internal::RepeatBehavior::delay + 0.001;
    ui.idle();
    EXPECT_EQ(offset(), 2 * line);
    release(center_x(down), center_y(down));
    EXPECT_EQ(host.idle_balance, 0);
    host.clock += 1.0;
    ui.idle();
    EXPECT_EQ(offset(), 2 * line);
    // A click in the trough below the thumb pages: the view less a line.
    const Rect trough = vbar().trough();
    click_at(center_x(trough), trough.y + trough.h - 2);
    EXPECT_EQ(offset(), 2 * line + (ui.view_rect().h - line));
    // A hold that the window's hiding ends gives up its idle calls.
    press(center_x(down), center_y(down));
    EXPECT_EQ(host.idle_balance, 1);
    send(Event::cancel());
    EXPECT_EQ(host.idle_balance, 0);
    EXPECT_EQ(ui.focus(), nullptr);
}

// Tab and Shift+Tab bring the control they focus into view, with room for
// its focus mark; a click on a control partly shown scrolls nothing.
TEST_F(ScrollTest, TheKeyboardFocusIsScrolledIntoView)
{
    const Rect view = ui.view_rect();
    const int m = GLUI_Internal::look::margin;
    key(GLUI_Internal::KEY_TAB, GLUI_Internal::Modifiers{true, false, false});  // to the last
    ASSERT_EQ(ui.focus(), boxes.back());
    EXPECT_TRUE(inside(boxes.back()->get_rect(), view));
    EXPECT_EQ(offset(), vbar().max_offset());
    key(GLUI_Internal::KEY_TAB);  // round to the first
    ASSERT_EQ(ui.focus(), boxes.front());
    EXPECT_EQ(offset(), 0);
    for (int i = 1; i < 40; ++i) {
        key(GLUI_Internal::KEY_TAB);
        ASSERT_EQ(ui.focus(), boxes[i]);
        const Rect r = boxes[i]->get_rect();
        EXPECT_TRUE(inside(Rect{r.x, r.y - m, r.w, r.h + 2 * m}, view)) << i << ": " << ::testing::PrintToString(r);
    }
    // Space ticks the control tabbed to, drawn in view.
    key(GLUI_Internal::KEY_SPACE);
    EXPECT_EQ(checked[39], 1);
    // A control cut by the view's bottom edge, clicked: it ticks, and the
    // view stays put (the release lands where the press did).
    const std::int64_t at = offset();
    GLUI_Checkbox *cut = nullptr;
    for (GLUI_Checkbox *c : boxes) {
        const Rect r = c->get_rect();
        if (r.y < view.h && r.y + r.h > view.h)
            cut = c;
    }
    ASSERT_NE(cut, nullptr);
    const Rect shown = cut->get_rect();
    click_at(center_x(shown), shown.y + (view.h - shown.y) / 2);
    EXPECT_EQ(cut->get_int_val(), 1);
    EXPECT_EQ(offset(), at);
}

// The offset across resizes and changes of the content: kept, clamped to
// the new range, none once everything fits.
TEST_F(ScrollTest, TheOffsetIsKeptAndClampedAsTheWindowAndContentChange)
{
    ui.scroll_to(0, 100000);
    ASSERT_EQ(offset(), content.h - 300);
    ui.set_size(content.w + kBar, 500);  // taller: the content's end stays at the view's
    EXPECT_EQ(offset(), content.h - 500);
    ui.scroll_to(0, 2000);
    ui.set_size(content.w + kBar, 200);  // lower: the same offset
    EXPECT_EQ(offset(), 2000);
    const Rect top_before = boxes[200]->get_rect();
    ui.add_checkbox("More");  // added below: nothing moves
    EXPECT_EQ(offset(), 2000);
    EXPECT_EQ(boxes[200]->get_rect(), top_before);
    for (int i = 50; i < kBoxes; ++i)  // the content shrinks below the offset
        boxes[(size_t)i]->hide();
    EXPECT_EQ(offset(), ui.content_size().h - 200);
    for (int i = 0; i < kBoxes; ++i)
        boxes[(size_t)i]->show();
    ui.set_size(content.w + 100, content.h + 100);  // everything fits: no bar
    EXPECT_EQ(ui.scroll_bar(true), nullptr);
    EXPECT_EQ(boxes[0]->get_rect().y, GLUI_Internal::look::margin);
}

}  // namespace

namespace {

bool same(Size a, Size b)
{
    return a.w == b.w && a.h == b.h;
}

// A control window taller than the room the screen has below its top edge
// is cut to that room, wider by its bar, and scrolls; a window manager that
// gives it less is obeyed; moving it refits nothing. One that fits keeps
// its content's size whatever is reported.
TEST(ControlWindowScrolling, CutToTheScreenItScrolls)
{
    FakeHost host;
    FixedMetrics metrics;
    host.screen = Size{1280, 1024};
    GLUI_Internal::Master master(host, metrics);
    GLUI *tall = master.create_toplevel("Tall", 100, 40);
    GLUI *small = master.create_toplevel("Small", 600, 40);
    const int tall_id = tall->get_glut_window_id(), small_id = small->get_glut_window_id();
    host.screen_rects[tall_id] = Rect{100, 40, 10, 10};
    host.screen_rects[small_id] = Rect{600, 40, 10, 10};
    GLUI_Checkbox *last = nullptr;
    for (int i = 0; i < 200; ++i)
        last = tall->add_checkbox("A check box");
    small->add_checkbox("A check box");
    master.prepare_draw(tall_id);
    master.prepare_draw(small_id);

    const Size content = tall->content_size();
    ASSERT_GT(content.h, 1024);
    EXPECT_TRUE(same(tall->size(), (Size{content.w + kBar, 1024 - 40})));
    EXPECT_TRUE(same(host.sizes[tall_id], tall->size()));
    ASSERT_NE(tall->scroll_bar(true), nullptr);
    EXPECT_EQ(tall->scroll_bar(false), nullptr) << "the bar has room of its own";
    EXPECT_TRUE(same(small->size(), small->content_size()));
    EXPECT_EQ(small->scroll_bar(true), nullptr);

    // The window manager gives it less than it asked for.
    master.panel_reshaped(tall_id, content.w + kBar, 900);
    EXPECT_TRUE(same(tall->size(), (Size{content.w + kBar, 900})));
    EXPECT_EQ(tall->scroll_bar(true)->max_offset(), content.h - 900);
    tall->scroll_to(0, 1 << 20);
    EXPECT_EQ(last->get_rect().y + last->get_rect().h + GLUI_Internal::look::margin, 900);
    // Moved low on the screen, it keeps its size; so does the small one,
    // whatever size is reported for it.
    host.screen_rects[tall_id] = Rect{100, 900, 10, 10};
    host.calls.clear();
    master.prepare_draw(tall_id);
    EXPECT_EQ(host.count(Call::ResizeWindow), 0);
    EXPECT_TRUE(same(tall->size(), (Size{content.w + kBar, 900})));
    master.panel_reshaped(small_id, 10, 10);
    master.prepare_draw(small_id);
    EXPECT_TRUE(same(small->size(), small->content_size()));
}

}  // namespace
