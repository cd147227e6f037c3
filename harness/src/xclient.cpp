/*
 * Acts as a user and an observer on an X display, through the single connection dpy_. Input is
 * faked with XTest, flushed with sync and then awaited by settle, which polls the server's own
 * state until the event shows. Requests to the window manager are client messages that go out
 * without waiting for an answer, so callers poll for the result. X errors are swallowed by a
 * handler; methods notice a vanished window by return values and then throw or give an empty
 * result.
 */
#include "vtest/xclient.h"

#include "vtest/process.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace vtest {

namespace {

// A window can vanish between being listed and being looked at; that must
// fail the one call, not end the test program as Xlib's default handler does.
int note_x_error(Display *, XErrorEvent *)
{
    // Xlib ignores the value; returning at all is what keeps the process running.
    return 0;
}

std::string hex(unsigned long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", value);
    return text;
}

// One colour channel of a TrueColor pixel, scaled to 8 bits.
std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
    // Without a set bit the search for the shift below would not end.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1UL))
        ++shift;
    const unsigned long max = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    // Adding half of max rounds to the nearest value. For mask 0xf800 max is 31, and a value of 16
    // gives (4080 + 15) / 31 = 132. An 8-bit channel comes out unchanged.
    return static_cast<std::uint8_t>((value * 255UL + max / 2) / max);
}

}  // namespace

XClient::XClient(const std::string &display)
{
    // Xlib keeps one handler for the whole process, so this holds for its other connections too.
    XSetErrorHandler(note_x_error);
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_)
        throw std::runtime_error("cannot connect to X display " + display);
    int event_base, error_base, major, minor;
    if (!XTestQueryExtension(dpy_, &event_base, &error_base, &major, &minor)) {
        // The destructor does not run when a constructor throws, so the connection is closed here.
        XCloseDisplay(dpy_);
        throw std::runtime_error("X display " + display + " has no XTest extension");
    }
    root_ = DefaultRootWindow(dpy_);
}

XClient::~XClient()
{
    if (dpy_)
        XCloseDisplay(dpy_);
}

void XClient::sync()
{
    // Waits until the server has handled all requests so far; False leaves received events in the
    // queue.
    XSync(dpy_, False);
}

// ---------------------------------------------------------------- windows

std::string XClient::title(Window w)
{
    std::string result;
    const Atom net_wm_name = XInternAtom(dpy_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // The length counts 4-byte units, so up to 4096 bytes of the title are read.
    if (XGetWindowProperty(dpy_, w, net_wm_name, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == utf8 && format == 8)
            result.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    if (!result.empty())
        return result;
    // Falls back to the older WM_NAME property for windows that do not set _NET_WM_NAME.
    char *name = nullptr;
    if (XFetchName(dpy_, w, &name) && name) {
        result = name;
        XFree(name);
    }
    return result;
}

// The children come in stacking order, bottom first; a window that is gone gives an empty list.
std::vector<Window> XClient::children(Window w)
{
    Window root = None, parent = None, *list = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(dpy_, w, &root, &parent, &list, &count)) {
        result.assign(list, list + count);
        if (list)
            XFree(list);
    }
    return result;
}

std::optional<Window> XClient::find_window_by_title(const std::string &title_wanted,
                                                    Millis timeout)
{
    std::optional<Window> found;
    wait_until(
        [&] {
            std::vector<Window> pending{root_};
            while (!pending.empty()) {
                const Window w = pending.back();
                pending.pop_back();
                // The last entry is taken first, which makes this a depth-first walk; a match ends
                // it at once. The root window itself is never a match.
                if (w != root_ && title(w) == title_wanted) {
                    found = w;
                    return true;
                }
                const std::vector<Window> below = children(w);
                // Topmost first, so that the walk meets the top of the stack first.
                pending.insert(pending.end(), below.begin(), below.end());
            }
            return false;
        },
        timeout, Millis{20});
    return found;
}

Geometry XClient::geometry(Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, w, &a))
        throw std::runtime_error("window " + hex(w) + " is gone");
    // The position in the attributes is relative to the parent, which may be a window manager's
    // frame, so the corner is translated to root coordinates.
    int x = 0, y = 0;
    Window child = None;
    if (!XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &child))
        throw std::runtime_error("window " + hex(w) + " is not on the root window's screen");
    return {x, y, a.width, a.height};
}

bool XClient::exists(Window w)
{
    XWindowAttributes a;
    return XGetWindowAttributes(dpy_, w, &a) != 0;
}

bool XClient::viewable(Window w)
{
    XWindowAttributes a;
    // IsViewable needs the ancestors to be mapped as well, not just w.
    return XGetWindowAttributes(dpy_, w, &a) && a.map_state == IsViewable;
}

