// The master object: the registry of panel windows, their layout on their
// parents' edges or in windows of their own, and the routing of the window
// system's reports to them. The GLUT and X side is in glut_windows.cpp.
#include "master.h"
#include "press.h"

#include <algorithm>

#include "edges.h"
#include "event.h"
#include "look.h"
#include "metrics.h"

namespace GLUI_Internal {

Master::Master(WindowSystem &ws, const Metrics &metrics)
    : ws_(ws), metrics_(metrics), popups_(ws), self_(std::make_shared<Master *>(this))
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
        if (!p.closed && p.glui->get_glut_window_id() == window)
            return &p;
    return nullptr;
}

const Master::Panel *Master::find(const GLUI *g) const
{
    for (const Panel &p : panels_)
        if (!p.closed && p.glui.get() == g)
            return &p;
    return nullptr;
}

Master::Parent *Master::find_parent(int window)
{
    for (Parent &p : parents_)
        if (p.window == window)
            return &p;
    return nullptr;
}

Master::Parent &Master::parent(int window)
{
    if (Parent *p = find_parent(window))
        return *p;
    parents_.push_back(Parent{window});
    return parents_.back();
}

GLUI *Master::panel_of(int window)
{
    Panel *p = find(window);
    return p ? p->glui.get() : nullptr;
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
        if (!p.closed)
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
    for (size_t i = 0; i < panels_.size(); ++i)
        if (!panels_[i].closed)
            panels_[i].glui->sync_live();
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
        if (s.parent == parent_window && s.shown && !s.closed)
            claims.push_back(EdgeClaim{s.edge, 1});
    claims.push_back(EdgeClaim{edge, 1});
    Rect at = layout_edges(size.w, size.h, claims).windows.back();
    at.w = std::max(1, at.w);
    at.h = std::max(1, at.h);
    const int window = ws_.make_subwindow(parent_window, at);
    panels_.push_back(Panel{std::make_unique<GLUI>(*this, metrics_, window), parent_window, edge, at});
    // The controls come after this, and the strip above is a pixel wide: the
    // subwindow takes its content's size before the first frame, whether
    // or not the parent's reshape reaches the master, and need not be
    // drawn for it (freeglut never draws a window X reports covered, as a
    // strip off the screen is).
    if (std::find(unplaced_.begin(), unplaced_.end(), parent_window) == unplaced_.end()) {
        if (unplaced_.empty())
            ws_.start_layout_timer();
        unplaced_.push_back(parent_window);
    }
    return panels_.back().glui.get();
}

