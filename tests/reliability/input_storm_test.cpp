// The input storm: the real viewer in its own X server, fed a seeded
// random stream of real XTest input over its three windows: clicks, drags
// and wheel turns on every control and on the drawing area, keys (Tab,
// Enter, Escape, typed text) in the spinner's field and elsewhere, the
// listbox opened and closed, the pointer entering and leaving. Never Escape
// in the main window and never "Quit" until the end; then Escape.
//
// It passes when the viewer is still running after the storm, its standard
// error has no sanitizer report, Escape ends it with exit status 1, the
// whole log passes the log grammar, every logged scale lies within -4 ... 4
// and every logged matrix is a rotation, and its resident memory after the
// storm is within 1 MiB of what it was after a warm-up (judged in builds
// without AddressSanitizer, whose quarantine keeps freed memory on purpose).
// Also: the pop-up list's window never stays on the screen once the list
// has closed.
//
// Keeping "Quit" untouched: left presses never land on the Quit button nor
// on the rollout's header, wherever the rollout has left them; Space and
// Enter go to the left panel only right after a click has put its focus on
// a known control. Escape goes only where the pointer is over a panel.
//
// Settings (environment):
//   VELLUMOR_STORM_EVENTS   input events to send (default 20000)
//   VELLUMOR_STORM_WARMUP   events before the first memory reading
//                           (default a quarter of the storm)
//   VELLUMOR_STORM_SEED     the seed to replay; printed by every run
//   VELLUMOR_STORM_WRAPPER  a command to run the viewer under, such as
//                           valgrind (the memory check is skipped then)
#include "storm_support.h"

#include "glui_testing/values.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <cstdio>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

using storm::Millis;
using storm::Point;
using storm::Rect;
using vtest::Control;

// The shown controls of a layout printout, their rectangles moved into the
// main window's pixels, where the storm aims.
vtest::Layout aims(const viewer_x::Viewer &v, const vtest::Layout &printout)
{
    vtest::Layout out = printout;
    out.controls.clear();
    for (Control c : printout.controls) {
        if (!c.shown)
            continue;
        for (auto &[name, part] : c.parts)
            part = v.in_picture(c, part);
        c.rect = v.in_picture(c);
        out.controls.push_back(c);
    }
    return out;
}

// Thrown when the viewer stops answering; the test reports it with the seed.
struct Stopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Key {
    KeySym sym;
    bool shift;
    bool ctrl;
    int byte;  // what the keyboard callback receives; -1 for a special or modifier key
};

// The character a key gives the keyboard callback; -1 for special keys.
int byte_of(KeySym s)
{
    if (s >= 0x20 && s <= 0x7e)
        return static_cast<int>(s);
    switch (s) {
    case XK_BackSpace: return 8;
    case XK_Tab: return 9;
    case XK_Return: return 13;
    case XK_Escape: return 27;
    case XK_Delete: return 127;
    default: return -1;
    }
}

Key plain(KeySym s)
{
    return Key{s, false, false, byte_of(s)};
}

