// A test's own connection to an X server: finds windows, reads their
// geometry and pixels, and drives them with real input through XTest.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "vtest/image.h"
#include "vtest/wait.h"

namespace vtest {

class Process;

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
};

// A window's place relative to the root window and its inside size.
struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class XClient {
public:
    // Connects to `display` (":N"); throws std::runtime_error if it cannot.
    // X protocol errors (a window that vanished while being looked at) are
    // not fatal: the calls here report them as failures.
    explicit XClient(const std::string &display);
    ~XClient();

    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    Display *display() const { return dpy_; }
    Window root() const { return root_; }

    // --- Windows
    // Walks the window tree, depth first, until a window whose _NET_WM_NAME
    // or WM_NAME is exactly `title` turns up or the timeout passes.
    std::optional<Window> find_window_by_title(const std::string &title, Millis timeout);
    std::string title(Window w);            // _NET_WM_NAME, else WM_NAME, else ""
    bool exists(Window w);
    std::vector<Window> children(Window w);  // bottom to top of the stacking order
    Geometry geometry(Window w);             // throws if the window is gone
    bool viewable(Window w);                 // mapped, and all its ancestors too
    bool wait_mapped(Window w, Millis timeout);

    // --- Pointer (all through XTest)
    void move_to(Window w, int x, int y);  // (x, y) in w's own coordinates
    void move_to_root(int x, int y);
    void button_down(unsigned button);     // 1 left, 2 middle, 3 right, 4/5 wheel
    void button_up(unsigned button);
    void click(unsigned button);
    // Moves to `from`, holds `button`, moves in `steps` equal steps to `to`
    // and lets go. Returns the positions moved to while the button was held,
    // in window coordinates; the last one is `to`.
    std::vector<Point> drag(Window w, unsigned button, Point from, Point to, int steps);

    // --- Keyboard (all through XTest; focus follows the pointer when no
    // window manager runs, so put the pointer in the window first)
    // Presses and releases the key for `keysym` while `modifiers` (keysyms
    // such as XK_Shift_L) are held. A keysym that sits on the shifted level
    // of its key, such as XK_A, gets Shift added. Throws if no key produces
    // the keysym.
    void key(KeySym keysym, const std::vector<KeySym> &modifiers = {});
    void key_down(KeySym keysym);
    void key_up(KeySym keysym);

    // --- What a window manager would do
    void resize(Window w, unsigned width, unsigned height);
    void close(Window w);  // sends WM_DELETE_WINDOW, as a window manager does

    // --- Pixels
    // Reads the window's contents from the server, including whatever its
    // subwindows show. Throws if the window is not viewable or not wholly
    // on the screen.
    Image grab(Window w);

    void sync();  // waits until the server has handled everything sent so far

private:
    KeyCode keycode(KeySym keysym);

    Display *dpy_ = nullptr;
    Window root_ = None;
};

// Waits for `program`'s window titled `title`; gives up early if the program
// ends first.
std::optional<Window> wait_for_window(XClient &client, Process &program, const std::string &title,
                                      Millis timeout);

}  // namespace vtest
