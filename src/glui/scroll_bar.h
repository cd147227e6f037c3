// A scroll bar, apart from any window: the lengths it scrolls through, its
// parts' geometry, and the pointer input it answers. A panel window too
// small for its content, a listbox's open list and any control that shows
// part of something longer use this one model; look.cpp draws it
// (draw_scroll_bar).
//
// Lengths are in one unit of the user's choice (pixels for a panel, rows
// for a list): `content` long, `view` of it shown, starting at `offset`,
// which stays within 0 .. content - view (0 when the content fits). An
// arrow steps a `line`, the trough a page: a view less one line, at least
// one line.
//
// Along the bar (top to bottom, or left to right): the back arrow, the
// trough with the thumb in it, the forward arrow. The arrows are squares
// of the bar's thickness (halves of a bar shorter than two of them). The
// thumb is as long as the view's share of the content, at least
// look::scroll_thumb_min (never longer than the trough), and lies as far
// along the trough's free length as the offset along its range.
//
//   input (left button)                       result
//   press on an arrow                         a line back / forward; held, it
//                                             repeats as a spinner arrow does
//                                             (RepeatBehavior), pausing while
//                                             the pointer is off it
//   press in the trough before / after the    a page back / forward; held, it
//     thumb                                   repeats until the thumb reaches
//                                             the pointer
//   press on the thumb, then motion           the thumb follows the pointer,
//                                             holding the point grabbed: the
//                                             offset moves from the one at the
//                                             press by the travel scaled from
//                                             the trough's free length to the
//                                             range; back at the press, the
//                                             offset at the press; the thumb
//                                             at either end, offset 0 or the
//                                             last, exactly
//   motion past either end                    the thumb stays at that end
//   the window moved under a still pointer    nothing moves (window_moved)
//   release, cancel                           the hold ends where it is
//   other buttons, keys, press outside        ignored
//   anything when the content fits the view   nothing moves (a press on the
//                                             bar is still its own)
#pragma once

#include "glui_internal.h"

#include <cstdint>
#include <functional>

#include "event.h"
#include "press.h"

namespace GLUI_Internal {

class ScrollBar {
public:
    enum class Axis { Vertical, Horizontal };
    enum class Part { None, BackArrow, BackTrough, Thumb, ForwardTrough, ForwardArrow };

    explicit ScrollBar(Axis axis = Axis::Vertical) : axis_(axis) {}

    Axis axis() const { return axis_; }
    // Where the bar lies, in its window's pixels.
    void set_rect(const Rect &r) { rect_ = r; }
    const Rect &rect() const { return rect_; }

    // The lengths; the offset is clamped to the new range. A line of less
    // than 1 counts as 1, negative lengths as 0, lengths beyond 2^46 as 2^46.
    void set_lengths(std::int64_t content, std::int64_t view, std::int64_t line = 1);
    std::int64_t content() const { return content_; }
    std::int64_t view() const { return view_; }
    std::int64_t line() const { return line_; }
    std::int64_t page() const;
    // Whether there is anything to scroll: the content is longer than the view.
    bool needed() const { return content_ > view_; }

    std::int64_t offset() const { return offset_; }
    std::int64_t max_offset() const;
    // Both clamp; they say whether the offset changed.
    bool set_offset(std::int64_t offset);
    bool scroll_by(std::int64_t delta) { return set_offset(offset_ + delta); }

    // The parts, in the window's pixels (empty when there is no room).
    Rect back_arrow() const;
    Rect forward_arrow() const;
    Rect trough() const;
    Rect thumb() const;
    Rect part_rect(Part p) const;
    Part part_at(int x, int y) const;

    // A pointer event at time `now` (seconds, Host::now()); says whether the
    // bar took it. offset() tells whether it moved.
    bool handle(const Event &e, double now);
    // An idle call while held: a held arrow or trough acts again when due.
    // Says whether the offset moved.
    bool idle(double now);
    bool held() const { return held_ != Part::None; }
    Part held_part() const { return held_; }
    // Drawn pressed: an arrow held with the pointer on it, the thumb dragged.
    bool shows_pressed(Part p) const;
    // Lets go of a hold without a release.
    void stop();

