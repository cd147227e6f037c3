/*
 * Plays the window system in memory: requests are appended to a shared call log, and state that
 * later queries and tests read is updated beside it. Pop-up state runs through three fields, with
 * open_popup setting the open client and its place, hold_pointer naming the holder, and route_held
 * passing it pointer events. Selections are answered at once while owned, and otherwise queue
 * until the test answers them. Window requests fill a table of windows and their sizes, which the
 * size, position and top-level queries consult. Control callbacks land in the same log through
 * Callbacks::record, so their order relative to host requests can be checked.
 */
#include "glui_testing/fake_host.h"

#include "event.h"

#include <algorithm>
#include <stdexcept>

namespace glui_testing {

std::ostream &operator<<(std::ostream &os, const Call &c)
{
    // Indexed by Call::Kind, so the order here must match the enum exactly. A kind added in the
    // middle of the enum needs its name at the same position, or later calls print under wrong
    // names.
    static const char *const names[] = {"current",      "set_current",    "post_redisplay",
                                        "want_idle",    "layout_changed", "open_popup",
                                        "close_popup",  "redraw_popup",   "hold_pointer",
                                        "release_pointer", "callback", "show_panel",
                                        "set_idle",     "window_size",    "screen_rect", "screen_size", "make_subwindow",
                                        "make_toplevel", "place_subwindows", "resize_window",
                                        "show_window",  "hide_window",    "make_popup_window",
                                        "show_popup_window", "top_level", "x_window",
                                        "grab_pointer", "ungrab_pointer", "focus",
                                        "inside",       "start_watch_timer", "screen_place",
                                        "close_panel",  "destroy_window",    "pointer_window",
                                        "give_focus",   "start_layout_timer",
                                        "offer_selection", "request_selection"};
    os << names[c.kind] << "(" << c.arg;
    // Only Callback prints its value. show_panel and place_subwindows fill value too, and
    // operator== compares it.
    if (c.kind == Call::Callback)
        os << ", value=" << c.value;
    return os << ")";
}

// ---------------------------------------------------------------- the Host seam

bool FakeHost::offer_selection(GLUI_Internal::Selection which, std::string_view utf8)
{
    const int i = which == GLUI_Internal::Selection::clipboard ? 0 : 1;
    calls.push_back({Call::OfferSelection, i});
    // The text is sanitized as it is stored, so a later local paste starts from the cleaned copy.
    selections[i] = GLUI_Internal::utf8_sanitized(utf8);
    owned[i] = true;
    return true;
}

void FakeHost::request_selection(GLUI_Internal::Selection which, std::size_t room,
                                 GLUI_Internal::PasteDone done)
{
    const int i = which == GLUI_Internal::Selection::clipboard ? 0 : 1;
    calls.push_back({Call::RequestSelection, i});
    if (owned[i]) {
        // For an owned selection, done runs before this function returns and nothing is queued, so
        // a caller must be ready for its answer during the request.
        done(GLUI_Internal::selection::local_paste(selections[i], room));
        return;
    }
    pastes.push_back(PasteRequest{which, room, std::move(done)});
}

void FakeHost::other_owner(GLUI_Internal::Selection which, std::string text)
{
    const int i = which == GLUI_Internal::Selection::clipboard ? 0 : 1;
    // The text is kept raw here and sanitized in answer_paste. A paste already waiting gets this
    // new text, because the selection is read when answered, not when requested.
    selections[i] = std::move(text);
    owned[i] = false;
}

void FakeHost::answer_paste(GLUI_Internal::selection::Paste status)
{
    if (pastes.empty())
        throw std::logic_error("no paste is waiting");
    // The request is moved out and erased before done runs, so the callback may request another
    // paste, which appends to the same vector.
    PasteRequest p = std::move(pastes.front());
    pastes.erase(pastes.begin());
    const int i = p.which == GLUI_Internal::Selection::clipboard ? 0 : 1;
    GLUI_Internal::selection::Pasted answer;
    if (status == GLUI_Internal::selection::Paste::whole) {
        answer = GLUI_Internal::selection::local_paste(
            GLUI_Internal::utf8_sanitized(selections[i]), p.room);
    } else {
        // With any status but whole, only the status is set and the selection's text is not
        // consulted.
        answer.status = status;
    }
    p.done(answer);
}

int FakeHost::current_window()
{
    calls.push_back({Call::Current, current});
    return current;
}

void FakeHost::set_current_window(int window_id)
{
    calls.push_back({Call::SetCurrent, window_id});
    current = window_id;
}

void FakeHost::post_redisplay(int window_id)
{
    calls.push_back({Call::Redisplay, window_id});
    redisplays.push_back(window_id);
}

void FakeHost::want_idle(bool wanted)
{
    calls.push_back({Call::WantIdle, wanted ? 1 : 0});
    // A running balance, not a flag: two requests for idle and one withdrawal leave 1.
    idle_balance += wanted ? 1 : -1;
}

void FakeHost::layout_changed(int window_id)
{
    calls.push_back({Call::LayoutChanged, window_id});
    ++layout_changes;
}

GLUI_Internal::Size FakeHost::open_popup(int window_id, const GLUI_Internal::Rect &anchor,
                                         GLUI_Internal::Size size,
                                         GLUI_Internal::PopupClient *client)
{
    calls.push_back({Call::OpenPopup, window_id});
    // Reopening for the same client skips the closing step, so that client gets no popup_closed
    // call.
    if (popup && popup != client) {
        GLUI_Internal::PopupClient *old = popup;
        // The old pop-up and its hold are cleared before popup_closed runs, so a client that calls
        // back into the host finds its pop-up already gone.
        popup = nullptr;
        if (holder == old)
            holder = nullptr;
        old->popup_closed();
    }
    // Only the height is cut: with max_popup_height 120, a request of 200 by 300 is given 200 by
    // 120. Both sizes are kept in the opened record.
    const GLUI_Internal::Size given{size.w,
                           max_popup_height > 0 ? std::min(size.h, max_popup_height) : size.h};
    opened.push_back(PopupRequest{window_id, anchor, size, given, client});
    popup = client;
    // Right below the box, where the real host puts it when it fits.
    popup_at = GLUI_Internal::Rect{anchor.x, anchor.y + anchor.h, given.w, given.h};
    return given;
}

void FakeHost::close_popup(GLUI_Internal::PopupClient *client)
{
    // Recorded even when the client's pop-up is not the open one, in which case the open pop-up
    // stays. popup_closed is not called, and the holder is left for release_pointer to clear.
    calls.push_back({Call::ClosePopup, 0});
    closed.push_back(client);
    if (popup == client)
        popup = nullptr;
}

void FakeHost::redraw_popup()
{
    calls.push_back({Call::RedrawPopup, 0});
    ++popup_redraws;
}

void FakeHost::hold_pointer(GLUI_Internal::PopupClient *client)
{
    calls.push_back({Call::HoldPointer, 0});
    if (client != popup)
        throw std::logic_error("the pointer held for a client whose pop-up is not open");
    holder = client;
}

void FakeHost::release_pointer(GLUI_Internal::PopupClient *client)
{
    calls.push_back({Call::ReleasePointer, 0});
    if (holder == client)
        holder = nullptr;
}

void FakeHost::show_panel(int window_id, bool shown)
{
    calls.push_back({Call::ShowPanel, window_id, shown ? 1 : 0});
    panels_shown.emplace_back(window_id, shown);
}

void FakeHost::close_panel(int window_id)
{
    calls.push_back({Call::ClosePanel, window_id});
    panels_closed.push_back(window_id);
}

// ---------------------------------------------------------------- the WindowSystem seam

void FakeHost::set_idle(bool installed)
{
    calls.push_back({Call::SetIdle, installed ? 1 : 0});
    idle_installed = installed;
}

GLUI_Internal::Size FakeHost::window_size(int window)
{
    calls.push_back({Call::WindowSize, window});
    const auto s = sizes.find(window);
    // A window with no entry in sizes gets a default Size rather than an error.
    return s == sizes.end() ? GLUI_Internal::Size{} : s->second;
}

GLUI_Internal::Rect FakeHost::screen_rect(int window)
{
    calls.push_back({Call::ScreenRect, window});
    const auto r = screen_rects.find(window);
    if (r != screen_rects.end())
        return r->second;
    const auto s = sizes.find(window);
    return s == sizes.end() ? GLUI_Internal::Rect{}
                            : GLUI_Internal::Rect{0, 0, s->second.w, s->second.h};
}

GLUI_Internal::Size FakeHost::screen_size()
{
    calls.push_back({Call::ScreenSize, 0});
    return screen;
}

int FakeHost::make_subwindow(int parent, const GLUI_Internal::Rect &r)
{
    calls.push_back({Call::MakeSubwindow, parent});
    // Ids count up from next_window and are not reused after destroy_window. The log holds the
    // parent, so the new id is known from the return value.
    const int id = next_window++;
    windows[id] = Window{parent, r, true, "", false};
    sizes[id] = GLUI_Internal::Size{r.w, r.h};
    return id;
}

int FakeHost::make_toplevel(const char *title, int x, int y, GLUI_Internal::Size size)
{
    calls.push_back({Call::MakeToplevel, 0});
    const int id = next_window++;
    // Parent 0 marks a top-level window, which is where top_level stops climbing. The title
    // becomes a std::string, so it must not be null.
    windows[id] = Window{0, GLUI_Internal::Rect{x, y, size.w, size.h}, true, title, false};
    sizes[id] = size;
    return id;
}

void FakeHost::place_subwindows(int parent, const std::vector<GLUI_Internal::Placement> &moved)
{
    calls.push_back({Call::PlaceSubwindows, parent, static_cast<int>(moved.size())});
    for (const GLUI_Internal::Placement &m : moved) {
        placed.push_back(m);
        // Indexing the map creates a default entry for an id not made here. Rectangle and size are
        // updated together so that window_size agrees with the new place.
        windows[m.window].rect = m.rect;
        sizes[m.window] = GLUI_Internal::Size{m.rect.w, m.rect.h};
    }
}

void FakeHost::resize_window(int window, GLUI_Internal::Size size)
{
    calls.push_back({Call::ResizeWindow, window});
    windows[window].rect.w = size.w;
    windows[window].rect.h = size.h;
    sizes[window] = size;
}

void FakeHost::show_window(int window)
{
    calls.push_back({Call::ShowWindow, window});
    windows[window].shown = true;
}

void FakeHost::hide_window(int window)
{
    calls.push_back({Call::HideWindow, window});
    windows[window].shown = false;
}

void FakeHost::destroy_window(int window)
{
    calls.push_back({Call::DestroyWindow, window});
    windows[window].shown = false;
    // The entry stays in the map, so a test can still inspect the window afterwards.
    windows[window].destroyed = true;
}

int FakeHost::make_popup_window(int parent, const GLUI_Internal::Rect &r)
{
    calls.push_back({Call::MakePopupWindow, parent});
    const int id = next_window++;
    // Unlike make_subwindow, this adds nothing to sizes, so window_size returns a default Size
    // unless an entry is set separately.
    windows[id] = Window{parent, r, true, "", true};
    return id;
}

void FakeHost::show_popup_window(int window, const GLUI_Internal::Rect &r)
{
    calls.push_back({Call::ShowPopupWindow, window});
    windows[window].rect = r;
    windows[window].shown = true;
}

int FakeHost::top_level(int window)
{
    calls.push_back({Call::TopLevel, window});
    // Climbs until a parent is 0 or the id is not in the map. If 11 is a child of 10, and 10 a
    // child of the unregistered window 1, the answer for 11 is 1.
    for (auto w = windows.find(window); w != windows.end() && w->second.parent != 0;
         w = windows.find(window))
        window = w->second.parent;
    return window;
}

GLUI_Internal::x11::Handle FakeHost::x_window(int window)
{
    calls.push_back({Call::XWindow, window});
    return 1000 + static_cast<GLUI_Internal::x11::Handle>(window);
}

bool FakeHost::grab_pointer(GLUI_Internal::x11::Handle window)
{
    calls.push_back({Call::GrabPointer, static_cast<int>(window)});
    // Only a granted grab counts, while ungrab_pointer always subtracts, so an ungrab after a
    // refusal takes the balance below zero.
    if (grab_granted)
        ++grabs;
    return grab_granted;
}

void FakeHost::ungrab_pointer()
{
    calls.push_back({Call::UngrabPointer, 0});
    --grabs;
}

GLUI_Internal::x11::Handle FakeHost::focus()
{
    calls.push_back({Call::Focus, 0});
    return focus_window;
}

bool FakeHost::inside(GLUI_Internal::x11::Handle w, GLUI_Internal::x11::Handle top)
{
    calls.push_back({Call::Inside, static_cast<int>(w)});
    return w == top;
}

GLUI_Internal::x11::Handle FakeHost::pointer_window()
{
    calls.push_back({Call::PointerWindow, 0});
    return pointer_over;
}

void FakeHost::give_focus(GLUI_Internal::x11::Handle top)
{
    calls.push_back({Call::GiveFocus, static_cast<int>(top)});
    focus_window = top;
}

void FakeHost::start_watch_timer()
{
    // Only recorded: no timer runs, and nothing fires later from here.
    calls.push_back({Call::StartWatchTimer, 0});
}

void FakeHost::start_layout_timer()
{
    calls.push_back({Call::StartLayoutTimer, 0});
}

bool FakeHost::screen_place(int window, int x, int y, GLUI_Internal::ScreenPoint *at)
{
    calls.push_back({Call::ScreenPlace, window});
    *at = GLUI_Internal::ScreenPoint{x, y};
    return true;
}

bool FakeHost::route_held(const GLUI_Internal::Event &e)
{
    if (!holder ||
        (e.type != GLUI_Internal::EventType::Press && e.type != GLUI_Internal::EventType::Release &&
         e.type != GLUI_Internal::EventType::Motion))
        return false;
    GLUI_Internal::Event moved = e;
    // Turns panel pixels into pop-up pixels on a copy: with the pop-up at 30, 60, an event at 35,
    // 70 arrives as 5, 10.
    moved.x -= popup_at.x;
    moved.y -= popup_at.y;
    holder->popup_event(moved);
    return true;
}

void FakeHost::click_outside_popup(int x, int y)
{
    if (!holder)
        throw std::logic_error("a click outside the pop-up, but the pointer is not held");
    route_held(GLUI_Internal::Event::press(x, y));
    // If the holder lets go of the pointer during the press, route_held returns false here and the
    // release is delivered to nobody.
    route_held(GLUI_Internal::Event::release(x, y));
}

void FakeHost::take_popup_away()
{
    if (!popup)
        throw std::logic_error("the pop-up taken away, but no pop-up is open");
    GLUI_Internal::PopupClient *c = popup;
    // Both fields are cleared before the client is told, as in open_popup. Nothing is logged for
    // this, since it is an event from outside and not a request.
    popup = nullptr;
    holder = nullptr;
    c->popup_closed();
}

// ---------------------------------------------------------------- what was asked

std::vector<Call> FakeHost::without(std::initializer_list<Call> dropped) const
{
    std::vector<Call> out;
    for (const Call &c : calls) {
        bool drop = c.kind == Call::Current;
        // Matches kind and argument but ignores value, so dropping ShowPanel for window 2 removes
        // both its show and hide calls.
        for (const Call &d : dropped)
            drop = drop || (c.kind == d.kind && c.arg == d.arg);
        if (!drop)
            out.push_back(c);
    }
    return out;
}

int FakeHost::count(Call::Kind kind) const
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [kind](const Call &c) { return c.kind == kind; }));
}

std::vector<int> FakeHost::callback_ids() const
{
    std::vector<int> ids;
    for (const Call &c : calls)
        if (c.kind == Call::Callback)
            ids.push_back(c.arg);
    return ids;
}

// ---------------------------------------------------------------- the callback

void Callbacks::record(int id)
{
    // Logged before the probe runs, so the probe sees this callback in the list and requests it
    // makes come after. With nothing watched, the value is 0.
    if (host)
        host->calls.push_back({Call::Callback, id, watched ? *watched : 0});
    if (probe)
        probe(id);
}

void Callbacks::reset()
{
    // These pointers are static and outlive any one host. Clear them before the host or watched
    // variable is destroyed, or a later record would use a dangling pointer.
    host = nullptr;
    watched = nullptr;
    probe = nullptr;
}

}  // namespace glui_testing
