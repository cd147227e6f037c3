#include "x11.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace glui::x11 {
namespace {

Display *as_display(void *d)
{
    return static_cast<Display *>(d);
}

// While one lives, X errors are ignored rather than ending the program: the
// windows looked at belong to other programs and may vanish at any moment.
class QuietErrors {
public:
    explicit QuietErrors(Display *d) : display_(d), old_(XSetErrorHandler(ignore)) {}
    ~QuietErrors()
    {
        XSync(display_, False);  // errors of the requests made meanwhile arrive now
        XSetErrorHandler(old_);
    }
    QuietErrors(const QuietErrors &) = delete;
    QuietErrors &operator=(const QuietErrors &) = delete;

private:
    static int ignore(Display *, XErrorEvent *) { return 0; }
    Display *display_;
    int (*old_)(Display *, XErrorEvent *);
};

}  // namespace

void *Link::display()
{
    // Any window of the program's made current tells the connection.
    if (!display_)
        display_ = glXGetCurrentDisplay();
    return display_;
}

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
    Display *d = as_display(display());
    if (!d || !window)
        return Grab::Busy;
    const unsigned int events = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    const int got = XGrabPointer(d, window, False, events, GrabModeAsync, GrabModeAsync, None, None,
                                 CurrentTime);
    return got == GrabSuccess ? Grab::Held : Grab::Busy;
}

void Link::ungrab_pointer()
{
    Display *d = as_display(display());
    if (!d)
        return;
    XUngrabPointer(d, CurrentTime);
    // At once, not when the event loop next flushes: the loop may sleep.
    XFlush(d);
}

Handle Link::focus()
{
    Display *d = as_display(display());
    if (!d)
        return follows_pointer;
    Window w = None;
    int revert = 0;
    XGetInputFocus(d, &w, &revert);
    return w == PointerRoot ? follows_pointer : w;
}

bool Link::inside(Handle w, Handle top)
{
    Display *d = as_display(display());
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

Handle Link::pointer_window()
{
    Display *d = as_display(display());
    if (!d)
        return 0;
    QuietErrors quiet(d);
    Window at = DefaultRootWindow(d), found = None;
    for (int depth = 0; depth < 64; ++depth) {
        Window root = None, child = None;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int mask = 0;
        if (!XQueryPointer(d, at, &root, &child, &rx, &ry, &wx, &wy, &mask))
            return 0;  // on another screen
        if (child == None)
            break;
        found = at = child;
    }
    return found;
}

void Link::give_focus(Handle top)
{
    Display *d = as_display(display());
    if (!d || !top)
        return;
    QuietErrors quiet(d);
    // GLUT hands the library no event's time to give instead.
    XSetInputFocus(d, top, RevertToParent, CurrentTime);
}

}  // namespace glui::x11
