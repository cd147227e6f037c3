/*
 * Keeps a scroll offset within its range, lays out arrows, trough and thumb along one axis, and
 * turns pointer events and idle time into scrolling. The geometry is worked out from the
 * rectangle, lengths and offset at each request, so there is no layout to refresh after a change.
 * A press records the part held, and motion, idle calls and the release act on that part until
 * stop(). When the owner does the stepping, arrows and trough only count steps, which it collects
 * with take_steps(). The functions at the end connect a bar to its owner's idle calls and choose a
 * panel's bars.
 */
#include "scroll_bar.h"

#include <algorithm>

#include "look.h"

namespace GLUI_Internal {

namespace {
// a * b / c to the nearest whole number, for non-negative a, b and positive
// c. One of a and b is always a length in pixels (below 2^15) and the other
// a length of at most kMaxLength, so nothing overflows.
std::int64_t scaled(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // Adding c before dividing by 2c rounds halves up: 3 * 1 / 2 gives (6 + 2) / 4 = 2.
    return (2 * a * b + c) / (2 * c);
}
// The largest product, 2 * 2^15 * 2^46 = 2^62, leaves room in 64 signed bits for adding c.
constexpr std::int64_t kMaxLength = std::int64_t{1} << 46;
}  // namespace

void ScrollBar::set_lengths(std::int64_t content, std::int64_t view, std::int64_t line)
{
    content_ = std::clamp<std::int64_t>(content, 0, kMaxLength);
    view_ = std::clamp<std::int64_t>(view, 0, kMaxLength);
    // At least 1, so that a line or a page is never a step of nothing.
    line_ = std::clamp<std::int64_t>(line, 1, kMaxLength);
    // Clamps the old offset again, as shorter content or a longer view may have put it out of
    // range.
    set_offset(offset_);
}

std::int64_t ScrollBar::page() const
{
    return std::max(line_, view_ - line_);
}

std::int64_t ScrollBar::max_offset() const
{
    return std::max<std::int64_t>(0, content_ - view_);
}

bool ScrollBar::set_offset(std::int64_t offset)
{
    const std::int64_t o = std::clamp<std::int64_t>(offset, 0, max_offset());
    if (o == offset_)
        return false;
    offset_ = o;
    return true;
}

// --- Geometry ---------------------------------------------------------------

int ScrollBar::arrow_length() const
{
    // In a short bar the arrows share the length: 20 pixels at thickness 16 give two arrows of 10
    // and no trough.
    return std::max(0, std::min(thickness(), length() / 2));
}

Rect ScrollBar::span(int from, int len) const
{
    if (len <= 0)
        return Rect{};
    if (axis_ == Axis::Vertical)
        return Rect{rect_.x, rect_.y + from, rect_.w, len};
    return Rect{rect_.x + from, rect_.y, len, rect_.h};
}

Rect ScrollBar::back_arrow() const
{
    return span(0, arrow_length());
}

Rect ScrollBar::forward_arrow() const
{
    const int a = arrow_length();
    return span(length() - a, a);
}

Rect ScrollBar::trough() const
{
    const int a = arrow_length();
    return span(a, length() - 2 * a);
}

int ScrollBar::thumb_length() const
{
    const int t = std::max(0, length() - 2 * arrow_length());
    if (!needed() || content_ <= 0)
        return t;
    const std::int64_t share = scaled(t, view_, content_);
    // The minimum keeps the thumb easy to grab, but the trough's length has the last word. A
    // trough of 100 with a quarter of the content in view asks for 25.
    return static_cast<int>(std::min<std::int64_t>(t, std::max<std::int64_t>(look::scroll_thumb_min, share)));
}

int ScrollBar::thumb_start() const
{
    const int free = std::max(0, length() - 2 * arrow_length()) - thumb_length();
    const std::int64_t m = max_offset();
    if (m == 0 || free <= 0)
        return 0;
    // The thumb's free travel stands for the whole offset range: 75 free pixels at offset 375 of
    // 750 give 37.5, rounded to 38.
    return static_cast<int>(scaled(free, offset_, m));
}

Rect ScrollBar::thumb() const
{
    return span(arrow_length() + thumb_start(), thumb_length());
}

Rect ScrollBar::part_rect(Part p) const
{
    switch (p) {
    case Part::None: return Rect{};
    case Part::BackArrow: return back_arrow();
    case Part::ForwardArrow: return forward_arrow();
    case Part::Thumb: return thumb();
    case Part::BackTrough: return span(arrow_length(), thumb_start());
    case Part::ForwardTrough: {
        const int from = arrow_length() + thumb_start() + thumb_length();
        return span(from, arrow_length() + (length() - 2 * arrow_length()) - from);
    }
    }
    return Rect{};
}

ScrollBar::Part ScrollBar::part_at(int x, int y) const
{
    if (!rect_.contains(x, y))
        return Part::None;
    for (Part p : {Part::BackArrow, Part::ForwardArrow, Part::Thumb, Part::BackTrough,
                   Part::ForwardTrough})
        if (part_rect(p).contains(x, y))
            return p;
    return Part::None;
}

// --- Input ------------------------------------------------------------------

bool ScrollBar::act(Part p)
{
    // The offset stays untouched here, and a step counts as an action even at the end of the
    // range.
    if (owner_steps_) {
        switch (p) {
        case Part::BackArrow: --steps_.lines; return true;
        case Part::ForwardArrow: ++steps_.lines; return true;
        case Part::BackTrough: --steps_.pages; return true;
        case Part::ForwardTrough: ++steps_.pages; return true;
        default: return false;
        }
    }
    switch (p) {
    case Part::BackArrow: return scroll_by(-line_);
    case Part::ForwardArrow: return scroll_by(line_);
    case Part::BackTrough: return scroll_by(-page());
    case Part::ForwardTrough: return scroll_by(page());
    default: return false;
    }
}

bool ScrollBar::handle(const Event &e, double now)
{
    switch (e.type) {
    case EventType::Press: {
        if (held())
            return true;  // another button during a hold: still the bar's
        const Part p = part_at(e.x, e.y);
        if (p == Part::None)
            return false;
        // Other buttons on the bar are used up but start no hold.
        if (e.button != GLUT_LEFT_BUTTON)
            return true;
        // Kept because idle() gets no event and must still know where the pointer is.
        pointer_x_ = e.x;
        pointer_y_ = e.y;
        held_ = p;
        if (p == Part::Thumb) {
            grab_thumb_ = thumb_start();
            grab_offset_ = offset_;
            // The distance from the thumb's start to the pointer, so the thumb does not jump to
            // the pointer when dragged.
            grab_ = along(e.x, e.y) - (start() + arrow_length() + grab_thumb_);
        } else {
            // Must come before act(): paging moves the thumb, and the trough part could then no
            // longer contain the press, which the repeat would ignore.
            repeat_.handle(e, part_rect(p), now);
            act(p);
        }
        return true;
    }
    case EventType::Motion:
        if (!held())
            return false;
        pointer_x_ = e.x;
        pointer_y_ = e.y;
        if (held_ == Part::Thumb) {
            // The travel since the press, scaled, from the offset at the
            // press: a drag back to its start gives that offset again; the
            // ends of the travel are the ends of the range.
            const int free = std::max(0, length() - 2 * arrow_length()) - thumb_length();
            // Where the thumb would now start, in pixels from the trough's start.
            const int s = along(e.x, e.y) - grab_ - (start() + arrow_length());
            if (free <= 0)
                return true;
            // Two directions, because scaled() takes no negative numbers. With 75 free pixels for
            // a range of 750, a thumb grabbed at 20 with offset 203 and moved to 30 gives 203 +
            // 100 = 303.
            if (s <= 0)
                set_offset(0);
            else if (s >= free)
                set_offset(max_offset());
            else if (s >= grab_thumb_)
                set_offset(grab_offset_ + scaled(s - grab_thumb_, max_offset(), free));
            else
                set_offset(grab_offset_ - scaled(grab_thumb_ - s, max_offset(), free));
        } else {
            repeat_.handle(e, part_rect(held_), now);
        }
        return true;
    case EventType::Release:
        // Another button's release during a hold is used up, and the hold goes on.
        if (!held() || e.button != GLUT_LEFT_BUTTON)
            return held();
        stop();
        return true;
    case EventType::Cancel:
        if (!held())
            return false;
        stop();
        return true;
    default:
        return false;
    }
}

bool ScrollBar::idle(double now)
{
    if (!held() || held_ == Part::Thumb)
        return false;
    // The trough's part shrinks as the thumb comes: once the thumb is under
    // the pointer, paging stops.
    if (held_ == Part::BackTrough || held_ == Part::ForwardTrough)
        repeat_.over = part_at(pointer_x_, pointer_y_) == held_;
    if (!repeat_.due(now))
        return false;
    return act(held_);
}

bool ScrollBar::shows_pressed(Part p) const
{
    if (p != held_)
        return false;
    // A held thumb stays pressed however far the pointer strays; an arrow shows it only under the
    // pointer, and the trough not at all.
    if (p == Part::Thumb)
        return true;
    return (p == Part::BackArrow || p == Part::ForwardArrow) && repeat_.shows_pressed();
}

void ScrollBar::window_moved(int dx, int dy)
{
    if (!held())
        return;
    pointer_x_ -= dx;
    pointer_y_ -= dy;
    // The next motion's coordinate drops by the same amount, so the two cancel and the thumb stays
    // put.
    grab_ -= along(dx, dy);
}

ScrollBar::Steps ScrollBar::take_steps()
{
    // Read and cleared together, so each step is handed over once.
    const Steps s = steps_;
    steps_ = Steps{};
    return s;
}

void ScrollBar::stop()
{
    held_ = Part::None;
    repeat_.stop();
}

bool feed_bar(ScrollBar &bar, bool *held, const Event &e, double now,
              const std::function<void(bool)> &want_idle)
{
    const std::int64_t before = bar.offset();
    bar.handle(e, now);
    if (bar.held() != *held) {
        *held = bar.held();
        // Called only when the hold begins or ends, with *held already updated.
        want_idle(*held);
    }
    // Reports a moved offset only; steps counted for the owner do not show here and must be
    // fetched with take_steps().
    return bar.offset() != before;
}

void drop_bar_hold(ScrollBar &bar, bool *held, const std::function<void(bool)> &want_idle)
{
    bar.stop();
    if (*held)
        want_idle(false);
    *held = false;
}

PanelBars panel_bars(Size content, Size window, int bar)
{
    PanelBars b;
    if (window.w <= 0 || window.h <= 0)
        return b;
    b.vertical = content.h > window.h;
    b.horizontal = content.w > window.w - (b.vertical ? bar : 0);
    // A bar takes room from the other direction and may call for a second one. Content 110 by 90
    // in a 100 by 100 window with 15-pixel bars needs a horizontal bar; that leaves 85 of height,
    // so a vertical one follows.
    b.vertical = b.vertical || content.h > window.h - (b.horizontal ? bar : 0);
    b.horizontal = b.horizontal || content.w > window.w - (b.vertical ? bar : 0);
    return b;
}

}  // namespace GLUI_Internal
