// The pop-up lists of listboxes: one pop-up open at a time, in a window of
// its own over the parent of the subwindow whose control opened it, and
// the pointer held for its client. The windows are made on first use, one
// per parent, and kept, hidden, for the next (see glut_windows.cpp: they
// share the parent's GL context and must live as long as it).
#pragma once

#include <vector>

#include "host.h"
#include "windows.h"

namespace GLUI_Internal {

class PopupPool {
public:
    explicit PopupPool(WindowSystem &ws) : ws_(ws) {}

    // Where the subwindow `sub` (of `parent`, at `sub_rect` in it) opens a
    // pop-up: placed for `anchor` (in the subwindow's pixels) within `room`
    // of the parent (see popup_room) by place_popup. Returns the size it got.
    Size open(int sub, int parent, const Rect &sub_rect, const Rect &room, const Rect &anchor,
              Size size, PopupClient *client);
    // Closes it for `client`, without telling the client.
    void close(PopupClient *client);
    void redraw();
    void hold(PopupClient *client);
    // Once the library is closing, the window system has let go already.
    void release(PopupClient *client, bool closing);

    // A pointer event of `window` (at `window_rect` in the parent) while the
    // pointer is held: it goes to the client, in the pop-up's pixels.
    // Says whether it went there.
    bool to_holder(int window, const Rect *window_rect, Event e);
    // A release reached one of the library's windows: a pointer kept past
    // the hold (see kept_for_press_) is let go once no button is down.
    void button_released();
    // A click in the library's windows while a pop-up is open and the
    // pointer not held closes the pop-up; says whether it did.
    bool close_on_click();
    // The library closes the pop-up and lets go of the pointer, and tells
    // the client so.
    void take_away();
    // `window` was unmapped: the pop-up goes if it is over it or was
    // opened by it.
    void window_hidden(int window);
    // The timer's look: the hold asked for again, the focus checked.
    void watch();
    // The hold asked for again (also before the pop-up draws).
    void try_grab();

    PopupClient *client() const { return popup_.client; }
    int window() const { return popup_.window; }
    Size size() const { return popup_.size; }
    Rect rect() const { return popup_.rect; }

private:
    void hide();
    void drop_hold();
    void start_watch();
    void watch_focus();

    WindowSystem &ws_;
    struct Popup {
        int window = 0;  // the one in use, or 0
        int parent = 0;
        int sub = 0;  // the subwindow whose control opened it
        PopupClient *client = nullptr;
        Size size;
        Rect rect;                // where it is, in the parent's pixels
        x11::Handle top = 0;      // the top-level window it is shown over
        x11::Handle focus = 0;    // where the keyboard focus was last seen
    } popup_;
    // The pointer held for a pop-up's client. The grab is on the subwindow
    // of the control that opened it, which stays on screen when the pop-up
    // closes (a grab ends with its window): so every pointer event comes to
    // that subwindow's callbacks, in its pixels, and goes on to the client.
    struct Hold {
        PopupClient *client = nullptr;
        int window = 0;  // GLUT id of the subwindow
        x11::Handle xwindow = 0;
        bool granted = false;  // else asked for again by the watch
    } hold_;
    // The hold let go while a button was down. A press made while the
    // pointer was held went to the hold's subwindow, and the server gave it
    // no grab of its own: letting go then would send that press's motion
    // and release to whatever window the pointer reaches, and the control
    // it pressed would wait for a release that never comes. So the pointer
    // stays held for the subwindow, as the press's own grab would have held
    // it, until no button is down.
    struct KeptForPress {
        int window = 0;  // GLUT id of the subwindow, or 0: not kept
        int parent = 0;  // the subwindow's parent: hiding either ends the grab
    } kept_for_press_;
    void let_go_if_no_button();
    bool watching_ = false;  // the watch's timer is set
    struct Kept {
        int parent;
        int window;
    };
    std::vector<Kept> kept_;  // one per parent, made on first use
};

}  // namespace GLUI_Internal
