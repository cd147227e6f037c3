// The few things the library asks of the X server below GLUT. freeglut has
// no call to hold the pointer for a pop-up, nor to tell or move the
// keyboard focus, nor to tell which window the pointer is over; these go
// over freeglut's own connection, the one its windows' GLX context is
// current on, so that the events they cause reach freeglut
// and the library's callbacks as usual. Xlib stays inside x11.cpp.
#pragma once

namespace glui::x11 {

using Handle = unsigned long;  // an X window id

class Link {
public:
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

    // The innermost window under the pointer, of whichever program; 0 when
    // the pointer is on no window (the root) or on another screen.
    Handle pointer_window();
    // The keyboard focus to `top`, a top-level window of this program,
    // while another of its windows has it: ICCCM lets a client that holds
    // the focus move it among its own windows.
    void give_focus(Handle top);

private:
    void *display();  // freeglut's connection, or null before any window is current
    void *display_ = nullptr;
};

}  // namespace glui::x11
