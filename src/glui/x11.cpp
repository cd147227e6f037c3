#include "x11.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include "x11_quiet.h"

namespace glui::x11 {
namespace {

Display *as_display(void *d)
{
    return static_cast<Display *>(d);
}

}  // namespace

Handle Link::window_of(int glut_window)
{
    const int old = glutGetWindow();
    glutSetWindow(glut_window);
    // freeglut makes a window's drawable current with its context.
    Display *d = glXGetCurrentDisplay();
    const Handle w = glXGetCurrentDrawable();
    if (old != 0)
        glutSetWindow(old);
    if (d)
        display_ = d;
    return d ? w : 0;
}

Link::Grab Link::grab_pointer(Handle window)
{
    Display *d = as_display(display_);
    if (!d || !window)
        return Grab::Busy;
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    const int got = XGrabPointer(d, window, False, events, GrabModeAsync, GrabModeAsync, None, None,
                                 CurrentTime);
    return got == GrabSuccess ? Grab::Held : Grab::Busy;
}

void Link::ungrab_pointer()
{
    Display *d = as_display(display_);
    if (!d)
        return;
    XUngrabPointer(d, CurrentTime);
    // At once, not when the event loop next flushes: the loop may sleep.
    XFlush(d);
}

Handle Link::focus()
{
    Display *d = as_display(display_);
    if (!d)
        return follows_pointer;
    Window w = None;
    int revert = 0;
    XGetInputFocus(d, &w, &revert);
    return w == PointerRoot ? follows_pointer : w;
}

bool Link::inside(Handle w, Handle top)
{
    Display *d = as_display(display_);
    if (!d || w == None)
        return false;
    QuietErrors quiet(d);
    for (int depth = 0; depth < 64 && w != None; ++depth) {
        if (w == top)
            return true;
        Window root = None, parent = None, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n))
            return false;
        if (children)
            XFree(children);
        if (parent == root)
            return false;
        w = parent;
    }
    return false;
}

}  // namespace glui::x11
