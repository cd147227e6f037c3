// The few things the library asks of the X server below GLUT. freeglut has
// no call to hold the pointer for a pop-up, nor to tell where the keyboard
// focus is; these go over freeglut's own connection, the one its windows'
// GLX context is current on, so that the events they cause reach freeglut
// and the library's callbacks as usual. Xlib stays inside x11.cpp (the X
// selections, which need a connection of their own, are selections.cpp's).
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

private:
    void *display_ = nullptr;  // freeglut's connection, once known
};

}  // namespace glui::x11
