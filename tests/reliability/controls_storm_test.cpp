// The controls storm: the controls storm demo (controls_storm_demo.cpp: a
// text box, a command line, three scroll bars, a list, a file browser, a
// tree with controls in its branches, a spinner and edit texts, in a
// subwindow and a control window) in its own X server, fed a seeded random
// stream of real XTest input aimed at its controls' rectangles, which its
// layout printouts give: clicks, double and triple clicks, drags (thumbs,
// text selections), scroll bar arrows held, arrow keys held, wheel turns
// with and without Shift, keys (typing with Latin-1 and characters no
// keyboard of the server has, Enter, Tab, Escape, arrows, Page keys,
// Home/End, Ctrl with a/c/x/v/z, Backspace, Delete, Ctrl+Backspace),
// pastes from xclip and middle clicks, the pointer leaving the windows.
// The demo changes things itself meanwhile (set_text, refilling the list).
// The browser's folder is made by the test: nested folders, a few hundred
// files, names with spaces, line breaks and bytes that are no UTF-8, and
// links that loop.
//
// It passes when the program is still running and answers after the
// storm, its standard error has no sanitizer report, every line it printed
// is one of its own and every value in them within its control's rules,
// closing the main window ends it with status 0, and its resident memory
// after the storm is within 1 MiB of the most it took in the warm-up (the
// first quarter), judged in builds without AddressSanitizer.
//
// Settings (environment):
//   VELLUMOR_CONTROLS_STORM_EVENTS  input events to send (default 4000)
//   VELLUMOR_CONTROLS_STORM_SEED    the seed to replay; printed by every run
#include "storm_support.h"

#include "utf8.h"
#include "xclip.h"

#include <X11/keysym.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>
#include <stdexcept>
#include <thread>

namespace {

using storm::Millis;
using storm::Point;
using storm::Rect;

// Thrown when the program stops answering; the test reports it with the seed.
struct Stopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A place to aim at, on the root window.
struct Aim {
    std::string kind;
    std::string name;
    Rect rect;
    std::vector<Rect> parts;
};

Rect moved(Rect r, Point by)
{
    return Rect{r.x + by.x, r.y + by.y, r.width, r.height};
}

struct Key {
    KeySym sym;
    bool shift;
    bool ctrl;
};

// The browser's folder: nested folders, a few hundred files, odd names and
// links that loop. Removed with the test.
class Folder {
public:
    Folder()
    {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "vellumor-controls-storm-XXXXXX").string();
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("mkdtemp failed");
        char *real = realpath(tmpl.c_str(), nullptr);
        root_ = real;
        std::free(real);
        const std::vector<std::string> dirs = {
            "alpha", "alpha/beta", "alpha/beta/gamma", "alpha/beta/gamma/delta", "with space",
            "new\nline", "bad\xFF\xFE" "bytes", "\xC3\xA9t\xC3\xA9", "many", "locked"};
        for (const std::string &d : dirs)
            std::filesystem::create_directory(root_ + "/" + d);
        const std::vector<std::string> files = {
            "plain.txt", "with space.txt", "  leading", "trailing  ", "new\nline.txt",
            "tab\there", "bad\xFF.dat", "\xE2\x82\xAC euro", "\xC3\xA9t\xC3\xA9.txt",
            "alpha/one", "alpha/beta/two", "alpha/beta/gamma/three", "alpha/beta/gamma/delta/four",
            "with space/inner file", "new\nline/x", "bad\xFF\xFE" "bytes/y\xC0"};
        for (const std::string &f : files)
            std::ofstream(root_ + "/" + f) << "x";
        for (int i = 0; i < 300; ++i)
            std::ofstream(root_ + "/many/file " + std::to_string(i)) << i;
        for (int i = 0; i < 60; ++i)
            std::ofstream(root_ + "/f" + std::to_string(i) + ".dat") << i;
        symlink("loop", (root_ + "/loop").c_str());
        symlink(".", (root_ + "/here").c_str());
        symlink("..", (root_ + "/alpha/up").c_str());
        symlink("missing", (root_ + "/dangling").c_str());
        chmod((root_ + "/locked").c_str(), 0);
    }
    ~Folder()
    {
        chmod((root_ + "/locked").c_str(), 0755);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::string &path() const { return root_; }

private:
    std::string root_;
};

class ControlsStorm : public ::testing::Test, public vtest::Session {
public:
    void SetUp() override
    {
        end_marker = vtest::EndMarker{XK_z, "marker\n"};
        ASSERT_TRUE(start_server());
        // Keys no keyboard of the server has: bound before any key is sent.
        for (KeySym s : {XK_eacute, XK_udiaeresis, XK_ssharp, XK_Aring, XK_EuroSign,
                         XK_Cyrillic_zhe})
            ASSERT_TRUE(x->bind(s));
        ASSERT_TRUE(start_program(CONTROLS_STORM_DEMO_EXE, {folder.path()}, "controls storm"));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_TRUE(vtest::output_arrives(*program, "tools window="));
        tools_id = std::atoi(program->output().c_str() + program->output().find("tools window=") + 13);
        const std::optional<Window> t =
            vtest::wait_for_window(*x, *program, "controls storm tools", vtest::patience);
        ASSERT_TRUE(t);
        tools = *t;
        ASSERT_TRUE(x->wait_mapped(tools, vtest::patience));
        ASSERT_TRUE(vtest::wait_until(
            [&] {
                program->read_available();
                return layouts_now();
            },
            vtest::patience))
            << program->describe();
    }