bool XClient::wait_mapped(Window w, Millis timeout)
{
    return wait_until([&] { return viewable(w); }, timeout);
}

Window XClient::top_level(Window w)
{
    for (;;) {
        Window root = None, parent = None, *list = nullptr;
        unsigned int count = 0;
        // A window that vanishes during the climb gives None, which callers must expect.
        if (!XQueryTree(dpy_, w, &root, &parent, &list, &count))
            return None;
        if (list)
            XFree(list);
        // The outermost window is the one right below the root; the root itself has no parent and
        // is returned as it is.
        if (parent == root_ || parent == None)
            return w;
        w = parent;
    }
}

// ---------------------------------------------------------------- properties

namespace {

// The items of a 32-bit property of type `type`, as Xlib hands them out
// (longs).
std::vector<long> property_items(Display *dpy, Window w, const std::string &name, Atom type)
{
    std::vector<long> items;
    Atom got = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name.c_str(), False), 0, 1024, False, type,
                           &got, &format, &count, &after, &data) == Success &&
        data) {
        // A missing property or one of another type or format yields an empty list, the same as a
        // property without items.
        if (got == type && format == 32) {
            const long *values = reinterpret_cast<const long *>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

}  // namespace

std::optional<Window> XClient::window_property(Window w, const std::string &name)
{
    const std::vector<long> items = property_items(dpy_, w, name, XA_WINDOW);
    if (items.empty())
        return std::nullopt;
    // Further items, if the property has them, are ignored.
    return static_cast<Window>(items[0]);
}

std::vector<long> XClient::cardinal_property(Window w, const std::string &name)
{
    return property_items(dpy_, w, name, XA_CARDINAL);
}

std::string XClient::text_property(Window w, const std::string &name)
{
    std::string result;
    const Atom utf8 = XInternAtom(dpy_, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // Any type is asked for because two are accepted, UTF8_STRING and STRING; other types give an
    // empty string.
    if (XGetWindowProperty(dpy_, w, XInternAtom(dpy_, name.c_str(), False), 0, 4096, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data) {
        if ((type == utf8 || type == XA_STRING) && format == 8)
            result.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
    }
    return result;
}

// ---------------------------------------------------------------- focus and grabs

Window XClient::focus()
{
    // May also be None or PointerRoot, which are not windows that can be queried.
    Window w = None;
    int revert = 0;
    XGetInputFocus(dpy_, &w, &revert);
    return w;
}

bool XClient::pointer_free()
{
    // Tries to take the pointer: the server refuses while another client holds it. A grab that
    // succeeds is given back at once, and the sync makes sure of that before the caller goes on.
    const int result = XGrabPointer(dpy_, root_, False, ButtonPressMask, GrabModeAsync,
                                    GrabModeAsync, None, None, CurrentTime);
    if (result == GrabSuccess)
        XUngrabPointer(dpy_, CurrentTime);
    sync();
    return result == GrabSuccess;
}

// ---------------------------------------------------------------- pointer

void XClient::move_to(Window w, int x, int y)
{
    int rx = 0, ry = 0;
    Window child = None;
    if (!XTranslateCoordinates(dpy_, w, root_, x, y, &rx, &ry, &child))
        throw std::runtime_error("window " + hex(w) + " is not on the root window's screen");
    move_to_root(rx, ry);
}

// What the server shows the pointer and the keys to be in: the logical
// state, which lags the devices while a grab freezes them. Input that
// follows a click must wait for it: a window manager's grab on a press
// holds the pointer's events until it lets them go, but keys sent
// meanwhile are delivered at once, to the window the stalled pointer is
// still in, and before the click they follow.
void XClient::settle(const char *what, const std::function<bool()> &done)
{
    if (!wait_until(done, patience, Millis{1}))
        throw std::runtime_error(std::string("the X server never showed ") + what +
                                 ": is a grab freezing the devices?");
}

void XClient::move_to_root(int x, int y)
{
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
    sync();
    // The server keeps the pointer on the screen.
    const int want_x = std::clamp(x, 0, DisplayWidth(dpy_, DefaultScreen(dpy_)) - 1);
    // On a screen 800 high a move to y 900 is awaited at 799; waiting for 900 would run into the
    // timeout.
    const int want_y = std::clamp(y, 0, DisplayHeight(dpy_, DefaultScreen(dpy_)) - 1);
    settle("the pointer where it was moved", [&] {
        const Point at = pointer().first;
        return at.x == want_x && at.y == want_y;
    });
}

// The second value is the state mask, with bits for buttons as well as for modifier keys.
std::pair<Point, unsigned> XClient::pointer()
{
    Window root = None, child = None;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(dpy_, root_, &root, &child, &rx, &ry, &wx, &wy, &mask);
    return {{rx, ry}, mask};
}

void XClient::button_down(unsigned button)
{
    XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
    sync();
    settle_button(button, true);
}

void XClient::button_up(unsigned button)
{
    XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
    sync();
    settle_button(button, false);
}

void XClient::settle_button(unsigned button, bool down)
{
    // Buttons past 5 have no bit in the state.
    if (button < 1 || button > 5)
        return;
    // The button masks are consecutive bits: Button1Mask is 0x100, and button 3 gives 0x400, which
    // is Button3Mask.
    const unsigned bit = Button1Mask << (button - 1);
    settle(down ? "the button pressed" : "the button released",
           [&] { return ((pointer().second & bit) != 0) == down; });
}

void XClient::click(unsigned button)
{
    // The press is seen by the server before the release is sent.
    button_down(button);
    button_up(button);
}

std::vector<Point> XClient::drag(Window w, unsigned button, Point from, Point to, int steps)
{
    if (steps < 1)
        steps = 1;
    move_to(w, from.x, from.y);
    button_down(button);
    std::vector<Point> path;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on to: from 0 to 10 in 4
        // steps gives 2, 5, 7, 10.
        const Point p{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        if (!path.empty() && path.back() == p)
            continue;  // no motion, no event
        // Translated anew at each step, so the points stay relative to w even if the drag moves
        // it.
        move_to(w, p.x, p.y);
        path.push_back(p);
    }
    button_up(button);
    return path;
}

// ---------------------------------------------------------------- keyboard

KeyCode XClient::keycode(KeySym keysym)
{
    const KeyCode code = XKeysymToKeycode(dpy_, keysym);
    if (code == 0) {
        const char *name = XKeysymToString(keysym);
        throw std::runtime_error(std::string("no key produces keysym ") +
                                 (name ? name : hex(keysym)));
    }
    return code;
}

// Makes a key for a keysym that has none, so that key_down and key can send it. False means that
// no keycode was free.
bool XClient::bind(KeySym keysym)
{
    if (XKeysymToKeycode(dpy_, keysym) != 0)
        return true;
    int lo = 0, hi = 0, per = 0;
    XDisplayKeycodes(dpy_, &lo, &hi);
    KeySym *map = XGetKeyboardMapping(dpy_, static_cast<KeyCode>(lo), hi - lo + 1, &per);
    int free_code = 0;
    for (int code = hi; code >= lo && !free_code; --code) {
        bool empty = true;
        // The map holds per keysyms for each code, starting at lo: with lo 8 and per 7, code 10
        // has entries 14 to 20. A code is free if all of its entries are NoSymbol.
        for (int i = 0; i < per; ++i)
            empty = empty && map[(code - lo) * per + i] == NoSymbol;
        if (empty)
            free_code = code;
    }
    XFree(map);
    if (free_code == 0)
        return false;
    XChangeKeyboardMapping(dpy_, free_code, 1, &keysym, 1);
    XSync(dpy_, False);
    // Xlib looks keysyms up in its own cached map. The hand-made event makes it reload that map
    // now, since this client does not read the server's MappingNotify from its queue; otherwise
    // keycode could still fail to find the new key.
    XMappingEvent e{};
    e.type = MappingNotify;
    e.display = dpy_;
    e.request = MappingKeyboard;
    e.first_keycode = free_code;
    e.count = 1;
    XRefreshKeyboardMapping(&e);
    return true;
}

void XClient::key_down(KeySym keysym)
{
    const KeyCode code = keycode(keysym);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    sync();
    settle_key(code, true);
}

void XClient::key_up(KeySym keysym)
{
    const KeyCode code = keycode(keysym);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    sync();
    settle_key(code, false);
}

void XClient::settle_key(KeyCode code, bool down)
{
    settle(down ? "the key pressed" : "the key released", [&] {
        char keys[32];
        XQueryKeymap(dpy_, keys);
        // The server gives one bit per keycode: code 38 is bit 6 of byte 4.
        return ((keys[code / 8] >> (code % 8) & 1) != 0) == down;
    });
}

void XClient::key(KeySym keysym, const std::vector<KeySym> &modifiers)
{
    std::vector<KeySym> held = modifiers;
    const KeyCode code = keycode(keysym);
    // Adds Shift when the keysym is on the key's second level and not on its first: "A" needs it,
    // "a" does not. Keysyms on higher levels get no modifier here, so the caller must pass it.
    if (XkbKeycodeToKeysym(dpy_, code, 0, 0) != keysym &&
        XkbKeycodeToKeysym(dpy_, code, 0, 1) == keysym)
        held.push_back(XK_Shift_L);
    for (KeySym m : held)
        key_down(m);
    key_down(keysym);
    key_up(keysym);
    // Released in the reverse order, as nested presses; the modifiers are held until the key
    // itself is up.
    for (auto m = held.rbegin(); m != held.rend(); ++m)
        key_up(*m);
}

// ---------------------------------------------------------------- window manager

void XClient::resize(Window w, unsigned width, unsigned height)
{
    XResizeWindow(dpy_, w, width, height);
    sync();
}

void XClient::move(Window w, int x, int y)
{
    XMoveWindow(dpy_, w, x, y);
    sync();
}

namespace {

// Sends the client message `type` about window `about` to `target`, with
// up to four data words.
void send_message(Display *dpy, Window target, Window about, const char *type, long first,
                  long second, long mask, long third = 0, long fourth = 0)
{
    // Zeroed first, so that data words not given are 0.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = about;
    e.xclient.message_type = XInternAtom(dpy, type, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = first;
    e.xclient.data.l[1] = second;
    e.xclient.data.l[2] = third;
    e.xclient.data.l[3] = fourth;
    // The mask chooses who receives the event. With NoEventMask it goes to the client that created
    // target.
    XSendEvent(dpy, target, False, mask, &e);
}

// A window manager takes its requests from the root window.
constexpr long to_window_manager = SubstructureRedirectMask | SubstructureNotifyMask;
constexpr long from_a_pager = 2;  // the source of a request the user made

}  // namespace

void XClient::close(Window w)
{
    // Asks the program to close its window, as a close button would; the window is not destroyed
    // from here.
    send_message(dpy_, w, w, "WM_PROTOCOLS",
                 static_cast<long>(XInternAtom(dpy_, "WM_DELETE_WINDOW", False)), CurrentTime,
                 NoEventMask);
    sync();
}

void XClient::ask_window_manager_to_close(Window w)
{
    send_message(dpy_, root_, w, "_NET_CLOSE_WINDOW", CurrentTime, from_a_pager,
                 to_window_manager);
    sync();
}

void XClient::ask_window_manager_to_activate(Window w)
{
    // The source comes first and the time second, the reverse of _NET_CLOSE_WINDOW.
    send_message(dpy_, root_, w, "_NET_ACTIVE_WINDOW", from_a_pager, CurrentTime,
                 to_window_manager);
    sync();
}

void XClient::ask_window_manager_to_maximise(Window w, bool maximised)
{
    constexpr long remove = 0, add = 1;
    // Both directions go in one message, so the window manager gets them as a single change.
    send_message(dpy_, root_, w, "_NET_WM_STATE", maximised ? add : remove,
                 static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                 to_window_manager,
                 static_cast<long>(XInternAtom(dpy_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
                 from_a_pager);
    sync();
}

// ---------------------------------------------------------------- pixels

Image XClient::grab(Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy_, w, &a))
        throw std::runtime_error("window " + hex(w) + " is gone");
    // Other visuals have no colour masks that channel could split a pixel with.
    if (a.visual->c_class != TrueColor || (a.depth != 24 && a.depth != 32))
        throw std::runtime_error("window " + hex(w) + " is not a 24- or 32-bit TrueColor window");
    // The server refuses with an error if part of the window is off the screen. The handler
    // swallows it, and the null image is what shows the failure.
    XImage *xi = XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(a.width),
                           static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!xi)
        throw std::runtime_error("cannot read window " + hex(w) +
                                 ": not viewable, or not wholly on the screen");
    // The image carries the visual's masks; fall back to the visual itself.
    const unsigned long red = xi->red_mask ? xi->red_mask : a.visual->red_mask;
    const unsigned long green = xi->green_mask ? xi->green_mask : a.visual->green_mask;
    const unsigned long blue = xi->blue_mask ? xi->blue_mask : a.visual->blue_mask;
    Image image(a.width, a.height);
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            // XGetPixel takes care of the image's byte order and row padding.
            const unsigned long pixel = XGetPixel(xi, x, y);
            image.set(x, y,
                      {channel(pixel, red), channel(pixel, green), channel(pixel, blue)});
        }
    }
    // Frees the pixel data along with the structure.
    XDestroyImage(xi);
    return image;
}

std::optional<Window> wait_for_window(XClient &client, Process &program, const std::string &title,
                                      Millis timeout)
{
    std::optional<Window> found;
    wait_until(
        [&] {
            program.read_available();
            // With no time of its own the search makes a single pass, so that this loop does the
            // waiting and can check on the program in between.
            found = client.find_window_by_title(title, Millis{0});
            return found || !program.running();
        },
        timeout, Millis{20});
    // Empty both when the time ran out and when the program ended first; the caller has to ask the
    // program which it was.
    return found;
}

}  // namespace vtest
