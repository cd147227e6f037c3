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
        int t = std::max(0, c.thickness);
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
