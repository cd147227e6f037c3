#include "edges.h"

#include <algorithm>

#include "look.h"
#include "scroll_bar.h"

namespace GLUI_Internal {

EdgeLayout layout_edges(int parent_width, int parent_height, const std::vector<EdgeClaim> &claims)
{
    EdgeLayout out;
    Rect &free = out.free;
    free = Rect{0, 0, std::max(0, parent_width), std::max(0, parent_height)};
    out.windows.reserve(claims.size());
    for (const EdgeClaim &c : claims) {
        const bool vertical = c.edge == GLUI_SUBWINDOW_LEFT || c.edge == GLUI_SUBWINDOW_RIGHT;
        const int content = std::max(0, c.thickness);
        // A content longer than its strip scrolls along the edge, and the
        // strip is thicker by the bar, which then lies beside the content.
        const Size shown = vertical ? Size{content, c.length} : Size{c.length, content};
        const Size window = vertical ? Size{content, free.h} : Size{free.w, content};
        const PanelBars bars = panel_bars(shown, window, look::scroll_bar_width);
        const bool along = vertical ? bars.vertical : bars.horizontal;
        int t = static_cast<int>(std::min<long long>(
            static_cast<long long>(content) + (along ? look::scroll_bar_width : 0), kMaxWindowSize));
        switch (c.edge) {
        case GLUI_SUBWINDOW_LEFT: {
            out.windows.push_back(Rect{free.x, free.y, t, free.h});
            int used = std::min(t, free.w);
            free.x += used;
            free.w -= used;
            break;
        }
        // A panel too thick for what is left keeps to its edge and is cut at
        // the other side, unless panels made before it lie there: then it
        // starts where they end and is cut at its own edge.
        case GLUI_SUBWINDOW_RIGHT: {
            const int x = free.x + free.w - t;
            out.windows.push_back(Rect{free.x > 0 ? std::max(x, free.x) : x, free.y, t, free.h});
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
            const int y = free.y + free.h - t;
            out.windows.push_back(Rect{free.x, free.y > 0 ? std::max(y, free.y) : y, free.w, t});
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

}  // namespace GLUI_Internal

namespace GLUI_Internal {

Rect place_popup(const Rect &anchor, Size size, const Rect &room)
{
    const int right = room.x + room.w, bottom = room.y + room.h;
    Rect r{anchor.x, anchor.y + anchor.h, std::min(size.w, room.w), size.h};
    r.x = std::max(room.x, std::min(r.x, right - r.w));
    if (r.y >= room.y && r.y + r.h <= bottom)
        return r;
    if (anchor.y - size.h >= room.y && anchor.y <= bottom) {
        r.y = anchor.y - size.h;
        return r;
    }
    r.h = std::min(size.h, room.h);
    r.y = std::max(room.y, std::min(anchor.y + anchor.h, bottom - r.h));
    return r;
}

Rect popup_room(const Rect &window, Size screen)
{
    const int left = std::max(window.x, 0), top = std::max(window.y, 0);
    const int right = std::min(window.x + window.w, screen.w);
    const int bottom = std::min(window.y + window.h, screen.h);
    if (right <= left || bottom <= top)
        return Rect{0, 0, window.w, window.h};
    return Rect{left - window.x, top - window.y, right - left, bottom - top};
}

}  // namespace GLUI_Internal