    // A bar whose owner keeps a value of its own (GLUI_Scrollbar, whose
    // limits may wrap): its arrows and trough then move nothing themselves
    // but count what they did, each line and page back (negative) or
    // forward, for the owner to take and apply (set_offset); dragging the
    // thumb still moves the offset.
    void set_owner_steps(bool on) { owner_steps_ = on; }
    struct Steps {
        int lines = 0;
        int pages = 0;
    };
    Steps take_steps();
    // The bar's window moved by (dx, dy) under the pointer during a hold:
    // the pointer, still on the screen, is that much less in the window's
    // pixels, and the hold follows it on the screen (a thumb drag keeps its
    // offset until the pointer itself moves).
    void window_moved(int dx, int dy);

private:
    int along(int x, int y) const { return axis_ == Axis::Vertical ? y : x; }
    int start() const { return along(rect_.x, rect_.y); }
    int length() const { return axis_ == Axis::Vertical ? rect_.h : rect_.w; }
    int thickness() const { return axis_ == Axis::Vertical ? rect_.w : rect_.h; }
    int arrow_length() const;
    // The thumb as a start and length along the trough, from its start.
    int thumb_length() const;
    int thumb_start() const;
    // A piece of the bar along it: [from, from + len) from the bar's start.
    Rect span(int from, int len) const;
    bool act(Part p);
    bool owner_steps_ = false;
    Steps steps_;

    Axis axis_;
    Rect rect_{};
    std::int64_t content_ = 0;
    std::int64_t view_ = 0;
    std::int64_t line_ = 1;
    std::int64_t offset_ = 0;

    Part held_ = Part::None;
    RepeatBehavior repeat_;  // an arrow or the trough held
    // A thumb drag: the pointer from the thumb's start, and the thumb's
    // start and the offset at the press.
    int grab_ = 0;
    int grab_thumb_ = 0;
    std::int64_t grab_offset_ = 0;
    int pointer_x_ = 0, pointer_y_ = 0;  // the last pointer seen while held
};

// Which bars a panel window of `window` size shows for a content of
// `content` size, with bars `bar` thick across (see GLUI::ensure_layout):
//
//   the content                              the window shows
//   fits                                     no bar
//   taller than the window                   a vertical bar, the view that much
//                                            narrower
//   wider (than what the vertical bar, if    a horizontal bar, the view that
//     any, leaves)                           much lower
//   a window of no width or no height        no bar: it shows nothing
//
// A bar that takes room can make the other needed (the corner): a content
// one pixel taller than the window and exactly as wide needs both.
struct PanelBars {
    bool vertical = false;
    bool horizontal = false;
};
PanelBars panel_bars(Size content, Size window, int bar);

// An owner's hold of a bar and the idle calls its repeats need (the owner
// calls ScrollBar::idle from them): `*held` follows the bar's hold, and
// `want_idle` is told once when a hold starts (true) and once when it ends
// (false), so that what the owner asked for it gives up. A control's own
// bar, an open list's and a panel window's go through these.
//
//   the bar                               *held   want_idle
//   a left press on it starts a hold      true    true
//   anything else fed while held (motion,
//     another button's press or release)  true    -
//   the left release or a cancel          false   false
//   drop_bar_hold (no release) while held false   false
//   a press off it, a press of another
//     button, drop_bar_hold not held      false   -
//
// feed_bar feeds a pointer event at time `now` and says whether the offset
// moved.
bool feed_bar(ScrollBar &bar, bool *held, const Event &e, double now,
              const std::function<void(bool)> &want_idle);
void drop_bar_hold(ScrollBar &bar, bool *held, const std::function<void(bool)> &want_idle);

}  // namespace GLUI_Internal
