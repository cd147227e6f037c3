#include "edges.h"

#include <algorithm>

namespace glui {

EdgeLayout layout_edges(int parent_width, int parent_height, const std::vector<EdgeClaim> &claims)
{
    EdgeLayout out;
    Rect &free = out.free;
    free = Rect{0, 0, std::max(0, parent_width), std::max(0, parent_height)};
    out.windows.reserve(claims.size());
    for (const EdgeClaim &c : claims) {
        int t = std::clamp(c.thickness, 0, kMaxWindowSize);
        switch (c.edge) {
        case GLUI_SUBWINDOW_LEFT: {
            out.windows.push_back(Rect{free.x, free.y, t, free.h});
            int used = std::min(t, free.w);
            free.x += used;
            free.w -= used;
            break;
        }
        case GLUI_SUBWINDOW_RIGHT: {
            out.windows.push_back(Rect{free.x + free.w - t, free.y, t, free.h});
            free.w -= std::min(t, free.w);
            break;
        }
        case GLUI_SUBWINDOW_TOP: {
            out.windows.push_back(Rect{free.x, free.y, free.w, t});
            int used = std::min(t, free.h);
            free.y += used;
            free.h -= used;
            break;
        }
        case GLUI_SUBWINDOW_BOTTOM:
        default: {
            out.windows.push_back(Rect{free.x, free.y + free.h - t, free.w, t});
            free.h -= std::min(t, free.h);
            break;
        }
        }
    }
    return out;
}

Rect to_gl(const Rect &r, int height)
{
    return Rect{r.x, height - (r.y + r.h), r.w, r.h};
}

}  // namespace glui

namespace glui {

Rect place_popup(const Rect &anchor, Size size, Size parent)
{
    Rect r{anchor.x, anchor.y + anchor.h, size.w, size.h};
    if (r.x + r.w > parent.w)
        r.x = parent.w - r.w;
    if (r.x < 0)
        r.x = 0;
    if (r.y + r.h <= parent.h)
        return r;
    if (anchor.y - size.h >= 0) {
        r.y = anchor.y - size.h;
        return r;
    }
    r.y = std::max(0, parent.h - size.h);
    r.h = std::min(size.h, parent.h);
    return r;
}

}  // namespace glui
