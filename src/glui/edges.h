// How subwindows share the edges of their parent window.
#pragma once

#include "glui_internal.h"

#include <vector>

namespace GLUI_Internal {

struct EdgeClaim {
    int edge;       // GLUI_SUBWINDOW_TOP, _BOTTOM, _LEFT or _RIGHT
    int thickness;  // width of a left or right subwindow, height of a top or bottom one
    int length = 0; // what its content shows along the edge: its height (left, right)
                    // or width (top, bottom)
};

struct EdgeLayout {
    std::vector<Rect> windows;  // one per claim, in the parent's pixels (origin top left)
    Rect free;                  // what is left for drawing; never a negative size
};

// Claims are served in creation order: each takes a strip of its edge from
// what the earlier ones left, so the first gets the whole edge. A claim
// whose length is more than its strip has (a left panel taller than the
// window the earlier strips leave it) scrolls along the edge, and its strip
// is thicker by the scroll bar (look::scroll_bar_width), so that the bar
// lies beside its content, not over it; a strip of no length needs no bar.
// That room shortens the strips served after it, which may then need bars
// of their own; the earlier ones never change, so one pass settles it. A
// strip never takes more than is left; the free area then shrinks to zero.
// No strip is thicker than the window system can make a window
// (kMaxWindowSize), so a panel is laid out for the size its window gets.
inline constexpr int kMaxWindowSize = 32767;  // X sizes and coordinates are 16-bit
EdgeLayout layout_edges(int parent_width, int parent_height, const std::vector<EdgeClaim> &claims);

// A rectangle in top-left pixels as OpenGL window coordinates (origin at
// the bottom left) of a window `height` pixels high.
Rect to_gl(const Rect &r, int height);

// Where a pop-up list of `size` opens for its box `anchor`, within `room`
// (the part of the window it is shown over that lies on the screen, see
// popup_room), all in that window's pixels:
//
//   room                                     the list
//   below the box for all of it              below the box, in full
//   not below, above the box for all of it   above the box, in full
//   neither, but the room is high enough     over the box, in full, as near
//                                            below it as the room allows
//   less high than the list                  the room's height, shortened
//                                            (its view scrolls)
//   narrower than the list                   the room's width
//
// Sideways it starts at the box's left edge, moved left as far as the
// room's right edge asks and never past its left edge.
Rect place_popup(const Rect &anchor, Size size, const Rect &room);

// The room a pop-up has in a window whose inside is at `window` on a
// screen of `screen` size (its top-left corner in screen pixels): the part
// of the window on the screen, in the window's own pixels; the whole window
// when none of it is on the screen.
Rect popup_room(const Rect &window, Size screen);

}  // namespace GLUI_Internal
