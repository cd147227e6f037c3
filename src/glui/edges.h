// How subwindows share the edges of their parent window.
#pragma once

#include <GL/glui.h>

#include <vector>

namespace glui {

struct EdgeClaim {
    int edge;       // GLUI_SUBWINDOW_TOP, _BOTTOM, _LEFT or _RIGHT
    int thickness;  // width of a left or right subwindow, height of a top or bottom one
};

struct EdgeLayout {
    std::vector<Rect> windows;  // one per claim, in the parent's pixels (origin top left)
    Rect free;                  // what is left for drawing; never a negative size
};

// Claims are served in creation order: each takes a strip of its edge from
// what the earlier ones left, so the first gets the whole edge. A strip
// never takes more than is left; the free area then shrinks to zero. No
// strip is thicker than the window system can make a window
// (kMaxWindowSize), so a panel is laid out for the size its window gets.
inline constexpr int kMaxWindowSize = 32767;  // X sizes and coordinates are 16-bit
EdgeLayout layout_edges(int parent_width, int parent_height, const std::vector<EdgeClaim> &claims);

// A rectangle in top-left pixels as OpenGL window coordinates (origin at
// the bottom left) of a window `height` pixels high.
Rect to_gl(const Rect &r, int height);

// Where a pop-up of `size` goes for an anchor rectangle, all in the parent
// window's pixels: below the anchor if it fits, else above it, else pinned
// to the bottom and cut to the parent's height.
Rect place_popup(const Rect &anchor, Size size, Size parent);

}  // namespace glui
