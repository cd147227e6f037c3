// The few things the library asks of the X server below GLUT. freeglut has
// no call to hold the pointer for a pop-up, nor to tell or move the
// keyboard focus, nor to tell which window the pointer is over; these go
// over freeglut's own connection, the one its windows' GLX context is
// current on, so that the events they cause reach freeglut and the
// library's callbacks as usual. Xlib stays inside x11.cpp (the X
// selections, which need a connection of their own, are selections.cpp's).
#pragma once

#include <memory>
#include <vector>

namespace GLUI_Internal::x11 {

using Handle = unsigned long;  // an X window id

class Link {
public:
    Link();
    ~Link();
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;

    // The X window of a GLUT window (0 if there is none); the current GLUT
    // window is left as it was.
    Handle window_of(int glut_window);

    enum class Grab {
        Held,  // the pointer is the library's until ungrab_pointer
        Busy,  // another program holds it, or the window is not on screen: try again later
    };
    // Every press, release and motion on the screen then goes to `window`,
    // in its coordinates, and to no other window, this program's included.
    Grab grab_pointer(Handle window);
    void ungrab_pointer();

    // The window with the keyboard focus; `follows_pointer` when the focus
    // goes to whichever window the pointer is over, 0 when none has it.
    Handle focus();
    static constexpr Handle follows_pointer = 1;
    // Whether `w` is `top` or a window inside it.
    bool inside(Handle w, Handle top);
    // Where `w`'s top-left corner is in the root window; false if unknown.
    bool root_origin(Handle w, int *x, int *y);

    // The window manager's requests to close `window` (WM_DELETE_WINDOW,
    // its close button) no longer reach freeglut, which would destroy the
    // window and end the program: they are kept for take_close_requests(),
    // and `arrived` runs as each comes in. It runs while Xlib reads the
    // event, so it must call nothing that talks to the X server (setting a
    // GLUT timer is fine). The other windows' requests go to freeglut as
    // before. `window` must be one of freeglut's (see window_of).
    void keep_close_requests(Handle window, void (*arrived)());
    // The windows whose close was asked for since the last call, in order.
    std::vector<Handle> take_close_requests();

    // Where the close requests are taken out of Xlib's events (x11.cpp).
    struct CloseFilter;

    // Where the top-level window `top` is on the screen (its top-left
    // pixel), given what its configure event just said, (x, y): its place
    // on the screen when it is the root window's child, or, in a window
    // manager's frame, either its place on the screen (the synthetic event
    // the window manager sends when it moves the frame) or its place in
    // the frame (the server's own event, when it is resized). Asks the
    // server, so only for those events; false if it cannot be told.
    bool screen_place(Handle top, int x, int y, int *screen_x, int *screen_y);

    // The innermost window under the pointer, of whichever program; 0 when
    // the pointer is on no window (the root) or on another screen.
    Handle pointer_window();
    // Whether a pointer button is down, as the server has it now (its
    // presses may still be on their way to the program).
    bool buttons_down();
    // The keyboard focus to `top`, a top-level window of this program,
    // while another of its windows has it: ICCCM lets a client that holds
    // the focus move it among its own windows. It is moved as of the moment
    // the pointer last came into `top`, so a focus given since then (by the
    // window manager, on a click) stays; nothing moves if the pointer has
    // not been seen coming in.
    void give_focus(Handle top);

    // When the pointer comes into the program's windows (x11.cpp).
    struct Crossings;

private:
    void *display();  // freeglut's connection, or null before any window is current
    void watch_crossings(void *display);  // once, with the connection
    void *display_ = nullptr;
    std::unique_ptr<CloseFilter> closes_;
    std::unique_ptr<Crossings> crossings_;
};

// Xlib's error handlers (the program's own, or Xlib's, which print the
// error and end the process) stay in charge; the library's are put in
// front of them once, with its first window, only to note while one of
// them runs. An error reaches them from inside the request that failed,
// which may hold locks of Xlib's and of the GL driver's (a failed GLX
// request holds Mesa's), so whatever runs at exit from there must call
// neither: it would wait on those locks for ever. So, once glutInit has
// run (GLUT's own exit handler must come after), a process ending from one
// of them skips the exit handlers registered before this call (GLUT's,
// which destroys the GL contexts, and static destructors) and ends with
// the status its handler gave exit().
void watch_fatal_errors();
// Whether the process is inside an X error or I/O error handler: at exit,
// that it is ending from one.
bool in_error_handler();

// The Link of the library's window system, which the close filter reaches
// from inside Xlib (defined beside the window system, in glut_windows.cpp).
Link &the_link();

}  // namespace GLUI_Internal::x11
