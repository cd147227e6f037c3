// A test's own connection to an X server: finds windows, reads their
// geometry and pixels, and drives them with real input through XTest.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vtest/image.h"
#include "vtest/wait.h"

namespace vtest {

class Process;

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
    // The child of the root window that holds `w`: a window manager's frame
    // around it, or `w` itself when none is running. None if `w` is gone.
    Window top_level(Window w);

    // --- Properties (empty when the window or the property is missing, or
    // the property is of another type)
    std::optional<Window> window_property(Window w, const std::string &name);  // type WINDOW
    std::vector<long> cardinal_property(Window w, const std::string &name);    // type CARDINAL
    std::string text_property(Window w, const std::string &name);  // UTF8_STRING or STRING

    // --- Focus and grabs
    Window focus();  // the window with the keyboard focus (or PointerRoot, or None)
    // Whether this connection could grab the pointer, which it lets go at
    // once: false while some client holds a grab.
    bool pointer_free();

    // --- Pointer (all through XTest). Each call returns once the server
    // has handled the event, which a window manager's grab can delay; it
    // throws std::runtime_error if that never happens.
    void move_to(Window w, int x, int y);  // (x, y) in w's own coordinates
    void move_to_root(int x, int y);
    void button_down(unsigned button);     // 1 left, 2 middle, 3 right, 4/5 wheel
    void button_up(unsigned button);
    void click(unsigned button);
    // Where the pointer is on the root window, and the state of the buttons
    // and modifiers (Button1Mask and so on).
    std::pair<Point, unsigned> pointer();
    // Moves to `from`, holds `button`, moves in `steps` equal steps to `to`
    // and lets go. Returns the positions moved to while the button was held,
    // in window coordinates; the last one is `to`.
    std::vector<Point> drag(Window w, unsigned button, Point from, Point to, int steps);

    // --- Keyboard (all through XTest, each call returning once the server
    // has handled the key; focus follows the pointer when no window manager
    // runs, so put the pointer in the window first)
    // Presses and releases the key for `keysym` while `modifiers` (keysyms
    // such as XK_Shift_L) are held. A keysym that sits on the shifted level
    // of its key, such as XK_A, gets Shift added. Throws if no key produces
    // the keysym.
    void key(KeySym keysym, const std::vector<KeySym> &modifiers = {});
    void key_down(KeySym keysym);
    void key_up(KeySym keysym);
    // Gives `keysym` a keycode of its own if no key produces it (é, say),
    // for the rest of the server's life, and makes this connection see it.
    // Do it before sending any key: a binding made for the moment of one
    // press races with the client's keymap lookup. Returns false if every
    // keycode is taken.
    bool bind(KeySym keysym);

    // --- What a window manager would do
    void resize(Window w, unsigned width, unsigned height);
    // Moves `w` to (x, y) in its parent: a top-level window (or, under a
    // window manager, its frame) to that place on the screen.
    void move(Window w, int x, int y);
    void close(Window w);  // sends WM_DELETE_WINDOW, as a window manager does
    // Asks the window manager to close `w` as a task bar or a pager does
    // (_NET_CLOSE_WINDOW to the root); only a window manager acts on it.
    void ask_window_manager_to_close(Window w);
    // Asks the window manager to make `w` the active window, as a task bar
    // or a pager does (_NET_ACTIVE_WINDOW to the root); only a window
    // manager acts on it.
    void ask_window_manager_to_activate(Window w);
    // Asks the window manager to maximise `w` both ways, or to make it its
    // size from before again, as a task bar does (_NET_WM_STATE to the
    // root); only a window manager acts on it.
    void ask_window_manager_to_maximise(Window w, bool maximised = true);

    // --- Pixels
    // Reads the window's contents from the server, including whatever its
    // subwindows show. Throws if the window is not viewable or not wholly
    // on the screen.
    Image grab(Window w);

    void sync();  // waits until the server has handled everything sent so far

private:
    KeyCode keycode(KeySym keysym);
    void settle(const char *what, const std::function<bool()> &done);
    void settle_button(unsigned button, bool down);
    void settle_key(KeyCode code, bool down);

    Display *dpy_ = nullptr;
    Window root_ = None;
};

// Waits for `program`'s window titled `title`; gives up early if the program
// ends first.
std::optional<Window> wait_for_window(XClient &client, Process &program, const std::string &title,
                                      Millis timeout);

}  // namespace vtest