    // The newest printout turned into aims on the root window; false
    // until the windows show.
    bool layouts_now()
    {
        const std::vector<vtest::Layout> all = vtest::all_layouts(program->output());
        if (all.empty() || !x->viewable(tools) || x->children(window).empty() ||
            !x->viewable(x->children(window).front()))
            return false;
        const vtest::Layout &printout = all.back();
        const vtest::Geometry mg = x->geometry(window);
        const vtest::Geometry tg = x->geometry(tools);
        main_rect = Rect{mg.x, mg.y, mg.width, mg.height};
        tools_rect = Rect{tg.x, tg.y, tg.width, tg.height};
        aims.clear();
        const vtest::Subwindow *sub = nullptr;
        for (const vtest::Control &c : printout.controls) {
            if (!c.shown || c.kind == "column" || c.rect.width <= 0)
                continue;
            const Rect in_main = printout.subwindow(c.window).rect;
            const Point at = c.window == tools_id ? Point{tg.x, tg.y}
                                                  : Point{mg.x + in_main.x, mg.y + in_main.y};
            Aim a{c.kind, c.name, moved(c.rect, at), {}};
            for (const auto &part : c.parts)
                if (part.second.width > 0)
                    a.parts.push_back(moved(part.second, at));
            aims.push_back(a);
        }
        for (const vtest::Subwindow &w : printout.subwindows)
            if (w.id != tools_id)
                sub = &w;
        if (!sub)
            return false;
        const Rect left = sub->rect;
        drawing = Rect{mg.x + left.x + left.width, mg.y, mg.width - left.x - left.width, mg.height};
        return !aims.empty();
    }

    Folder folder;
    int tools_id = 0;  // the control window's GLUT id
    Window tools = None;
    Rect main_rect, tools_rect, drawing;
    std::vector<Aim> aims;
};

class Storm {
public:
    Storm(ControlsStorm &t, vtest::Session &s, std::uint64_t seed) : t_(t), s_(s), rng_(seed)
    {
        const std::string printable = "abcdefghijklmnopqrstuvwxy0123456789 -.,/;='`[]\\!@#$%^&*()_:\"<>?{}|~"
                                      "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (char c : printable)
            keys_.push_back(Key{static_cast<KeySym>(static_cast<unsigned char>(c)), false, false});
        for (KeySym k : {XK_eacute, XK_udiaeresis, XK_ssharp, XK_Aring, XK_EuroSign, XK_Cyrillic_zhe})
            keys_.push_back(Key{k, false, false});
        for (KeySym k : {XK_Return, XK_Tab, XK_Escape, XK_Left, XK_Right, XK_Up, XK_Down, XK_Prior,
                         XK_Next, XK_Home, XK_End, XK_BackSpace, XK_Delete, XK_Insert, XK_F2})
            keys_.push_back(Key{k, false, false});
        for (KeySym k : {XK_Left, XK_Right, XK_Up, XK_Down, XK_Home, XK_End, XK_Tab})
            keys_.push_back(Key{k, true, false});
        for (KeySym k : {XK_a, XK_c, XK_x, XK_v, XK_z, XK_Left, XK_Right, XK_BackSpace, XK_Delete,
                         XK_Home, XK_End})
            keys_.push_back(Key{k, false, true});
        for (KeySym k : {XK_Left, XK_Right, XK_Home, XK_End})
            keys_.push_back(Key{k, true, true});
        pastes_ = {"pasted",
                   "two\nlines",
                   "crlf\r\nand tab\there",
                   std::string("bad \xFF\xFE bytes \xC3"),
                   "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 multi-byte",
                   std::string(3000, 'w') + "\n" + std::string(500, 'q'),
                   "12.5",
                   ""};
    }

