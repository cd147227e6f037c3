#include "x11.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
// XESetWireToEvent: the hook where Xlib turns what the server sent into an
// event for its queue. Last, and its min and max macros gone.
#include <X11/Xlibint.h>
#undef min
#undef max

#include "x11_quiet.h"

namespace GLUI_Internal::x11 {
namespace {

Display *as_display(void *d)
{
    return static_cast<Display *>(d);
}

}  // namespace

// A window manager closes a window by sending it a client message,
// WM_PROTOCOLS with WM_DELETE_WINDOW. freeglut answers it by destroying the
// window (and, by default, ending the program), and nothing a program can
// register runs before that is decided. So for the windows kept here the
// message is taken out as Xlib makes it an event, before it reaches the
// queue freeglut reads: Xlib calls the display's converter for each event
// it receives, and drops the event when the converter says False.
struct Link::CloseFilter {
    using Convert = Bool (*)(Display *, XEvent *, xEvent *);

    Display *display = nullptr;
    Convert next = nullptr;  // Xlib's own converter of client messages
    Atom protocols = None;
    Atom delete_window = None;
    std::vector<Handle> windows;  // whose requests are kept
    std::vector<Handle> requests;  // kept since the last take
    void (*arrived)() = nullptr;

    // Inside Xlib, with the display locked: no Xlib call here.
    static Bool convert(Display *d, XEvent *event, xEvent *wire)
    {
        CloseFilter *f = the_link().closes_.get();
        if (!f || f->display != d || !f->next)
            return False;
        if (!f->next(d, event, wire))
            return False;
        const XClientMessageEvent &m = event->xclient;
        if (m.type != ClientMessage || m.message_type != f->protocols || m.format != 32 ||
            static_cast<Atom>(m.data.l[0]) != f->delete_window ||
            std::find(f->windows.begin(), f->windows.end(), m.window) == f->windows.end())
            return True;
        f->requests.push_back(m.window);
        if (f->arrived)
            f->arrived();
        return False;
    }
};

// When the pointer last came into each of the program's windows, as the
// server stamped it: a focus the library moves to where the pointer is goes
// as of that moment, so that a focus given since (the window manager's on a
// click, or a task bar's) stands, however late the library reads the
// crossings. The pointer coming back where it was when another client let
// it go is no coming in. Taken from the events as Xlib makes them, like
// the close requests above: everything the server sent before the answer
// to a request is in by the time the request returns.
struct Link::Crossings {
    using Convert = Bool (*)(Display *, XEvent *, xEvent *);

    struct Seen {
        Handle window;
        unsigned long entered;  // 0: not yet seen coming in
        bool left_by_grab;      // the pointer left it when a grab began
    };
    Display *display = nullptr;
    Convert next_enter = nullptr, next_leave = nullptr;
    std::vector<Seen> windows;

    Seen &of(Handle w)
    {
        for (Seen &k : windows)
            if (k.window == w)
                return k;
        if (windows.size() >= 256)
            windows.erase(windows.begin());
        windows.push_back(Seen{w, 0, false});
        return windows.back();
    }

