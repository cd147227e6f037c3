#include "popups.h"

#include <algorithm>

#include "edges.h"
#include "event.h"

namespace GLUI_Internal {

Size PopupPool::open(int sub, int parent, const Rect &sub_rect, const Rect &room,
                     const Rect &anchor, Size size, PopupClient *client)
{
    if (popup_.client && popup_.client != client)
        take_away();
    const Rect a{sub_rect.x + anchor.x, sub_rect.y + anchor.y, anchor.w, anchor.h};
    Rect r = place_popup(a, size, room);
    r.w = std::max(1, r.w);
    r.h = std::max(1, r.h);
    if (popup_.window && popup_.parent != parent) {
        ws_.hide_window(popup_.window);
        popup_.window = 0;
    }
    if (!popup_.window) {
        for (const Kept &k : kept_)
            if (k.parent == parent)
                popup_.window = k.window;
        popup_.parent = parent;
    }
    if (!popup_.window) {
        popup_.window = ws_.make_popup_window(parent, r);
        kept_.push_back(Kept{parent, popup_.window});
    } else {
        ws_.show_popup_window(popup_.window, r);
    }
    popup_.client = client;
    popup_.sub = sub;
    popup_.rect = r;
    popup_.size = Size{r.w, r.h};
    popup_.top = ws_.x_window(ws_.top_level(parent));
    popup_.focus = ws_.focus();
    start_watch();
    return popup_.size;
}

void PopupPool::close(PopupClient *client)
{
    if (popup_.client == client)
        hide();
}

void PopupPool::redraw()
{
    if (popup_.window)
        ws_.post_redisplay(popup_.window);
}

void PopupPool::hide()
{
    popup_.client = nullptr;
    if (popup_.window)
        ws_.hide_window(popup_.window);
}

void PopupPool::hold(PopupClient *client)
{
    if (!client || client != popup_.client)
        return;
    if (hold_.client && hold_.client != client) {
        PopupClient *old = hold_.client;
        drop_hold();
        old->popup_closed();
    }
    if (kept_for_press_.window) {
        // The new hold takes the pointer over from the press's.
        kept_for_press_ = KeptForPress{};
        ws_.ungrab_pointer();
    }
    hold_.client = client;
    hold_.window = popup_.sub;
    hold_.xwindow = ws_.x_window(popup_.sub);
    hold_.granted = false;
    try_grab();
    start_watch();
}

void PopupPool::release(PopupClient *client, bool closing)
{
    if (hold_.client != client)
        return;
    if (closing) {
        hold_ = Hold{};
        kept_for_press_ = KeptForPress{};
    } else {
        drop_hold();
    }
}

// Under a window manager a click makes it hold the pointer for a moment,
// so the first try may find the pointer taken.
void PopupPool::try_grab()
{
    if (hold_.client && !hold_.granted)
        hold_.granted = ws_.grab_pointer(hold_.xwindow);
}

void PopupPool::drop_hold()
{
    if (hold_.granted) {
        if (ws_.buttons_down())
            kept_for_press_ = KeptForPress{hold_.window, popup_.parent};
        else
            ws_.ungrab_pointer();
    }
    hold_ = Hold{};
    start_watch();
}

void PopupPool::button_released()
{
    let_go_if_no_button();
}

// Only with no button down: letting go then ends no grab of a press.
void PopupPool::let_go_if_no_button()
{
    if (!kept_for_press_.window || hold_.client || ws_.buttons_down())
        return;
    kept_for_press_ = KeptForPress{};
    ws_.ungrab_pointer();
}

bool PopupPool::to_holder(int window, const Rect *window_rect, Event e)
{
    if (!hold_.client || !hold_.granted || window != hold_.window)
        return false;
    if (window_rect) {
        e.x += window_rect->x - popup_.rect.x;
        e.y += window_rect->y - popup_.rect.y;
    }
    hold_.client->popup_event(e);
    return true;
}

bool PopupPool::close_on_click()
{
    if (!popup_.client)
        return false;
    take_away();
    return true;
}

void PopupPool::take_away()
{
    PopupClient *c = popup_.client ? popup_.client : hold_.client;
    if (!c)
        return;
    hide();
    if (hold_.client && hold_.client != c)
        hold_.client->popup_closed();
    drop_hold();
    c->popup_closed();
}

void PopupPool::window_hidden(int window)
{
    if ((popup_.client || hold_.client) && (popup_.parent == window || popup_.sub == window))
        take_away();
    // The grab ended with its window.
    if (kept_for_press_.window &&
        (kept_for_press_.window == window || kept_for_press_.parent == window))
        kept_for_press_ = KeptForPress{};
}

// While a pop-up is open, or its hold is not granted yet, or the pointer is
// kept for a press, a timer looks every few hundredths of a second: it asks
// for the hold again, lets go of the pointer kept for a press once no button
// is down, and closes the pop-up when the keyboard focus has gone to another
// program's window (freeglut reports no focus changes).
void PopupPool::start_watch()
{
    if (watching_ || !(popup_.client || (hold_.client && !hold_.granted) || kept_for_press_.window))
        return;
    watching_ = true;
    ws_.start_watch_timer();
}

void PopupPool::watch()
{
    watching_ = false;
    try_grab();
    // A release that never came (the window was hidden meanwhile).
    let_go_if_no_button();
    watch_focus();
    start_watch();
}

void PopupPool::watch_focus()
{
    if (!popup_.client || !popup_.top)
        return;
    const x11::Handle f = ws_.focus();
    if (f == popup_.focus)
        return;
    popup_.focus = f;
    if (f != x11::Link::follows_pointer && !ws_.inside(f, popup_.top))
        take_away();
}

}  // namespace GLUI_Internal