    long events() const { return events_; }
    const std::vector<long> &resident() const { return resident_; }
    std::string recent() const
    {
        std::string out;
        for (const std::string &line : trail_)
            out += line + "\n";
        return out;
    }

    void run(long count)
    {
        const long until = events_ + count;
        long next_handshake = events_ + 500;
        while (events_ < until) {
            one_action();
            release_all();
            s_.program->read_available();
            if (events_ >= next_handshake) {
                handshake();
                next_handshake = events_ + 500;
            }
        }
    }

    // The pointer into the drawing area, a click there (under a window
    // manager that gives the main window the focus), the end marker, and
    // the newest layout read again.
    void handshake()
    {
        release_all();
        note("-- handshake");
        // No user comes into one window and clicks in another within the
        // same millisecond, and the X server cannot order a focus the
        // library gives as of the coming in against the window manager's
        // for that click: they tie, and the later request wins.
        std::this_thread::sleep_for(Millis{5});
        move(inside(t_.drawing));
        click(1);
        if (!s_.pointer_let_go())
            throw Stopped("the pointer stayed held");
        ++events_;
        if (!s_.settle()) {
            const Window f = s_.x->focus();
            throw Stopped("the program did not answer the end marker; the focus is on window " +
                          std::to_string(f) + " \"" + s_.x->title(s_.x->top_level(f)) + "\" (" +
                          s_.x->title(f) + "), the pointer " +
                          (s_.x->pointer_free() ? "free" : "held"));
        }
        t_.layouts_now();
        resident_.push_back(storm::resident_kib(s_.program->pid()));
    }

    // The least of a few readings at handshakes.
    long settled_resident_kib()
    {
        long least = -1;
        for (int i = 0; i < 5; ++i) {
            handshake();
            const long r = resident_.back();
            if (r >= 0 && (least < 0 || r < least))
                least = r;
        }
        return least;
    }

private:
    // ------------------------------------------------------------ randomness
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    template <class T>
    const T &pick(const std::vector<T> &v)
    {
        return v[static_cast<std::size_t>(uniform(0, static_cast<int>(v.size()) - 1))];
    }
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
    const Aim &aim_of(const std::vector<std::string> &kinds)
    {
        std::vector<const Aim *> found;
        for (const Aim &a : t_.aims)
            if (std::find(kinds.begin(), kinds.end(), a.kind) != kinds.end())
                found.push_back(&a);
        if (found.empty())
            return pick(t_.aims);
        return *found[static_cast<std::size_t>(uniform(0, static_cast<int>(found.size()) - 1))];
    }
    // A point on a control (or a part of it), now and then on a window's
    // empty space.
    Point target()
    {
        const int what = uniform(0, 19);
        if (what < 16) {
            const Aim &a = pick(t_.aims);
            if (!a.parts.empty() && chance(0.6))
                return inside(pick(a.parts));
            return inside(a.rect);
        }
        if (what < 17)
            return inside(t_.drawing);
        return inside(what < 18 ? t_.main_rect : t_.tools_rect);
    }
    // Somewhere off both windows, on the bare root window.
    Point away()
    {
        return Point{uniform(t_.tools_rect.x + t_.tools_rect.width + 10, 1270),
                     uniform(700, 1010)};
    }