    // Inside Xlib, with the display locked: no Xlib call here.
    static Bool convert(Display *d, XEvent *event, xEvent *wire)
    {
        Crossings *c = the_link().crossings_.get();
        if (!c || c->display != d)
            return False;
        const Convert next = wire->u.u.type == EnterNotify ? c->next_enter : c->next_leave;
        if (!next || !next(d, event, wire))
            return False;
        const XCrossingEvent &e = event->xcrossing;
        Seen &k = c->of(e.window);
        if (e.type == LeaveNotify) {
            if (e.mode == NotifyGrab)
                k.left_by_grab = true;
        } else if (e.mode == NotifyNormal || (e.mode == NotifyUngrab && !k.left_by_grab)) {
            k.entered = e.time;
            k.left_by_grab = false;
        } else if (e.mode == NotifyUngrab) {
            k.left_by_grab = false;
        }
        return True;
    }
};

namespace {

int (*earlier_error)(Display *, XErrorEvent *) = nullptr;
int (*earlier_io_error)(Display *) = nullptr;
bool handling = false;

int noting_error(Display *d, XErrorEvent *e)
{
    const bool was = handling;
    handling = true;
    const int r = earlier_error ? earlier_error(d, e) : 0;
    handling = was;  // the handler let the program go on
    return r;
}

// Xlib ends the process when this returns, if the earlier one did not.
int noting_io_error(Display *d)
{
    handling = true;
    return earlier_io_error ? earlier_io_error(d) : 0;
}

// At exit, after the program's later exit handlers and before GLUT's own
// (which destroys every window's GL context, and so would wait for ever
// on the driver's lock that a failed GLX request holds): ending from an X
// error handler, the process ends here, with the status it was given.
void end_at_once(int status, void *)
{
    if (!handling)
        return;
    std::fflush(nullptr);
    std::_Exit(status);
}

}  // namespace

void watch_fatal_errors()
{
    if (earlier_error || earlier_io_error)
        return;
    earlier_error = XSetErrorHandler(noting_error);
    earlier_io_error = XSetIOErrorHandler(noting_io_error);
    on_exit(end_at_once, nullptr);
}

bool in_error_handler()
{
    return handling;
}

Link::Link() = default;

Link::~Link()
{
    // Once GLUT has closed its connection there is no converter to put back;
    // ending from an X error handler, the failed request may hold the
    // display's lock, and the process is going anyway.
    if (!glutGet(GLUT_INIT_STATE) || in_error_handler())
        return;
    if (closes_)
        XESetWireToEvent(closes_->display, ClientMessage, closes_->next);
    if (crossings_) {
        XESetWireToEvent(crossings_->display, EnterNotify, crossings_->next_enter);
        XESetWireToEvent(crossings_->display, LeaveNotify, crossings_->next_leave);
    }
}

void Link::watch_crossings(void *display)
{
    Display *d = as_display(display);
    if (crossings_ || !d)
        return;
    auto c = std::make_unique<Crossings>();
    c->display = d;
    crossings_ = std::move(c);
    crossings_->next_enter = XESetWireToEvent(d, EnterNotify, Crossings::convert);
    crossings_->next_leave = XESetWireToEvent(d, LeaveNotify, Crossings::convert);
}

void Link::keep_close_requests(Handle window, void (*arrived)())
{
    Display *d = as_display(display());
    if (!d || !window)
        return;
    if (!closes_) {
        auto f = std::make_unique<CloseFilter>();
        f->display = d;
        f->protocols = XInternAtom(d, "WM_PROTOCOLS", False);
        f->delete_window = XInternAtom(d, "WM_DELETE_WINDOW", False);
        closes_ = std::move(f);
        closes_->next = XESetWireToEvent(d, ClientMessage, CloseFilter::convert);
    }
    closes_->arrived = arrived;
    if (std::find(closes_->windows.begin(), closes_->windows.end(), window) ==
        closes_->windows.end())
        closes_->windows.push_back(window);
}

std::vector<Handle> Link::take_close_requests()
{
    std::vector<Handle> out;
    if (closes_)
        out.swap(closes_->requests);
    return out;
}

void *Link::display()
{
    // Any window of the program's made current tells the connection.
    if (!display_)
        display_ = glXGetCurrentDisplay();
    watch_crossings(display_);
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
    watch_crossings(display_);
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

bool Link::screen_place(Handle top, int x, int y, int *screen_x, int *screen_y)
{
    Display *d = as_display(display());
    if (!d || !top)
        return false;
    QuietErrors quiet(d);
    Window root = None, parent = None, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, top, &root, &parent, &children, &n))
        return false;
    if (children)
        XFree(children);
    if (parent != root) {
        Window r = None;
        int in_x = 0, in_y = 0;
        unsigned int w = 0, h = 0, border = 0, depth = 0;
        if (!XGetGeometry(d, top, &r, &in_x, &in_y, &w, &h, &border, &depth))
            return false;
        // Its place in the frame: where the frame is now tells the rest.
        if (x == in_x && y == in_y) {
            Window child = None;
            return XTranslateCoordinates(d, top, root, 0, 0, screen_x, screen_y, &child);
        }
    }
    *screen_x = x;
    *screen_y = y;
    return true;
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

bool Link::root_origin(Handle w, int *x, int *y)
{
    Display *d = as_display(display());
    if (!d || w == None)
        return false;
    Window child = None;
    return XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, x, y, &child) != 0;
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

bool Link::buttons_down()
{
    Display *d = as_display(display());
    if (!d)
        return false;
    Window root = None, child = None;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rx, &ry, &wx, &wy, &mask))
        return false;  // on another screen
    const unsigned int buttons =
        Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;
    return (mask & buttons) != 0;
}

void Link::give_focus(Handle top)
{
    Display *d = as_display(display());
    if (!d || !top)
        return;
    // As of the pointer's coming in (the server ignores a focus older than
    // the one it has); not before the pointer has been seen to.
    const unsigned long since = crossings_ ? crossings_->of(top).entered : 0;
    if (since == 0)
        return;
    QuietErrors quiet(d);
    XSetInputFocus(d, top, RevertToParent, since);
}

}  // namespace GLUI_Internal::x11
