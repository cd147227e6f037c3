// The master object: the registry of panel windows, their layout on their
// parents' edges or in windows of their own, and the routing of the window
// system's reports to them. The GLUT and X side is in glut_windows.cpp.
#include "master.h"

#include <algorithm>

#include "edges.h"
#include "event.h"
#include "metrics.h"

namespace glui {

Master::Master(WindowSystem &ws, const Metrics &metrics) : ws_(ws), metrics_(metrics), popups_(ws)
{
}

Master::~Master()
{
    closing_ = true;
}

// --- The registry -------------------------------------------------------

Master::Panel *Master::find(int window)
{
    for (Panel &p : panels_)
        if (p.glui->get_glut_window_id() == window)
            return &p;
    return nullptr;
}

const Master::Panel *Master::find(const GLUI *g) const
{
    for (const Panel &p : panels_)
        if (p.glui.get() == g)
            return &p;
    return nullptr;
}

Master::Parent &Master::parent(int window)
{
    for (Parent &p : parents_)
        if (p.window == window)
            return p;
    parents_.push_back(Parent{window});
    return parents_.back();
}

// The parent's size as the master knows it: from its reshape events when it
// hears them, else asked of the window system.
Size Master::parent_size(Parent &p)
{
    if (p.size_known)
        return Size{p.width, p.height};
    return ws_.window_size(p.window);
}

std::vector<GLUI *> Master::panels() const
{
    std::vector<GLUI *> out;
    for (const Panel &p : panels_)
        out.push_back(p.glui.get());
    return out;
}

Rect Master::panel_rect(const GLUI *g) const
{
    const Panel *p = find(g);
    return p ? p->rect : Rect{};
}

void Master::sync_live_all()
{
    for (Panel &p : panels_)
        p.glui->sync_live();
}

// --- Making panel windows -------------------------------------------------

GLUI *Master::create_subwindow(int parent_window, long flags)
{
    int edge = static_cast<int>(flags & 0xf);
    if (edge < GLUI_SUBWINDOW_TOP || edge > GLUI_SUBWINDOW_RIGHT)
        edge = GLUI_SUBWINDOW_TOP;
    // Made straight on its strip of the edge as the layout stands now (the
    // later strips never overlap the earlier ones), so that no subwindow
    // starts under another: freeglut does not draw a window whose last
    // visibility report said it was covered, and a corrected one only comes
    // after the event loop's next pass, a whole idle call later.
    Parent &p = parent(parent_window);
    p.dirty = true;
    const Size size = parent_size(p);
    std::vector<EdgeClaim> claims;
    for (const Panel &s : panels_)
        if (s.parent == parent_window && s.shown)
            claims.push_back(EdgeClaim{s.edge, 1});
    claims.push_back(EdgeClaim{edge, 1});
    Rect at = layout_edges(size.w, size.h, claims).windows.back();
    at.w = std::max(1, at.w);
    at.h = std::max(1, at.h);
    const int window = ws_.make_subwindow(parent_window, at);
    panels_.push_back(Panel{std::make_unique<GLUI>(*this, metrics_, window), parent_window, edge, at});
    return panels_.back().glui.get();
}

// A window of its own, sized to its content as it grows; it starts at the
// size of an empty panel and takes its content's size before it first draws.
GLUI *Master::create_toplevel(const char *name, int x, int y)
{
    auto g = std::make_unique<GLUI>(*this, metrics_, 0);
    const Size size = g->content_size();
    const int window = ws_.make_toplevel(name ? name : "", x, y, size);
    panels_.push_back(Panel{std::make_unique<GLUI>(*this, metrics_, window), 0, 0,
                            Rect{0, 0, size.w, size.h}});
    Panel &t = panels_.back();
    t.glui->set_size(size.w, size.h);
    return t.glui.get();
}

void Master::fit(Panel &t)
{
    const Size want = t.glui->content_size();
    if (want.w != t.rect.w || want.h != t.rect.h) {
        t.rect.w = want.w;
        t.rect.h = want.h;
        ws_.resize_window(t.glui->get_glut_window_id(), want);
    }
    t.glui->set_size(want.w, want.h);
}

// --- Edge layout ----------------------------------------------------------

Master::Layout Master::edges(int parent_window, Size size)
{
    Layout out;
    std::vector<EdgeClaim> claims;
    for (Panel &s : panels_) {
        if (s.parent != parent_window || !s.shown)
            continue;
        const Size c = s.glui->content_size();
        const bool vertical = s.edge == GLUI_SUBWINDOW_LEFT || s.edge == GLUI_SUBWINDOW_RIGHT;
        claims.push_back(EdgeClaim{s.edge, vertical ? c.w : c.h});
        out.panels.push_back(&s);
    }
    EdgeLayout layout = layout_edges(size.w, size.h, claims);
    out.rects = std::move(layout.windows);
    out.free = layout.free;
    return out;
}

// Puts every shown subwindow of a parent on its edge for the parent's size.
// The window system moves them at once and together, so a parent drawn
// after this in the same pass sees its panels where they now are. A panel
// whose control holds the pointer hears how far it moved, so that a drag in
// it follows the pointer on the screen rather than in the panel's pixels.
void Master::relayout(Parent &p)
{
    p.dirty = false;
    const Layout layout = edges(p.window, parent_size(p));
    std::vector<Placement> moved;
    for (size_t i = 0; i < layout.panels.size(); ++i) {
        Panel &s = *layout.panels[i];
        const Rect r = layout.rects[i];
        if (r != s.rect) {
            const int dx = r.x - s.rect.x, dy = r.y - s.rect.y;
            s.rect = r;
            moved.push_back(Placement{s.glui->get_glut_window_id(), r});
            s.glui->moved_by(dx, dy);
        }
        s.glui->set_size(r.w, r.h);
    }
    ws_.place_subwindows(p.window, moved);
}

Rect Master::viewport_area(int window)
{
    Parent &p = parent(window);
    const Size size = parent_size(p);
    return to_gl(edges(window, size).free, size.h);
}

// --- Hiding and showing panel windows -------------------------------------

// The program's reshape callback runs with its window current, as after a
// reshape, so that it sets its viewport again for the new drawing area.
void Master::call_reshape(Parent &p)
{
    if (!p.reshape)
        return;
    const Size size = parent_size(p);
    const int old = ws_.current_window();
    ws_.set_current_window(p.window);
    p.reshape(size.w, size.h);
    if (old != 0 && old != p.window)
        ws_.set_current_window(old);
}

void Master::show_panel(int window_id, bool shown)
{
    Panel *s = find(window_id);
    if (!s || s->shown == shown || closing_)
        return;
    s->shown = shown;
    if (!shown) {
        // Its captures end as for any unmapped window; so does a pop-up of it.
        s->glui->dispatch(Event::cancel());
        popups_.window_hidden(window_id);
        ws_.hide_window(window_id);
    } else {
        ws_.show_window(window_id);
    }
    if (s->parent == 0)
        return;
    Parent &p = parent(s->parent);
    relayout(p);
    ws_.post_redisplay(p.window);
    call_reshape(p);
}

// --- Host -----------------------------------------------------------------

int Master::current_window()
{
    return closing_ ? 0 : ws_.current_window();
}

void Master::set_current_window(int window_id)
{
    if (window_id > 0 && !closing_)
        ws_.set_current_window(window_id);
}

void Master::post_redisplay(int window_id)
{
    if (window_id > 0 && !closing_)
        ws_.post_redisplay(window_id);
}

void Master::want_idle(bool wanted)
{
    if (closing_)
        return;
    idle_requests_ = std::max(0, idle_requests_ + (wanted ? 1 : -1));
    update_idle();
}

void Master::layout_changed(int window_id)
{
    if (Panel *s = find(window_id)) {
        if (s->parent != 0)
            parent(s->parent).dirty = true;
        else if (!closing_)
            ws_.post_redisplay(window_id);  // fitted before it draws
    }
}

Size Master::open_popup(int window_id, const Rect &anchor, Size size, PopupClient *client)
{
    Panel *s = find(window_id);
    if (closing_ || !s)
        return Size{};
    // A top-level window is its own parent: the pop-up goes over it.
    const int over = s->parent != 0 ? s->parent : window_id;
    const Rect at = s->parent != 0 ? s->rect : Rect{0, 0, s->rect.w, s->rect.h};
    const Size room = s->parent != 0 ? parent_size(parent(s->parent)) : Size{at.w, at.h};
    return popups_.open(window_id, over, at, room, anchor, size, client);
}

void Master::close_popup(PopupClient *client)
{
    if (!closing_)
        popups_.close(client);
}

void Master::redraw_popup()
{
    if (!closing_)
        popups_.redraw();
}

void Master::hold_pointer(PopupClient *client)
{
    if (!closing_)
        popups_.hold(client);
}

// Once GLUT has shut down its X connection is gone, and with it any grab the
// library held: the server let go when the connection closed.
void Master::release_pointer(PopupClient *client)
{
    popups_.release(client, closing_);
}

// --- Idle -----------------------------------------------------------------

void Master::set_idle(void (*f)())
{
    user_idle_ = f;
    update_idle();
}

void Master::update_idle()
{
    const bool wanted = user_idle_ != nullptr || idle_requests_ > 0;
    if (wanted != idle_installed_) {
        ws_.set_idle(wanted);
        idle_installed_ = wanted;
    }
}

void Master::idle()
{
    for (size_t i = 0; i < panels_.size(); ++i)
        panels_[i].glui->idle();
    if (user_idle_)
        user_idle_();
    sync_live_all();
}

void Master::set_reshape(int window, void (*f)(int, int))
{
    parent(window).reshape = f;
}

// --- The window system's reports ------------------------------------------

GLUI *Master::prepare_draw(int window)
{
    Panel *s = find(window);
    if (!s)
        return nullptr;
    if (s->parent == 0) {
        fit(*s);
    } else {
        Parent &p = parent(s->parent);
        if (p.dirty)
            relayout(p);
    }
    s->glui->sync_live();
    return s->glui.get();
}

void Master::pointer_event(int window, const Event &e)
{
    const Panel *s = find(window);
    if (popups_.to_holder(window, s && s->parent != 0 ? &s->rect : nullptr, e))
        return;
    if (e.type == EventType::Press && popups_.close_on_click())
        return;
    dispatch(window, e);
}

void Master::passive_motion(int window, const Event &e)
{
    const Panel *s = find(window);
    popups_.to_holder(window, s && s->parent != 0 ? &s->rect : nullptr, e);
}

// What the panel's callbacks wrote in live variables shows in every panel
// before the loop waits again.
// --- Keys among the program's top-level windows ----------------------------
//
// X gives keys to the top-level window with the focus, and within it to the
// window under the pointer. Under a window manager the focus stays on the
// window clicked last, so with two top-level windows of the program the
// keys typed over one would go to the other (freeglut drops those that come
// to a window with the pointer outside it). Each time the pointer crosses
// the edge of a panel window, the library moves the focus between its own
// top-level windows:
//
//   the focus on                      the pointer over                 the focus
//   one of the program's windows      another of them                  goes there
//   one of the program's windows      the same one, or no window of    stays
//                                     the program (desktop, another
//                                     program, a frame)
//   another program, or none          anything                         stays
//   following the pointer (no window  anything                         stays (X sends keys
//   manager)                                                           where the pointer is)

std::vector<x11::Handle> Master::own_top_levels()
{
    std::vector<int> tops;
    auto add = [&](int window) {
        if (window <= 0)
            return;
        const int top = ws_.top_level(window);
        if (std::find(tops.begin(), tops.end(), top) == tops.end())
            tops.push_back(top);
    };
    for (const Panel &p : panels_) {
        add(p.glui->get_glut_window_id());
        add(p.glui->get_main_gfx_window());
    }
    for (const Parent &p : parents_)
        add(p.window);
    std::vector<x11::Handle> handles;
    for (int t : tops)
        if (const x11::Handle h = ws_.x_window(t))
            handles.push_back(h);
    return handles;
}

x11::Handle Master::own_top_level_of(x11::Handle w)
{
    if (w == 0 || w == x11::Link::follows_pointer)
        return 0;
    for (x11::Handle top : own_top_levels())
        if (ws_.inside(w, top))
            return top;
    return 0;
}

void Master::pointer_crossed(int window)
{
    if (closing_ || !find(window))
        return;
    const x11::Handle focus = ws_.focus();
    if (own_top_level_of(focus) == 0)
        return;
    const x11::Handle there = own_top_level_of(ws_.pointer_window());
    if (there != 0 && !ws_.inside(focus, there))
        ws_.give_focus(there);
}

void Master::dispatch(int window, const Event &e)
{
    if (Panel *s = find(window)) {
        s->glui->dispatch(e);
        sync_live_all();
    }
}

void Master::parent_reshaped(int window, int w, int h)
{
    Parent &p = parent(window);
    p.width = w;
    p.height = h;
    p.size_known = true;
    relayout(p);
    if (p.reshape) {
        ws_.set_current_window(window);
        p.reshape(w, h);
    }
}

// A button held over one of the library's windows is released where the
// library never hears of it once the window is off the screen, so every
// pointer capture in the window, or in the subwindows of a parent that
// went, ends now.
void Master::window_hidden(int window)
{
    for (size_t i = 0; i < panels_.size(); ++i) {
        GLUI *g = panels_[i].glui.get();
        const int id = g->get_glut_window_id();
        if (id != window && panels_[i].parent != window)
            continue;
        ws_.set_current_window(id);
        g->dispatch(Event::cancel());
    }
    // The pop-up goes with the window it is shown over (and the window
    // system has ended the grab of a subwindow taken off the screen).
    popups_.window_hidden(window);
    ws_.set_current_window(window);
}

}  // namespace glui
