// X errors ignored for a while, rather than ending the program: the windows
// the library touches may belong to other programs and vanish at any
// moment. Xlib's error handler is the process's, so only code that holds
// no other connection's events in flight (x11.cpp, selections.cpp) uses it.
#pragma once

#include <X11/Xlib.h>

namespace GLUI_Internal::x11 {

// While one lives, errors on every connection are ignored; it waits for
// those of the requests made meanwhile on `d` before it puts the old
// handler back.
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

}  // namespace GLUI_Internal::x11
