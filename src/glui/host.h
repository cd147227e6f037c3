// The window-system operations controls need, behind a seam so that the
// controls' behaviour can be tested without a display.
#pragma once

#include "glui_internal.h"

#include <cstddef>
#include <string_view>

#include "selections.h"

namespace GLUI_Internal {

struct Event;
class Painter;

// What a pop-up list shows and how it answers input. The pop-up is a window
// of its own over the subwindow's parent, so nothing clips it.
class PopupClient {
public:
    virtual ~PopupClient() = default;
    virtual void popup_draw(Painter &p) const = 0;
    // Pointer coordinates are the pop-up's own pixels; while the host holds
    // the pointer for the client they can lie outside the pop-up.
    virtual void popup_event(const Event &e) = 0;
    // The host closed the pop-up, and let go of the pointer if it held it
    // for the client: another pop-up opened, the window under the pop-up was
    // hidden or lost the keyboard focus, or a click landed on a panel before
    // the pointer was held.
    virtual void popup_closed() = 0;
};

class Host {
public:
    virtual ~Host() = default;
    virtual int current_window() = 0;
    virtual void set_current_window(int window_id) = 0;
    // Ask for the window to be drawn again (GLUT's post-redisplay).
    virtual void post_redisplay(int window_id) = 0;
    // A control needs idle calls (auto-repeat) until it says otherwise.
    virtual void want_idle(bool wanted) = 0;
    // A subwindow's content asks for a different size.
    virtual void layout_changed(int window_id) = 0;
    // The program hid or showed a whole panel window.
    virtual void show_panel(int window_id, bool shown) = 0;
    // The program closed a panel window: it and its controls go (see
    // GLUI::close).
    virtual void close_panel(int window_id) = 0;
    // Opens a pop-up of `size` next to `anchor` (in the window's pixels),
    // on the screen and in the parent window: below it if it fits, else
    // above, else over it, as much as fits (see place_popup). Returns the
    // size it got. One pop-up is open at a time.
    virtual Size open_popup(int window_id, const Rect &anchor, Size size, PopupClient *client) = 0;
    virtual void close_popup(PopupClient *client) = 0;
    virtual void redraw_popup() = 0;
    // Holds the pointer for the client of the open pop-up: from then on
    // every press, release and motion on the screen, over any window of any
    // program, goes to the client's popup_event and to no window, until
    // release_pointer. The hold may outlast the pop-up: a client that closes
    // on a press keeps the pointer until that press's release, so that the
    // release lands nowhere either. (The window system may keep the pointer
    // from the host for a moment, while another program holds it; the host
    // then takes it as soon as it can.)
    virtual void hold_pointer(PopupClient *client) = 0;
    virtual void release_pointer(PopupClient *client) = 0;
    // Seconds on a steady clock, for auto-repeat and multi-clicks.
    virtual double now();
    // The X selections, as the text fields copy and paste: by default the
    // program's selections service (selections.h, the_selections()). The
    // master's passes them to its window system, and holds the input that
    // follows a paste until the paste ends (master.h).
    virtual bool offer_selection(Selection which, std::string_view utf8);
    virtual void request_selection(Selection which, std::size_t room, PasteDone done);
};

// A host for controls that live in no window (layout and event handling
// off screen, benchmarks, fuzzing): it remembers the current window and
// does nothing else; a pop-up gets the size it asks for.
class DetachedHost : public Host {
public:
    int current_window() override { return current; }
    void set_current_window(int window_id) override { current = window_id; }
    void post_redisplay(int) override {}
    void want_idle(bool) override {}
    void layout_changed(int) override {}
    void show_panel(int, bool) override {}
    void close_panel(int) override {}
    Size open_popup(int, const Rect &, Size size, PopupClient *) override { return size; }
    void close_popup(PopupClient *) override {}
    void redraw_popup() override {}
    void hold_pointer(PopupClient *) override {}
    void release_pointer(PopupClient *) override {}
    // No selections: nothing is offered, and a paste is empty at once.
    bool offer_selection(Selection, std::string_view) override { return false; }
    void request_selection(Selection, std::size_t, PasteDone done) override
    {
        done(selection::Pasted{});
    }

    int current = 0;
};

}  // namespace GLUI_Internal