    // ------------------------------------------------------------ input, counted
    void note(const std::string &what)
    {
        trail_.push_back(std::to_string(events_) + ": " + what);
        if (trail_.size() > 300)
            trail_.pop_front();
    }
    static std::string at(Point p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

    void move(Point p)
    {
        s_.x->move_to_root(p.x, p.y);
        pointer_ = p;
        ++events_;
    }
    void down(unsigned b)
    {
        note("press " + std::to_string(b) + " at " + at(pointer_));
        s_.x->button_down(b);
        held_.push_back(b);
        ++events_;
    }
    void up(unsigned b)
    {
        note("release " + std::to_string(b));
        s_.x->button_up(b);
        held_.erase(std::find(held_.begin(), held_.end(), b));
        ++events_;
    }
    void click(unsigned b)
    {
        down(b);
        up(b);
    }
    void hold_modifier(KeySym m)
    {
        note(std::string("hold ") + XKeysymToString(m));
        s_.x->key_down(m);
        mods_.push_back(m);
        ++events_;
    }
    void release_all()
    {
        while (!held_.empty())
            up(held_.back());
        for (KeySym m : mods_) {
            s_.x->key_up(m);
            ++events_;
        }
        mods_.clear();
    }
    void key(const Key &k)
    {
        std::vector<KeySym> mods;
        if (k.shift)
            mods.push_back(XK_Shift_L);
        if (k.ctrl)
            mods.push_back(XK_Control_L);
        note(std::string("key ") + (k.shift ? "shift+" : "") + (k.ctrl ? "ctrl+" : "") +
             XKeysymToString(k.sym) + " at " + at(pointer_));
        s_.x->key(k.sym, mods);
        events_ += 2 + 2 * static_cast<long>(mods.size());
    }
    void walk(int steps, int reach)
    {
        for (int i = 0; i < steps; ++i) {
            Point p{pointer_.x + uniform(-reach, reach), pointer_.y + uniform(-reach, reach)};
            if (chance(0.08))
                p = chance(0.5) ? target() : away();
            move(Point{std::clamp(p.x, 0, 1279), std::clamp(p.y, 0, 1023)});
        }
    }

    // ------------------------------------------------------------ actions
    void one_action()
    {
        const int what = uniform(0, 99);
        if (what < 14)
            random_click();
        else if (what < 22)
            multi_click();
        else if (what < 34)
            drag();
        else if (what < 42)
            thumb_drag();
        else if (what < 46)
            arrow_hold();
        else if (what < 56)
            wheel();
        else if (what < 76)
            typing();
        else if (what < 80)
            paste();
        else if (what < 83)
            key_hold();
        else if (what < 92)
            wander();
        else
            text_selection();
    }

    void random_click()
    {
        const int b = uniform(0, 19);
        const unsigned button = b < 14 ? 1u : b < 17 ? 2u : b < 19 ? 3u : 8u;
        note("-- click");
        move(target());
        down(button);
        if (chance(0.2))
            move(Point{pointer_.x + uniform(-3, 3), pointer_.y + uniform(-3, 3)});
        up(button);
    }

    void multi_click()
    {
        note("-- double or triple click");
        move(target());
        for (int i = chance(0.5) ? 2 : 3; i > 0; --i)
            click(1);
    }

    void drag()
    {
        note("-- drag");
        move(target());
        if (chance(0.2))
            hold_modifier(chance(0.5) ? XK_Shift_L : XK_Control_L);
        const unsigned button = chance(0.85) ? 1u : (chance(0.5) ? 2u : 3u);
        down(button);
        walk(uniform(1, 25), uniform(2, 40));
        if (chance(0.15)) {
            click(chance(0.5) ? 4u : 5u);
            walk(uniform(1, 5), 10);
        }
        up(button);
    }

    // Along a scroll bar, or down the bar of a list or the text box.
    void thumb_drag()
    {
        note("-- thumb drag");
        const Aim &a = aim_of({"scrollbar", "list", "textbox"});
        Rect r = a.rect;
        bool vertical = r.height > r.width;
        if (a.kind != "scrollbar") {
            r = Rect{r.x + r.width - 14, r.y, 14, r.height};
            vertical = true;
        }
        move(inside(r));
        down(1);
        for (int i = uniform(1, 20); i > 0; --i) {
            const int step = uniform(-30, 30);
            move(vertical ? Point{pointer_.x + uniform(-2, 2), pointer_.y + step}
                          : Point{pointer_.x + step, pointer_.y + uniform(-2, 2)});
        }
        if (chance(0.2))
            move(away());
        up(1);
    }

    // A press held on an end of a scroll bar (its arrows) or of a list's bar.
    void arrow_hold()
    {
        note("-- arrow hold");
        const Aim &a = aim_of({"scrollbar", "list", "textbox", "spinner"});
        const Rect r = a.rect;
        Point p;
        if (a.kind == "spinner" && !a.parts.empty())
            p = inside(pick(a.parts));
        else if (r.height > r.width || a.kind != "scrollbar")
            p = Point{r.x + r.width - 1 - uniform(0, 10),
                      chance(0.5) ? r.y + uniform(0, 10) : r.y + r.height - 1 - uniform(0, 10)};
        else
            p = Point{chance(0.5) ? r.x + uniform(0, 10) : r.x + r.width - 1 - uniform(0, 10),
                      r.y + r.height / 2};
        move(p);
        if (chance(0.3))
            hold_modifier(XK_Shift_L);
        down(1);
        std::this_thread::sleep_for(Millis{uniform(100, 700)});
        if (chance(0.3)) {
            move(Point{p.x + uniform(-40, 40), p.y + uniform(-40, 40)});  // off the arrow and back
            std::this_thread::sleep_for(Millis{uniform(50, 200)});
            move(p);
        }
        up(1);
    }

    void wheel()
    {
        note("-- wheel");
        move(target());
        if (chance(0.35))
            hold_modifier(XK_Shift_L);
        const unsigned b = chance(0.45) ? 4u : chance(0.8) ? 5u : (chance(0.5) ? 6u : 7u);
        for (int i = uniform(1, 8); i > 0; --i)
            click(b);
    }

    // A click on a text control (or anywhere), then keys.
    void typing()
    {
        note("-- typing");
        const Aim &a = aim_of({"textbox", "commandline", "edittext", "spinner", "list", "tree"});
        if (!a.parts.empty() && chance(0.7))
            move(inside(pick(a.parts)));
        else
            move(inside(a.rect));
        if (chance(0.85))
            click(1);
        for (int i = uniform(1, 15); i > 0; --i)
            key(pick(keys_));
        if (chance(0.1))
            move(away());
    }

    // Another program's text in the clipboard, pasted by Ctrl+V; or the
    // primary selection pasted by a middle click.
    void paste()
    {
        note("-- paste");
        const bool other_program = chance(0.6);
        // A copy the program has yet to handle would take the selection
        // from xclip as it starts: everything sent is handled first.
        if (other_program)
            handshake();
        const Aim &a = aim_of({"textbox", "commandline", "edittext", "spinner"});
        move(inside(a.parts.empty() ? a.rect : pick(a.parts)));
        click(1);
        if (other_program) {
            const xclip::TempFile file(pick(pastes_));
            owner_ = xclip::in(*s_.x, s_.server->display(), chance(0.7) ? "clipboard" : "primary",
                               file);
            ++events_;
        }
        if (chance(0.6))
            key(Key{XK_v, false, true});
        else
            click(2);
    }

    void key_hold()
    {
        note("-- key held");
        const Aim &a = aim_of({"textbox", "commandline", "list", "edittext"});
        move(inside(a.parts.empty() ? a.rect : pick(a.parts)));
        click(1);
        static const KeySym held[] = {XK_Left, XK_Right, XK_Up, XK_Down, XK_BackSpace, XK_Next, XK_Prior};
        const KeySym k = held[uniform(0, 6)];
        note(std::string("hold key ") + XKeysymToString(k));
        s_.x->key_down(k);
        std::this_thread::sleep_for(Millis{uniform(100, 600)});
        s_.x->key_up(k);
        events_ += 2;
    }

    void wander()
    {
        note("-- wander");
        for (int i = uniform(1, 8); i > 0; --i)
            move(chance(0.3) ? away() : target());
    }

    // A drag across a text control's text, then a key on the selection.
    void text_selection()
    {
        note("-- text selection");
        const Aim &a = aim_of({"textbox", "commandline", "edittext"});
        const Rect r = a.parts.empty() ? a.rect : a.parts.front();
        move(inside(r));
        down(1);
        for (int i = uniform(1, 8); i > 0; --i)
            move(inside(Rect{r.x - 20, r.y - 10, r.width + 40, r.height + 20}));
        up(1);
        static const Key after[] = {{XK_c, false, true}, {XK_x, false, true},
                                    {XK_v, false, true}, {XK_BackSpace, false, false},
                                    {XK_q, false, false}, {XK_Delete, false, false}};
        key(after[uniform(0, 5)]);
    }

    ControlsStorm &t_;
    vtest::Session &s_;
    std::mt19937_64 rng_;
    std::vector<Key> keys_;
    std::vector<std::string> pastes_;
    std::unique_ptr<vtest::Process> owner_;  // the xclip owning a selection now
    std::deque<std::string> trail_;
    Point pointer_{0, 0};
    std::vector<unsigned> held_;
    std::vector<KeySym> mods_;
    long events_ = 0;
    std::vector<long> resident_;
};

// ---------------------------------------------------------------- the output's rules

// The text of a text="..." field: its escapes undone; false if malformed.
bool unescape(const std::string &in, std::string &out)
{
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size())
            return false;
        if (in[i + 1] == '"' || in[i + 1] == '\\') {
            out += in[++i];
        } else if (in[i + 1] == 'x' && i + 3 < in.size()) {
            out += static_cast<char>(std::stoi(in.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

// What is wrong with one line of the demo's output outside its layout
// printouts, or "".
std::string line_problem(const std::string &line, const std::string &folder)
{
    static const std::regex int_value(R"((amount|dial|count|shown) id=(\d+) value=(-?\d+))");
    static const std::regex float_value(R"((level|depth) id=(\d+) value=(-?\d+\.\d{6}))");
    static const std::regex text_value(R"re((command|name|label) id=(\d+) text="((?:[^"\\]|\\.)*)")re");
    static const std::regex textbox(R"(textbox id=1 lines=(\d+) bytes=(\d+))");
    static const std::regex list_item(R"(item id=8 value=(\d+) current=(\d+))");
    static const std::regex file(R"re(file id=9 path="((?:[^"\\]|\\.)*)")re");
    static const std::regex plain(
        R"(marker|tools window=\d+|expand id=13|collapse id=14|refill id=15 items=300|program set_text lines=\d+|)"
        R"(program (refill|add|delete) items=\d+|program amount value=-?\d+|program back to the folder)");
    struct Limits {
        const char *what;
        int id;
        double low, high;
    } static const limits[] = {{"amount", 3, 0, 100}, {"dial", 5, 0, 10},  {"count", 6, -20, 20},
                               {"shown", 10, 0, 1},   {"level", 4, -1, 1}, {"depth", 11, 0, 10}};
    std::smatch m;
    if (std::regex_match(line, m, int_value) || std::regex_match(line, m, float_value)) {
        for (const Limits &l : limits)
            if (m[1] == l.what) {
                if (std::stoi(m[2]) != l.id)
                    return "the wrong id";
                const double v = std::stod(m[3]);
                if (!(v >= l.low && v <= l.high))
                    return "a value out of its limits";
                return "";
            }
        return "an unknown control";
    }
    if (std::regex_match(line, m, text_value)) {
        const int want = m[1] == "command" ? 2 : m[1] == "name" ? 7 : 12;
        std::string text;
        if (std::stoi(m[2]) != want)
            return "the wrong id";
        if (!unescape(m[3], text))
            return "a malformed escape";
        if (!GLUI_Internal::utf8_valid(text))
            return "text that is not UTF-8";
        if (text.find_first_of("\r\n") != std::string::npos)
            return "a line break in a field";
        return "";
    }
    if (std::regex_match(line, m, textbox))
        return std::stoi(m[1]) >= 1 ? "" : "no lines";
    if (std::regex_match(line, m, list_item))
        return "";
    if (std::regex_match(line, m, file)) {
        std::string path;
        if (!unescape(m[1], path))
            return "a malformed escape";
        if (path.compare(0, folder.size() + 1, folder + "/") != 0)
            return "a file outside the browser's folder";
        return "";
    }
    if (std::regex_match(line, plain))
        return "";
    return "not a line of the program's";
}

bool printout_line(const std::string &line)
{
    for (const char *start : {"layout ", "subwindow ", "control "})
        if (line.rfind(start, 0) == 0)
            return true;
    return line == "end";
}

TEST_F(ControlsStorm, TheProgramKeepsWorkingAndEveryLineAndValueKeepsItsRules)
{
    const long events = storm::env_number("VELLUMOR_CONTROLS_STORM_EVENTS", 4000);
    const std::uint64_t seed = storm::seed_from_env("VELLUMOR_CONTROLS_STORM_SEED");
    const std::string replay = "VELLUMOR_CONTROLS_STORM_SEED=" + std::to_string(seed) +
                               " VELLUMOR_CONTROLS_STORM_EVENTS=" + std::to_string(events);
    std::cout << "controls storm: " << events << " events, seed " << seed << " (replay with "
              << replay << ")" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("replay with " + replay);

    Storm s(*this, *this, seed);
    long rss_warm = -1, rss_end = -1;
    try {
        s.handshake();
        s.run(events / 4);
        s.settled_resident_kib();
        rss_warm = *std::max_element(s.resident().begin(), s.resident().end());
        s.run(events - events / 4);
        rss_end = s.settled_resident_kib();
    } catch (const std::exception &stopped) {
        const std::string path = storm::save_artifact("controls-storm.log", program->output());
        FAIL() << "after " << s.events() << " events: " << stopped.what() << "\nlog saved to "
               << path << "\nthe last inputs:\n" << s.recent() << storm::summary(*program);
    }
    std::cout << "controls storm: " << s.events() << " events sent; resident memory " << rss_warm
              << " KiB after the warm-up, " << rss_end << " KiB after the storm" << std::endl;
    vtest::write_png(x->grab(window), vtest::artifact_path("controls_storm_main"));
    vtest::write_png(x->grab(tools), vtest::artifact_path("controls_storm_tools"));

    ASSERT_TRUE(program->running()) << storm::summary(*program);
    close_window();
    const std::optional<vtest::ExitStatus> status = program->wait_exit(vtest::patience);
    ASSERT_TRUE(status) << "closing did not end the program\n" << storm::summary(*program);
    EXPECT_TRUE(status->exited() && status->code() == 0) << status->describe();
    EXPECT_EQ(storm::sanitizer_report(program->errors()), "");

    const std::string &out = program->output();
    const std::string path = storm::save_artifact("controls-storm.log", out);
    std::vector<std::string> problems;
    std::map<std::string, long> callbacks;
    std::size_t from = 0;
    while (from < out.size()) {
        std::size_t to = out.find('\n', from);
        if (to == std::string::npos) {
            problems.push_back("an unfinished last line: " + vtest::visible(out.substr(from)));
            break;
        }
        const std::string line = out.substr(from, to - from);
        from = to + 1;
        if (printout_line(line))
            continue;
        const std::string problem = line_problem(line, folder.path());
        if (!problem.empty() && problems.size() < 20)
            problems.push_back(problem + ": " + vtest::visible(line));
        ++callbacks[line.substr(0, line.find(' '))];
    }
    EXPECT_NO_THROW(vtest::all_layouts(out)) << "a printout line that does not read";
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems) << "\nlog saved to " << path;
    std::cout << "controls storm: lines of each kind:";
    for (const auto &[kind, n] : callbacks)
        std::cout << " " << kind << " " << n;
    std::cout << std::endl;

#ifdef VELLUMOR_STORM_SANITIZED
    // AddressSanitizer's quarantine keeps freed memory on purpose.
    const bool check_memory = false;
#else
    const bool check_memory = true;
#endif
    if (check_memory) {
        ASSERT_GT(rss_warm, 0);
        EXPECT_LE(rss_end - rss_warm, 1024)
            << "resident memory grew from " << rss_warm << " KiB after the warm-up to " << rss_end
            << " KiB after the storm";
    }
}

}  // namespace
