// What the master asks of the window system: making, placing, showing and
// hiding the library's windows, the parents' sizes, the pointer grab and
// focus watch of the pop-ups, and the X selections. The master's logic (the registry of
// panel windows, the edge layout, the pop-up pool) sits above this seam and
// is tested without a display; glut_windows.cpp is the real one, over GLUT
// and, where GLUT has no call for it, Xlib.
#pragma once

#include "glui_internal.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "selections.h"
#include "x11.h"

namespace GLUI_Internal {

// A subwindow moved or sized by a relayout, in its parent's pixels.
struct Placement {
    int window;
    Rect rect;
};

// A point on the screen, in the root window's pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint &o) const { return x == o.x && y == o.y; }
    bool operator!=(const ScreenPoint &o) const { return !(*this == o); }
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // What the controls ask, passed on by the master.
    virtual int current_window() = 0;
    virtual void set_current_window(int window_id) = 0;
    virtual void post_redisplay(int window_id) = 0;
    // Whether the library's idle callback is installed.
    virtual void set_idle(bool installed) = 0;
    // The X selections the panels' fields copy and paste through (the
    // master passes Host::offer_selection and Host::request_selection on):
    // the program's selections service (selections.h).
    virtual bool offer_selection(Selection which, std::string_view utf8) = 0;
    virtual void request_selection(Selection which, std::size_t room, PasteDone done) = 0;

    // A window's size in pixels, as the window system has it now.
    virtual Size window_size(int window) = 0;
    // Where a window's inside is on the screen: its top-left corner in the
    // screen's pixels (the root window's), and its size.
    virtual Rect screen_rect(int window) = 0;
    virtual Size screen_size() = 0;
    // A panel subwindow of `parent` at `r`, with the library's callbacks.
    // Returns its id.
    virtual int make_subwindow(int parent, const Rect &r) = 0;
    // A top-level panel window titled `title`, of `size`, at `x`, `y` on
    // the screen (-1: where the window manager likes), with the library's
    // callbacks. Returns its id.
    virtual int make_toplevel(const char *title, int x, int y, Size size) = 0;
    // A relayout of `parent`'s subwindows: `moved` are those whose place
    // changed, moved at once, before the parent draws again.
    virtual void place_subwindows(int parent, const std::vector<Placement> &moved) = 0;
    // A top-level window's size changes to `size`.
    virtual void resize_window(int window, Size size) = 0;
    virtual void show_window(int window) = 0;
    virtual void hide_window(int window) = 0;
    // A panel window closed: off the screen, never to be drawn for its
    // panel again. (The window system may keep it for a panel made later.)
    virtual void destroy_window(int window) = 0;

    // A pop-up window over `parent` at `r`, shown on top and asked to draw.
    // Returns its id.
    virtual int make_popup_window(int parent, const Rect &r) = 0;
    // A pop-up window made earlier, moved to `r`, shown on top and asked to draw.
    virtual void show_popup_window(int window, const Rect &r) = 0;

    // The top-level window a window is in.
    virtual int top_level(int window) = 0;
    // The X window of a GLUT window (0 if none).
    virtual x11::Handle x_window(int window) = 0;
    // The pointer for `window` alone (see x11::Link); false: try again later.
    virtual bool grab_pointer(x11::Handle window) = 0;
    virtual void ungrab_pointer() = 0;
    virtual x11::Handle focus() = 0;
    virtual bool inside(x11::Handle w, x11::Handle top) = 0;
    // The innermost window under the pointer, of any program (0: none).
    virtual x11::Handle pointer_window() = 0;
    // Whether a pointer button is down now (see x11::Link::buttons_down).
    virtual bool buttons_down() = 0;
    // The keyboard focus to this program's top-level window `top`.
    virtual void give_focus(x11::Handle top) = 0;
    // A few hundredths of a second from now, the master's watch() runs.
    virtual void start_watch_timer() = 0;
    // The master's place_new_subwindows() runs before the window system
    // next draws any window.
    virtual void start_layout_timer() = 0;

    // Where the top-level window `window` is on the screen (its top-left
    // pixel), just as the window system reports it at (x, y) (GLUT's
    // position callback); false if that cannot be told. The report is in
    // order with the pointer's events, but under a window manager that
    // keeps the window in a frame some reports give its place in the frame
    // instead: the window system tells them apart.
    virtual bool screen_place(int window, int x, int y, ScreenPoint *at) = 0;
};

}  // namespace GLUI_Internal