Rect inflate(Rect r, int by)
{
    return Rect{r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

class Storm {
public:
    Storm(viewer_x::Viewer &v, std::uint64_t seed)
        : v_(v), open_(aims(v, v.layout)), closed_(aims(v, v.layout_rollouts_closed)),
          origin_(storm::origin_of(v)), rng_(seed)
    {
        build_keys();
        for (Window w : v_.x->children(v_.window))
            known_children_.push_back(w);
        drawing_ = Rect{left().x + left().width, 0, 512 - (left().x + left().width),
                        bottom().y};
    }

    long events() const { return events_; }
    // How often the pop-up list's window was found still on the screen
    // although the list had been closed.
    int stale_popups() const { return stale_popups_; }

    // The last inputs sent, oldest first, for a failure message.
    std::string recent() const
    {
        std::string out;
        for (const std::string &line : trail_)
            out += line + "\n";
        return out;
    }
    std::size_t markers() const { return markers_; }
    // Presses on a grip ("pad", "ball", "up", "down") that the storm made:
    // control drags on it, and the spinner arrows' holds. Only those made
    // with the pointer free count: while a client holds the pointer (the
    // open colour list does, until the viewer has handled the click that
    // closes it, which a slow viewer does long after the storm has gone on)
    // the X server gives the press to the holder, not to the grip.
    long presses_on(const std::string &grip) const
    {
        const auto it = grip_presses_.find(grip);
        return it == grip_presses_.end() ? 0 : it->second;
    }
    // Presses on a grip made while the pointer was held.
    long held_grip_presses() const { return held_grip_presses_; }

    // Storms until `count` more input events have been sent.
    void run(long count)
    {
        const long until = events_ + count;
        long next_handshake = events_ + 800;
        while (events_ < until) {
            one_action();
            release_all();
            v_.program->read_available();
            if (events_ >= next_handshake) {
                handshake();
                next_handshake = events_ + 800;
            }
        }
    }

    // Puts the pointer in the drawing area, presses the session's end
    // marker key (the storm never types a plain z) and waits for its
    // report: everything sent before has been handled.
    void handshake()
    {
        release_all();
        note("-- handshake");
        move(center(drawing_));
        note("key end marker");
        ++events_;
        ++markers_;
        if (!v_.settle())
            throw Stopped("the viewer did not answer the marker key");
        if (!wrapped_)
            resident_.push_back(storm::resident_kib(v_.program->pid()));
    }

    // Resident memory (KiB) once the viewer has handled everything sent:
    // the least of a few readings a frame or more apart, so that a buffer
    // Mesa holds for one frame only does not count.
    long settled_resident_kib()
    {
        long least = -1;
        for (int i = 0; i < 5; ++i) {
            handshake();
            const long r = storm::resident_kib(v_.program->pid());
            if (r >= 0 && (least < 0 || r < least))
                least = r;
        }
        return least;
    }

    // Resident memory (KiB) at each handshake so far.
    const std::vector<long> &resident() const { return resident_; }
    void set_wrapped(bool wrapped) { wrapped_ = wrapped; }

    // The end: Escape with the pointer in the drawing area.
    void escape()
    {
        move(center(drawing_));
        key_press(Key{XK_Escape, false, false, 27});
    }

private:
    // ------------------------------------------------------------ geometry
    Rect bottom() const { return open_.subwindows[0].rect; }
    Rect left() const { return open_.subwindows[1].rect; }
    const vtest::Layout &state() const { return rollout_open_ ? open_ : closed_; }
    const Control &quit() const { return state().control("button", "Quit"); }
    const Control &rollout() const { return state().control("rollout", "Object Type"); }

    static Point center(Rect r) { return Point{r.x + r.width / 2, r.y + r.height / 2}; }

    enum class Region { Drawing, Bottom, Left, Outside };
    Region region(Point p) const
    {
        if (p.x < 0 || p.y < 0 || p.x >= 512 || p.y >= 512)
            return Region::Outside;
        if (bottom().contains(p.x, p.y))
            return Region::Bottom;
        if (left().contains(p.x, p.y))
            return Region::Left;
        return Region::Drawing;
    }

    // ------------------------------------------------------------ randomness
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    template <class T>
    const T &pick(const std::vector<T> &v)
    {
        return v[static_cast<std::size_t>(uniform(0, static_cast<int>(v.size()) - 1))];
    }

    // A point in r, now and then on its very edge.
    Point inside(Rect r)
    {
        if (r.width <= 0 || r.height <= 0)
            return Point{r.x, r.y};
        Point p{uniform(r.x, r.x + r.width - 1), uniform(r.y, r.y + r.height - 1)};
        if (chance(0.1))
            p.x = chance(0.5) ? r.x : r.x + r.width - 1;
        if (chance(0.1))
            p.y = chance(0.5) ? r.y : r.y + r.height - 1;
        return p;
    }

    // Somewhere to aim: a control or one of its parts, a whole window, the
    // drawing area, or (for moves only) outside the main window.
    Point target(bool allow_outside)
    {
        const int what = uniform(0, 9);
        if (what < 6) {
            const Control &c = pick(state().controls);
            if (!c.parts.empty() && chance(0.7)) {
                auto it = c.parts.begin();
                std::advance(it, uniform(0, static_cast<int>(c.parts.size()) - 1));
                return inside(it->second);
            }
            return inside(c.rect);
        }
        if (what == 6)
            return inside(bottom());
        if (what == 7)
            return inside(left());
        if (what == 8 || !allow_outside)
            return inside(drawing_);
        return Point{uniform(-300, 800), chance(0.5) ? uniform(-200, -1) : uniform(512, 700)};
    }

    // A left press here can neither arm "Quit" nor fold the rollout by
    // chance, whichever way the rollout is (a press the viewer loses would
    // leave the storm's idea of it wrong).
    bool left_press_safe(Point p) const
    {
        if (region(p) != Region::Left)
            return true;
        for (const vtest::Layout *st : {&open_, &closed_}) {
            if (inflate(st->control("button", "Quit").rect, 3).contains(p.x, p.y))
                return false;
            if (inflate(st->control("rollout", "Object Type").parts.at("header"), 2).contains(p.x, p.y))
                return false;
        }
        return true;
    }

    Point press_target(unsigned button)
    {
        for (int tries = 0; tries < 50; ++tries) {
            const Point p = target(false);
            if (button != 1 || left_press_safe(p))
                return p;
        }
        return inside(drawing_);
    }

    // ------------------------------------------------------------ input, counted
    void note(const std::string &what)
    {
        trail_.push_back(std::to_string(events_) + ": " + what);
        if (trail_.size() > 400)
            trail_.pop_front();
    }

    static std::string at(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

    void move(Point p)
    {
        v_.x->move_to_root(origin_.x + p.x, origin_.y + p.y);
        pointer_ = p;
        ++events_;
    }

    void down(unsigned button)
    {
        if (region(pointer_) == Region::Left && !deliberate_) {
            if (button == 1 && !left_press_safe(pointer_))
                throw std::logic_error("the storm would have pressed Quit or the rollout");
            left_focus_ = Focus::Unknown;
        }
        note("press " + std::to_string(button) + " at " + at(pointer_));
        v_.x->button_down(button);
        held_.push_back(button);
        ++events_;
    }

    void up(unsigned button)
    {
        note("release " + std::to_string(button) + " at " + at(pointer_));
        v_.x->button_up(button);
        for (std::size_t i = 0; i < held_.size(); ++i)
            if (held_[i] == button) {
                held_.erase(held_.begin() + static_cast<long>(i));
                break;
            }
        ++events_;
    }

    // A left press on a grip, counted for presses_on() if the pointer is
    // free as it goes (it may be taken after the look, never given back).
    void press_grip(const std::string &grip)
    {
        if (v_.x->pointer_free()) {
            ++grip_presses_[grip];
        } else {
            ++held_grip_presses_;
            note("pointer held by a grab: the press on the " + grip + " is not counted");
        }
        down(1);
    }

    void click(unsigned button)
    {
        down(button);
        up(button);
    }

    void release_all()
    {
        while (!held_.empty())
            up(held_.back());
        for (KeySym m : mods_held_) {
            v_.x->key_up(m);
            ++events_;
        }
        mods_held_.clear();
    }

    void hold_modifier(KeySym m)
    {
        v_.x->key_down(m);
        mods_held_.push_back(m);
        ++events_;
    }

    void key_press(const Key &k)
    {
        std::vector<KeySym> mods;
        if (k.shift)
            mods.push_back(XK_Shift_L);
        if (k.ctrl)
            mods.push_back(XK_Control_L);
        note(std::string("key ") + (k.shift ? "shift+" : "") + (k.ctrl ? "ctrl+" : "") +
             XKeysymToString(k.sym) + " at " + at(pointer_));
        v_.x->key(k.sym, mods);
        events_ += 2 + 2 * static_cast<long>(mods.size());
        if (region(pointer_) == Region::Left) {
            if (k.byte == 9)
                left_focus_ = Focus::Unknown;  // Tab moves the focus on
            if ((k.byte == 13 || k.byte == 32) && left_focus_ == Focus::Rollout) {
                rollout_open_ = !rollout_open_;
                note("model: rollout toggled by key");
            }
        }
    }

    // ------------------------------------------------------------ keys
    void build_keys()
    {
        auto add = [&](KeySym s, bool shift, bool ctrl, int byte) {
            if (XKeysymToKeycode(v_.x->display(), s) != 0)
                keys_.push_back(Key{s, shift, ctrl, byte});
        };
        const std::string printable =
            "abcdefghijklmnopqrstuvwxy0123456789 -.+eE,/;='`[]\\!@#$%^&*()_:\"<>?{}|~"
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (char c : printable)
            add(static_cast<KeySym>(static_cast<unsigned char>(c)), false, false,
                static_cast<unsigned char>(c));
        for (char c = 'a'; c <= 'y'; ++c)
            add(static_cast<KeySym>(c), false, true, c & 0x1f);
        add(XK_bracketleft, false, true, 27);  // Ctrl+[ is Escape
        add(XK_BackSpace, false, false, 8);
        add(XK_Tab, false, false, 9);
        add(XK_Tab, true, false, 9);
        add(XK_Return, false, false, 13);
        add(XK_Escape, false, false, 27);
        add(XK_Delete, false, false, 127);
        for (KeySym s : {XK_F1, XK_F2, XK_F3, XK_F4, XK_F5, XK_F6, XK_F7, XK_F8, XK_F9, XK_F10,
                         XK_F11, XK_F12, XK_Left, XK_Up, XK_Right, XK_Down, XK_Prior, XK_Next,
                         XK_Home, XK_End, XK_Insert, XK_Shift_L, XK_Control_L})
            add(s, false, false, -1);
        for (KeySym s : {XK_Left, XK_Right, XK_Up, XK_Down})
            add(s, true, false, -1);
        for (KeySym s : {XK_Up, XK_Down})
            add(s, false, true, -1);
        // The spinner's field: numbers and what edits them.
        for (char c : std::string("0123456789-.+eE "))
            edit_keys_.push_back(Key{static_cast<KeySym>(c), false, false, c});
        for (KeySym s : {XK_BackSpace, XK_Delete})
            edit_keys_.push_back(Key{s, false, false, s == XK_BackSpace ? 8 : 127});
        for (KeySym s : {XK_Left, XK_Right, XK_Home, XK_End})
            edit_keys_.push_back(Key{s, false, false, -1});
        edit_keys_.push_back(Key{XK_x, false, false, 'x'});
    }

    // Whether a key may go where the pointer is now.
    bool key_allowed(const Key &k) const
    {
        if (k.byte == 'z')
            return false;
        switch (region(pointer_)) {
        case Region::Drawing: return k.byte != 27;  // the viewer's own exit
        case Region::Left:
            // Space and Enter press a focused button: only while the focus
            // is known not to be on "Quit".
            if (k.byte == 13 || k.byte == 32)
                return in_focus_session_ &&
                       (left_focus_ == Focus::Rollout || left_focus_ == Focus::Other);
            return true;
        case Region::Bottom:
        case Region::Outside: return true;
        }
        return false;
    }

    void random_keys(int n)
    {
        for (int i = 0; i < n; ++i) {
            for (int tries = 0; tries < 20; ++tries) {
                const Key &k = pick(keys_);
                if (key_allowed(k)) {
                    key_press(k);
                    break;
                }
            }
        }
    }

    // ------------------------------------------------------------ actions
    // A click in the bottom subwindow's margin, on no control: closes an
    // open pop-up list (the click does nothing else then).
    void neutral_click()
    {
        move(Point{bottom().x + 1, bottom().y + 1});
        click(1);
    }

    void one_action()
    {
        const int what = uniform(0, 99);
        static const char *const names[] = {"click", "drag", "wheel", "keys", "wander",
                                            "spinner", "listbox", "focus", "arrow hold",
                                            "slide off quit", "control drag"};
        const int kind = what < 18 ? 0 : what < 34 ? 1 : what < 42 ? 2 : what < 54 ? 3 : what < 62 ? 4
                         : what < 72 ? 5 : what < 78 ? 6 : what < 86 ? 7 : what < 89 ? 8 : what < 90 ? 9 : 10;
        note(std::string("-- ") + names[kind] + (rollout_open_ ? " (rollout open)" : " (rollout closed)"));
        if (what < 18)
            random_click();
        else if (what < 34)
            random_drag();
        else if (what < 42)
            wheel();
        else if (what < 54) {
            move(target(true));
            random_keys(uniform(1, 6));
        } else if (what < 62)
            wander();
        else if (what < 72)
            spinner_session();
        else if (what < 78)
            listbox_session();
        else if (what < 86)
            focus_session();
        else if (what < 89)
            arrow_hold();
        else if (what < 90)
            slide_off_quit();
        else
            control_drag();
    }

    unsigned random_button()
    {
        const int b = uniform(0, 19);
        if (b < 12)
            return 1;
        if (b < 15)
            return 3;
        if (b < 18)
            return 2;
        return b == 18 ? 6u : 7u;  // the horizontal wheel: GLUT buttons 5 and 6
    }

    void random_click()
    {
        const unsigned button = random_button();
        move(press_target(button));
        down(button);
        if (chance(0.2))  // a small slip before letting go
            move(Point{pointer_.x + uniform(-3, 3), pointer_.y + uniform(-3, 3)});
        up(button);
    }

    // Moves on from where the pointer is, in `steps` random steps of up to
    // `reach` pixels, now and then jumping to a target anywhere.
    void walk(int steps, int reach)
    {
        for (int i = 0; i < steps; ++i) {
            Point p{pointer_.x + uniform(-reach, reach), pointer_.y + uniform(-reach, reach)};
            if (chance(0.1))
                p = target(true);
            move(p);
        }
    }

    void random_drag()
    {
        const unsigned button = chance(0.7) ? 1u : (chance(0.5) ? 2u : 3u);
        move(press_target(button));
        if (chance(0.2))
            hold_modifier(chance(0.5) ? XK_Shift_L : XK_Control_L);
        down(button);
        walk(uniform(1, 30), uniform(2, 40));
        if (chance(0.15)) {
            // Another button or a wheel turn in the middle of the drag.
            unsigned other = chance(0.5) ? (chance(0.5) ? 4u : 5u) : (button == 1 ? 3u : 1u);
            if (other == 1 && !left_press_safe(pointer_))
                other = 2;
            click(other);
            walk(uniform(1, 5), 10);
        }
        up(button);
    }

    // A drag that starts on a translation pad, the arcball or the spinner's
    // arrows, sometimes leaving the control or the window on the way.
    void control_drag()
    {
        std::vector<std::pair<std::string, Rect>> grips;
        for (const Control &c : state().controls)
            for (const char *part : {"pad", "ball", "up", "down"})
                if (c.parts.count(part))
                    grips.emplace_back(part, c.parts.at(part));
        const std::pair<std::string, Rect> grip = pick(grips);
        move(inside(grip.second));
        if (chance(0.25))
            hold_modifier(chance(0.5) ? XK_Shift_L : XK_Control_L);
        press_grip(grip.first);
        walk(uniform(1, 40), uniform(1, 25));
        up(1);
    }

    void wheel()
    {
        move(target(false));
        const unsigned button = chance(0.5) ? 4u : 5u;
        for (int i = uniform(1, 5); i > 0; --i)
            click(button);
    }

    void wander()
    {
        for (int i = uniform(1, 10); i > 0; --i)
            move(target(true));
    }

    // Typing in the spinner's field, ended by Enter, Tab, Escape, a click
    // elsewhere, an arrow key, or not at all.
    void spinner_session()
    {
        const Control &spinner = state().control("spinner", "Scale");
        const Rect field = spinner.parts.at("field");
        if (chance(0.8)) {
            move(inside(field));
            click(1);
        } else {
            move(inside(field));
            key_press(Key{XK_Tab, chance(0.3), false, 9});  // focus by keyboard: all selected
        }
        for (int i = uniform(0, 12); i > 0; --i)
            key_press(chance(0.85) ? pick(edit_keys_) : pick(keys_) /* anything at all */);
        switch (uniform(0, 6)) {
        case 0: key_press(plain(XK_Return)); break;
        case 1: key_press(plain(XK_Tab)); break;
        case 2: key_press(plain(XK_Escape)); break;
        case 3: move(inside(bottom())); click(1); break;
        case 4: key_press(plain(chance(0.5) ? XK_Up : XK_Down)); break;
        case 5: move(inside(drawing_)); click(1); break;
        default: break;
        }
    }

    // The pop-up list, once it shows; null if it never did.
    std::optional<Rect> popup_rect(Millis timeout)
    {
        std::optional<Rect> found;
        vtest::wait_until(
            [&] {
                for (Window w : v_.x->children(v_.window)) {
                    bool known = false;
                    for (Window k : known_children_)
                        known = known || k == w;
                    if (known || !v_.x->viewable(w))
                        continue;
                    if (!v_.program->running())
                        return true;
                    const vtest::Geometry g = v_.x->geometry(w);
                    found = Rect{g.x - origin_.x, g.y - origin_.y, g.width, g.height};
                    return true;
                }
                return false;
            },
            timeout, Millis{10});
        return found;
    }

    // Opens the colour list, plays with it, and closes it (or not).
    void listbox_session()
    {
        neutral_click();
        const Control &list = state().control("listbox", "Color");
        move(inside(list.parts.at("box")));
        deliberate_ = true;
        click(1);
        deliberate_ = false;
        left_focus_ = Focus::Other;
        const std::optional<Rect> popup = popup_rect(vtest::patience);
        if (!popup)
            throw Stopped("the colour list did not open");
        // Until a key or a press that may close it, the list certainly
        // shows and takes the keys sent over it.
        bool list_certain = true;
        for (int i = uniform(0, 6); i > 0; --i) {
            switch (uniform(0, 3)) {
            case 0: move(inside(*popup)); break;
            case 1:
                move(inside(*popup));
                click(chance(0.5) ? 4u : 5u);
                list_certain = false;
                break;
            case 2: {
                // Once the list may have closed, keys over it go to the
                // panel beneath, whose focus may be anywhere by then: no
                // Space or Enter there.
                static const KeySym list_keys[] = {XK_Up, XK_Down, XK_Return, XK_space,
                                                   XK_Escape, XK_a, XK_Tab};
                move(inside(*popup));
                const Key k = plain(list_keys[uniform(0, 6)]);
                if (list_certain || (k.byte != 13 && k.byte != 32))
                    key_press(k);
                list_certain = false;
                break;
            }
            default: walk(uniform(1, 4), 15); break;
            }
        }
        switch (uniform(0, 3)) {
        case 0:
            // On an item, unless the list has closed meanwhile and the
            // point lies on something a click must not touch.
            move(inside(*popup));
            if (left_press_safe(pointer_))
                click(1);
            break;
        case 1: neutral_click(); break;
        case 2:
            move(inside(drawing_));
            click(1);
            break;
        default: break;  // left open
        }
    }

    // A window of the main window's other than the two panels that is on
    // the screen: the pop-up list.
    bool popup_showing()
    {
        for (Window w : v_.x->children(v_.window)) {
            bool known = false;
            for (Window k : known_children_)
                known = known || k == w;
            if (!known && v_.x->viewable(w))
                return true;
        }
        return false;
    }

    // Focus on one control of the left panel by a click, then keys for it
    // (Space and Enter among them, which is safe only here: the focus is
    // known not to be on "Quit").
    void focus_session()
    {
        neutral_click();
        // The click closed any open list; once the viewer has handled it
        // the list's window must be gone, or it would take the click meant
        // for the control beneath it.
        handshake();
        if (!vtest::wait_until([&] { return !popup_showing(); }, Millis{3000}, Millis{10})) {
            ++stale_popups_;
            note("!! the pop-up list's window is still on the screen after the list closed");
            left_focus_ = Focus::Unknown;
            return;
        }
        std::vector<std::pair<Rect, Focus>> choices;
        for (const Control &c : state().controls) {
            if (c.kind == "checkbox" || c.kind == "radiobutton")
                choices.push_back({c.rect, Focus::Other});
            else if (c.kind == "listbox")
                choices.push_back({c.parts.at("box"), Focus::Other});
            else if (c.kind == "rollout")
                choices.push_back({c.parts.at("header"), Focus::Rollout});
        }
        const auto &[rect, focus] = pick(choices);
        move(inside(rect));
        deliberate_ = true;
        click(1);
        deliberate_ = false;
        left_focus_ = focus;
        if (focus == Focus::Rollout) {
            rollout_open_ = !rollout_open_;
            note("model: rollout toggled by click");
        }
        static const KeySym focus_keys[] = {XK_space, XK_Return, XK_Up,  XK_Down, XK_Left,
                                            XK_Right, XK_Escape, XK_a,   XK_Tab};
        in_focus_session_ = true;
        for (int i = uniform(1, 8); i > 0; --i) {
            const KeySym s = focus_keys[uniform(0, 8)];
            key_press(plain(s));
            if (s == XK_Tab)
                break;  // the focus has gone somewhere else
        }
        in_focus_session_ = false;
        left_focus_ = Focus::Unknown;
    }

    // Holds a spinner arrow long enough for it to repeat.
    void arrow_hold()
    {
        const Control &spinner = state().control("spinner", "Scale");
        const char *arrow = chance(0.5) ? "up" : "down";
        move(inside(spinner.parts.at(arrow)));
        press_grip(arrow);
        const std::size_t from = v_.program->output().size();
        v_.program->wait_for_output("Scaling Object", Millis{1500}, from);
        up(1);
    }

    // Presses "Quit" and slides off it before letting go: nothing happens.
    void slide_off_quit()
    {
        neutral_click();
        move(center(quit().rect));
        deliberate_ = true;
        down(1);
        deliberate_ = false;
        left_focus_ = Focus::Quit;
        const Point away = inside(drawing_);
        const Point from = pointer_;
        const int steps = uniform(1, 5);
        for (int i = 1; i <= steps; ++i)
            move(Point{from.x + (away.x - from.x) * i / steps, from.y + (away.y - from.y) * i / steps});
        up(1);
    }

    enum class Focus { Unknown, Quit, Rollout, Other };

    viewer_x::Viewer &v_;
    const vtest::Layout open_;    // as started
    const vtest::Layout closed_;  // with the rollouts closed
    const Point origin_;          // the main window's on the root window
    std::mt19937_64 rng_;
    std::deque<std::string> trail_;
    std::vector<Key> keys_;
    std::vector<Key> edit_keys_;
    std::vector<Window> known_children_;
    Rect drawing_;
    long events_ = 0;
    std::size_t markers_ = 0;
    Point pointer_{256, 256};
    std::vector<unsigned> held_;
    std::vector<KeySym> mods_held_;
    bool rollout_open_ = true;
    Focus left_focus_ = Focus::Unknown;
    bool deliberate_ = false;  // a press whose effect on the focus is set by hand
    bool in_focus_session_ = false;
    int stale_popups_ = 0;
    std::map<std::string, long> grip_presses_;
    long held_grip_presses_ = 0;
    std::vector<long> resident_;
    bool wrapped_ = false;
};

TEST(InputStorm, TheViewerKeepsWorkingAndItsLogStaysWellFormed)
{
    const long events = storm::env_number("VELLUMOR_STORM_EVENTS", 20000);
    const long warmup = storm::env_number("VELLUMOR_STORM_WARMUP", events / 4);
    const std::uint64_t seed = storm::seed_from_env("VELLUMOR_STORM_SEED");
    const std::vector<std::string> wrapper = storm::env_words("VELLUMOR_STORM_WRAPPER");
    const std::string replay = "VELLUMOR_STORM_SEED=" + std::to_string(seed) +
                               " VELLUMOR_STORM_EVENTS=" + std::to_string(events);
    std::cout << "input storm: " << events << " events, seed " << seed << " (replay with "
              << replay << ")" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("replay with " + replay);

    // The session runs the layout probe, the viewer's own start-up, on the
    // same server first, so its layout is the real program's. Keys sent
    // before the panels are in place would reach the main window (where
    // Escape ends the program): the session waits until the X server has
    // both where the probe says they go.
    viewer_x::Viewer v;
    v.wrapper = wrapper;
    ASSERT_TRUE(v.start());

    Storm s(v, seed);
    s.set_wrapped(!wrapper.empty());
    long rss_warm = -1, rss_end = -1;
    try {
        // Mesa's memory comes and goes with what it draws: the warm-up's
        // figure is the most it took at any handshake of the warm-up, the
        // storm's the least of a few readings at its end. A leak shows as
        // growth past the one to the other.
        s.handshake();
        s.run(warmup);
        s.settled_resident_kib();
        if (!s.resident().empty())
            rss_warm = *std::max_element(s.resident().begin(), s.resident().end());
        s.run(events - warmup);
        rss_end = s.settled_resident_kib();
    } catch (const Stopped &stopped) {
        const std::string path = storm::save_artifact("input-storm.log", v.program->output());
        FAIL() << "after " << s.events() << " events: " << stopped.what() << "\nlog saved to "
               << path << "\nthe last inputs:\n" << s.recent()
               << storm::summary(*v.program);
    }
    std::cout << "input storm: " << s.events() << " events sent, " << s.markers()
              << " handshakes; resident memory " << rss_warm << " KiB after the warm-up, "
              << rss_end << " KiB after the storm" << std::endl;
    if (!s.resident().empty()) {
        // The course of it, in tenths of the storm.
        const std::vector<long> &r = s.resident();
        std::cout << "input storm: resident memory along the way (KiB):";
        for (int i = 0; i <= 10; ++i)
            std::cout << " " << r[(r.size() - 1) * static_cast<std::size_t>(i) / 10];
        std::cout << std::endl;
    }

    ASSERT_TRUE(v.program->running()) << storm::summary(*v.program);
    s.escape();
    const std::optional<vtest::ExitStatus> status = v.program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << "Escape did not end the viewer\n" << storm::summary(*v.program);
    const std::string &log = v.program->output();
    const std::string path = storm::save_artifact("input-storm.log", log);

    EXPECT_EQ(storm::sanitizer_report(v.program->errors()), "");
    EXPECT_TRUE(status->exited() && status->code() == 1) << status->describe();

    long scales = 0, rotations = 0, translations = 0, reports = 0;
    std::string last_kind;
    int last_key = -1;
    std::vector<std::string> problems;
    const ::testing::AssertionResult well_formed =
        storm::log_is_well_formed(log, [&](const vlog::Report &r) {
            ++reports;
            last_kind = vlog::kind_name(r.kind);
            last_key = r.kind == vlog::Kind::Key ? r.ints[0] : -1;
            if (problems.size() > 10)
                return;
            if (r.kind == vlog::Kind::Scale) {
                ++scales;
                if (!(r.reals[0] >= -4.0 && r.reals[0] <= 4.0))
                    problems.push_back("scale " + std::to_string(r.reals[0]) + " at byte " +
                                       std::to_string(r.offset));
            } else if (r.kind == vlog::Kind::TranslateXY || r.kind == vlog::Kind::TranslateZ) {
                ++translations;
            } else if (r.kind == vlog::Kind::Rotation) {
                ++rotations;
                // Within what six decimals allow.
                const std::string p = glui_testing::rotation_problem(r.reals, 1e-4);
                if (!p.empty())
                    problems.push_back("matrix at byte " + std::to_string(r.offset) + ": " + p);
            }
        });
    EXPECT_TRUE(well_formed) << "log saved to " << path;
    EXPECT_EQ(last_kind, "key") << "the log should end with the Escape report";
    EXPECT_EQ(last_key, 27) << "the log should end with the Escape report";
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems) << "\nlog saved to " << path;
    EXPECT_EQ(s.stale_popups(), 0)
        << "the colour list's pop-up window stayed on the screen after the list had closed, "
           "taking the clicks and keys meant for the controls beneath it";
    std::cout << "input storm: " << reports << " reports, " << scales << " scale changes, "
              << translations << " translations, " << rotations << " rotations logged" << std::endl;
    std::cout << "input storm: presses on the grips: " << s.presses_on("ball") << " arcball, "
              << s.presses_on("pad") << " translation pads, "
              << s.presses_on("up") + s.presses_on("down") << " spinner arrows; "
              << s.held_grip_presses() << " more while the pointer was held" << std::endl;
    // What the storm drove was reported: the checks above hold for an empty
    // log too.
    struct Driven {
        const char *what;
        long presses;
        long reports;
    } const driven[] = {
        {"presses on the arcball", s.presses_on("ball"), rotations},
        {"presses on the translation pads", s.presses_on("pad"), translations},
        {"presses on the spinner's arrows", s.presses_on("up") + s.presses_on("down"), scales},
    };
    // Presses made while the pointer was held are not counted (they reach
    // the holder). One press may still rightly report nothing: the list may
    // open after the look and take it, or the press may come back to where
    // it started before the viewer reads its first motion. A few cannot all.
    constexpr long enough_presses = 3;
    for (const Driven &d : driven) {
        if (d.presses >= enough_presses) {
            EXPECT_GT(d.reports, 0) << d.presses << " " << d.what << ", and nothing of them logged";
        }
    }

#ifdef VELLUMOR_STORM_SANITIZED
    // Under AddressSanitizer the allocator keeps freed memory in its
    // quarantine on purpose (to catch use after free), so resident memory
    // grows with the allocations Mesa makes for every frame: the figure
    // says nothing about the program. The plain build checks it.
    const bool check_memory = false;
#else
    const bool check_memory = wrapper.empty();
#endif
    if (check_memory) {
        ASSERT_GT(rss_warm, 0);
        EXPECT_LE(rss_end - rss_warm, 1024)
            << "resident memory grew from " << rss_warm << " KiB after the warm-up to "
            << rss_end << " KiB after the storm";
    }
}

}  // namespace