// As after a content change (prepare_draw): once the program has seen
// the parent's size, a drawing area that changed calls its reshape.
void Master::place_new_subwindows()
{
    Entry entry(*this);
    const std::vector<int> parents = std::move(unplaced_);
    unplaced_.clear();
    for (int window : parents) {
        if (closing_)
            return;
        Parent &p = parent(window);
        if (p.dirty && relayout(p) && p.size_known) {
            ws_.post_redisplay(p.window);
            call_reshape(p);
        }
    }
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

// A control window takes its content's size, but no more than the screen
// has room for from its top-left corner: taller (or wider) content scrolls,
// and the window is wider (or taller) by the scroll bar. The room is
// measured when the content's size changes (first of all before the first
// frame), not when the window merely moves. A window so cut short takes the
// size the window system then reports (a window manager may make it
// smaller still); one that fits keeps its content's size.
void Master::fit(Panel &t)
{
    const int window = t.glui->get_glut_window_id();
    const Size content = t.glui->content_size();
    if (content.w != t.fitted.w || content.h != t.fitted.h) {
        t.fitted = content;
        Size want = content;
        const Rect at = ws_.screen_rect(window);
        const Size screen = ws_.screen_size();
        constexpr int least_room = 100;
        const int room_w = std::clamp(screen.w - std::max(0, at.x), least_room, kMaxWindowSize);
        const int room_h = std::clamp(screen.h - std::max(0, at.y), least_room, kMaxWindowSize);
        bool cut = false;
        if (want.h > room_h) {
            want.h = room_h;
            want.w += look::scroll_bar_width;
            cut = true;
        }
        if (want.w > room_w) {
            want.w = room_w;
            want.h = std::min(room_h, want.h + (cut ? 0 : look::scroll_bar_width));
            cut = true;
        }
        t.cut_short = cut;
        if (want.w != t.rect.w || want.h != t.rect.h) {
            t.rect.w = want.w;
            t.rect.h = want.h;
            t.reported = Size{};
            ws_.resize_window(window, want);
        }
    }
    if (t.cut_short && t.reported.w > 0 && t.reported.h > 0)
        t.glui->set_size(t.reported.w, t.reported.h);
    else
        t.glui->set_size(t.rect.w, t.rect.h);
}

void Master::panel_reshaped(int window, int w, int h)
{
    Panel *t = find(window);
    if (!t || t->parent != 0)
        return;
    t->reported = Size{w, h};
    if (t->cut_short)
        t->glui->set_size(w, h);
}

// --- Edge layout ----------------------------------------------------------

// A subwindow gets the thickness its content asks for (closed rollouts
// counted as open, so that it keeps it as they open and close); one whose
// strip is shorter than what its content shows scrolls along the edge (see
// GLUI::ensure_layout) and is thicker by the scroll bar (layout_edges).
Master::Layout Master::edges(int parent_window, Size size)
{
    Layout out;
    std::vector<EdgeClaim> claims;
    for (Panel &s : panels_) {
        if (s.parent != parent_window || !s.shown || s.closed)
            continue;
        const Size c = s.glui->content_size(), shown = s.glui->shown_content_size();
        const bool vertical = s.edge == GLUI_SUBWINDOW_LEFT || s.edge == GLUI_SUBWINDOW_RIGHT;
        claims.push_back(EdgeClaim{s.edge, vertical ? c.w : c.h, vertical ? shown.h : shown.w});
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
bool Master::relayout(Parent &p)
{
    p.dirty = false;
    const Layout layout = edges(p.window, parent_size(p));
    const bool area_changed = layout.free != p.area;
    p.area = layout.free;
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
    return area_changed;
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
    // The callback may add windows of the program's, and move `p`.
    const int window = p.window;
    void (*const reshape)(int, int) = p.reshape;
    ws_.set_current_window(window);
    reshape(size.w, size.h);
    if (old != 0 && old != window)
        ws_.set_current_window(old);
}

void Master::show_panel(int window_id, bool shown)
{
    Panel *s = find(window_id);
    if (!s || s->shown == shown || closing_)
        return;
    Entry entry(*this);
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

// --- Closing panel windows ------------------------------------------------

// The panel leaves the screen and the layout now, as a hidden one does, and
// is destroyed once the report being handled (the callback that closed it,
// say) is done with it.
void Master::close_panel(int window_id)
{
    Panel *s = find(window_id);
    if (!s || closing_)
        return;
    Entry entry(*this);
    const bool was_shown = s->shown;
    const int parent_window = s->parent;
    GLUI *g = s->glui.get();
    s->closed = true;
    s->shown = false;
    if (typing_window_ == window_id)
        typing_window_ = 0;
    // Its captures end, and its pop-up closes, as for a hidden window.
    g->dispatch(Event::cancel());
    popups_.window_hidden(window_id);
    ws_.destroy_window(window_id);
    if (parent_window == 0 || !was_shown)
        return;
    Parent &p = parent(parent_window);
    relayout(p);
    ws_.post_redisplay(p.window);
    call_reshape(p);
}

void Master::close_all()
{
    Entry entry(*this);
    for (GLUI *g : panels())
        close_panel(g->get_glut_window_id());
}

void Master::reap()
{
    if (closing_)
        return;
    // Out of the registry first: what the controls ask of the master as
    // they go finds it whole.
    std::vector<Panel> gone;
    for (auto it = panels_.begin(); it != panels_.end();) {
        if (it->closed) {
            gone.push_back(std::move(*it));
            it = panels_.erase(it);
        } else {
            ++it;
        }
    }
}

void Master::reshape_window(int window)
{
    if (const Panel *s = find(window)) {
        if (s->parent == 0)
            return;
        window = s->parent;
    }
    Parent &p = parent(window);
    const Size size = ws_.window_size(window);
    p.width = size.w;
    p.height = size.h;
    p.size_known = true;
    relayout(p);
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
    // A top-level window is its own parent: the pop-up goes over it, and
    // stays on the part of it that is on the screen.
    const int over = s->parent != 0 ? s->parent : window_id;
    const Rect at = s->parent != 0 ? s->rect : Rect{0, 0, s->rect.w, s->rect.h};
    const Size over_size = s->parent != 0 ? parent_size(parent(s->parent)) : Size{at.w, at.h};
    const Rect on_screen = ws_.screen_rect(over);
    const Rect room = popup_room(Rect{on_screen.x, on_screen.y, over_size.w, over_size.h},
                                 ws_.screen_size());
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
    Entry entry(*this);
    for (size_t i = 0; i < panels_.size(); ++i)
        if (!panels_[i].closed)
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
    Entry entry(*this);
    Panel *s = find(window);
    if (!s)
        return nullptr;
    if (s->parent == 0) {
        fit(*s);
    } else {
        // A subwindow made at run time, or one whose content changed size
        // (a label, a control added or hidden, ...), changes the drawing
        // area: once the program has seen its window's size, it sets its
        // viewport again, as after hide() and show().
        Parent &p = parent(s->parent);
        if (p.dirty && relayout(p) && p.size_known) {
            ws_.post_redisplay(p.window);
            call_reshape(p);
        }
    }
    s->glui->sync_live();
    return s->glui.get();
}

bool Master::take_pointer_carried_in(int window)
{
    for (Parent &p : parents_)
        if (p.window == window) {
            const bool carried = p.pointer_carried_in;
            p.pointer_carried_in = false;
            return carried;
        }
    return false;
}

void Master::pointer_event(int window, const Event &e)
{
    if (hold(Held::To::pointer, window, e))
        return;
    Entry entry(*this);
    const Panel *s = find(window);
    // A press in a subwindow keeps the pointer's events there wherever it
    // goes, so only here is it known to have been over the drawing area.
    if (s && s->parent != 0 && (e.type == EventType::Motion || e.type == EventType::Release)) {
        Parent &p = parent(s->parent);
        if (edges(p.window, parent_size(p)).free.contains(s->rect.x + e.x, s->rect.y + e.y))
            p.pointer_carried_in = true;
    }
    if (e.type == EventType::Release)
        popups_.button_released();
    if (popups_.to_holder(window, s && s->parent != 0 ? &s->rect : nullptr, e))
        return;
    if (e.type == EventType::Press && popups_.close_on_click())
        return;
    // A click in another panel takes the keyboard from a field elsewhere;
    // the wheel and the side buttons are no clicks and leave it there.
    if (is_click(e) && typing_window_ != window)
        typing_window_ = 0;
    to_panel(window, e);
}

void Master::passive_motion(int window, const Event &e)
{
    if (hold(Held::To::passive, window, e))
        return;
    Entry entry(*this);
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
//
// The focus goes as of the moment the pointer came into that window
// (x11::Link::give_focus): a focus given since, by the window manager on a
// click or from a task bar, stays where it was put.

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
    if (hold(Held::To::key, window, e))
        return;
    to_panel(window, e);
}

void Master::to_panel(int window, const Event &e)
{
    Entry entry(*this);
    if (Panel *s = find(window)) {
        s->glui->dispatch(e);
        note_typing(window);
        sync_live_all();
    }
}

// --- The program's windows --------------------------------------------------

void Master::note_typing(int window)
{
    const Panel *s = find(window);
    if (!s)
        return;
    const GLUI_Control *f = s->glui->focus();
    if (f && f->takes_text())
        typing_window_ = window;
    else if (typing_window_ == window)
        typing_window_ = 0;
}

Master::Panel *Master::typing_panel(int window)
{
    Panel *s = find(typing_window_);
    if (!s || !s->shown)
        return nullptr;
    const GLUI_Control *f = s->glui->focus();
    if (!f || !f->takes_text())
        return nullptr;
    if (s->parent != window && s->glui->get_main_gfx_window() != window)
        return nullptr;
    return s;
}

void Master::window_key(int window, const Event &e)
{
    Entry entry(*this);
    if (Panel *s = typing_panel(window)) {
        if (!hold(Held::To::program_key, window, e))
            to_panel(s->glui->get_glut_window_id(), e);
        return;
    }
    const Parent *p = find_parent(window);
    if (!p)
        return;
    if (e.type == EventType::Key && p->keyboard)
        p->keyboard(static_cast<unsigned char>(e.key), e.x, e.y);
    else if (e.type == EventType::Special && p->special)
        p->special(e.key, e.x, e.y);
    sync_live_all();
}

void Master::window_mouse(int window, int button, int state, int x, int y)
{
    Entry entry(*this);
    // Only a click ends the typing: the wheel and the side buttons over the
    // drawing area go to the program and leave the field as it is.
    const Event press = Event::press(x, y, button);
    if (state == GLUT_DOWN && is_click(press) && typing_panel(window) &&
        !hold(Held::To::program_click, window, press))
        end_typing(window);
    const Parent *p = find_parent(window);
    if (p && p->mouse)
        p->mouse(button, state, x, y);
    sync_live_all();
}

void Master::end_typing(int window)
{
    Entry entry(*this);
    if (Panel *s = typing_panel(window)) {
        typing_window_ = 0;
        s->glui->set_focus(nullptr);  // commits the field's edit
        sync_live_all();
        ws_.set_current_window(window);
    }
}

void Master::window_status(int window, int state)
{
    Entry entry(*this);
    if (state == GLUT_HIDDEN)
        window_hidden(window);
    const Parent *p = find_parent(window);
    if (!p || !p->visibility)
        return;
    ws_.set_current_window(window);
    p->visibility(state == GLUT_HIDDEN || state == GLUT_FULLY_COVERED ? GLUT_NOT_VISIBLE
                                                                      : GLUT_VISIBLE);
}

int Master::add_timer(void (*f)(int), int value)
{
    timers_.push_back(Timer{next_timer_, f, value});
    return next_timer_++;
}

void Master::timer_fired(int id)
{
    Entry entry(*this);
    const auto at = std::find_if(timers_.begin(), timers_.end(),
                                 [id](const Timer &t) { return t.id == id; });
    if (at == timers_.end())
        return;
    const Timer t = *at;
    timers_.erase(at);
    if (t.f)
        t.f(t.value);
    sync_live_all();
}

void Master::parent_reshaped(int window, int w, int h)
{
    Entry entry(*this);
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

// The window system gives pointer positions in the window's own pixels, so
// a window moved under a still pointer sees the pointer move by as much the
// other way. The reports of the window's place come in order with the
// pointer's events, so that the events before a move are read in the
// window's old place and those after it in its new one.
void Master::top_level_moved(int window, int x, int y)
{
    Event at;
    at.x = x;
    at.y = y;
    if (hold(Held::To::moved, window, at))
        return;
    ScreenPoint now;
    if (closing_ || !ws_.screen_place(window, x, y, &now))
        return;
    auto p = std::find_if(places_.begin(), places_.end(),
                          [window](const Place &q) { return q.window == window; });
    if (p == places_.end()) {
        places_.push_back(Place{window, now});
        return;
    }
    const ScreenPoint was = p->at;
    p->at = now;
    if (now == was)
        return;
    for (Panel &s : panels_) {
        const bool in = s.parent == window || (s.parent == 0 && s.glui->get_glut_window_id() == window);
        if (in)  // only what holds the pointer (a control, a bar) hears of it
            s.glui->moved_by(now.x - was.x, now.y - was.y);
    }
}

// A button held over one of the library's windows is released where the
// library never hears of it once the window is off the screen, so every
// pointer capture in the window, or in the subwindows of a parent that
// went, ends now.
void Master::window_hidden(int window)
{
    Entry entry(*this);
    for (size_t i = 0; i < panels_.size(); ++i) {
        if (panels_[i].closed)
            continue;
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
    // Nor does the pointer's input held for them go there later: a press
    // would take a capture that nothing ends.
    held_.erase(std::remove_if(held_.begin(), held_.end(),
                               [&](const Held &h) {
                                   if (h.to != Held::To::pointer && h.to != Held::To::passive)
                                       return false;
                                   const Panel *s = find(h.window);
                                   return !s || h.window == window || s->parent == window;
                               }),
                held_.end());
}

// --- Input during a paste -----------------------------------------------------

bool Master::offer_selection(Selection which, std::string_view utf8)
{
    return !closing_ && ws_.offer_selection(which, utf8);
}

void Master::request_selection(Selection which, std::size_t room, PasteDone done)
{
    if (closing_) {
        done(selection::Pasted{});
        return;
    }
    const std::uint64_t paste = next_paste_++;
    const auto answered = std::make_shared<bool>(false);
    const std::weak_ptr<Master *> self = self_;
    // The answer may come at once, within this call: then nothing waits.
    ws_.request_selection(
        which, room, [self, paste, answered, done = std::move(done)](const selection::Pasted &p) {
            *answered = true;
            done(p);
            if (const std::shared_ptr<Master *> m = self.lock())
                (*m)->paste_ended(paste);
        });
    if (!*answered)
        pastes_.push_back(paste);
}

bool Master::hold(Held::To to, int window, const Event &e)
{
    if (pastes_.empty() || handing_on_ || closing_)
        return false;
    held_.push_back(Held{to, window, e});
    return true;
}

void Master::paste_ended(std::uint64_t paste)
{
    const auto at = std::find(pastes_.begin(), pastes_.end(), paste);
    if (at == pastes_.end())
        return;  // answered within the call: nothing waited for it
    pastes_.erase(at);
    if (pastes_.empty())
        hand_on_held();
}

// In order, each with its window current as the window system makes it for
// its report, until a paste among them holds the rest again.
void Master::hand_on_held()
{
    if (handing_on_ || closing_ || held_.empty())
        return;
    Entry entry(*this);
    struct Handing {
        bool &flag;
        explicit Handing(bool &f) : flag(f) { flag = true; }
        ~Handing() { flag = false; }
    } handing(handing_on_);
    const int old = ws_.current_window();
    while (!held_.empty() && pastes_.empty() && !closing_) {
        const Held h = held_.front();
        held_.pop_front();
        hand_on(h);
    }
    if (old != 0 && !closing_)
        ws_.set_current_window(old);
}

void Master::hand_on(const Held &h)
{
    switch (h.to) {
    case Held::To::pointer:
    case Held::To::passive:
    case Held::To::key: {
        // A window closed or hidden since takes nothing.
        const Panel *s = find(h.window);
        if (!s || !s->shown)
            return;
        ws_.set_current_window(h.window);
        if (h.to == Held::To::pointer)
            pointer_event(h.window, h.e);
        else if (h.to == Held::To::passive)
            passive_motion(h.window, h.e);
        else
            dispatch(h.window, h.e);
        return;
    }
    case Held::To::moved: top_level_moved(h.window, h.e.x, h.e.y); return;
    case Held::To::program_key:
        ws_.set_current_window(h.window);
        window_key(h.window, h.e);
        return;
    case Held::To::program_click:
        ws_.set_current_window(h.window);
        end_typing(h.window);
        return;
    }
}

void Master::window_closed(int window)
{
    Panel *s = find(window);
    if (s && s->parent == 0)
        s->glui->hide();
}

}  // namespace GLUI_Internal
