// A program under test in a private X server, for GoogleTest tests: the
// server and, if the run asks for one, a window manager; the program with
// its main window and the subwindows its layout printout names; our own
// connection to drive it; and an end marker, a key whose report tells that
// the program has handled everything sent before it. The viewer's session
// (tests/viewer_x/viewer_session.h) and the panel library's demo tests
// build on it.
#pragma once

// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include "vtest/vtest.h"

#include <X11/Xlib.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vtest {

// What the program runs on besides the X server.
enum class Desktop {
    bare,     // no window manager: focus follows the pointer, no frames
    openbox,  // openbox with the tests' settings: click to focus, a frame
};

// The desktop of this run of the tests: openbox when the variable
// VELLUMOR_TEST_DESKTOP says "openbox" (CTest's wm.* tests set it), bare
// when it is unset or empty. Throws for any other value.
Desktop desktop_of_this_run();
const char *name_of(Desktop d);  // "bare", "openbox"

// A key pressed in the main window after some input, and the report the
// program writes for it: it handles events in order, so everything the
// input caused is written before that report.
struct EndMarker {
    KeySym key = NoSymbol;
    std::string report;
};

class Session {
public:
    // Starts a private X server of this size and the window manager of
    // `desktop`, unless they run already. Our connection to the server
    // puts the pointer in the top-left corner, away from where windows
    // appear.
    ::testing::AssertionResult start_server(int width = 1280, int height = 1024);

    // Starts `executable` with `args` on the server (behind `wrapper`, such
    // as valgrind, when given; a wrapper named without a folder is looked up
    // on PATH), with the variables of `env` set, and waits until its window
    // titled `title` is mapped.
    ::testing::AssertionResult start_program(const std::string &executable,
                                             const std::vector<std::string> &args,
                                             const std::string &title,
                                             const std::vector<std::string> &wrapper = {},
                                             const Environment &env = {});

    // Waits for the first whole layout printout the program writes at or
    // after byte `from` of its output and reads it into `out`.
    ::testing::AssertionResult layout_arrives(std::size_t from, Layout &out);

    // Waits until the main window shows as many X children as `layout` has
    // subwindows, each where the layout puts it (children in creation
    // order), and keeps them in `subwindows`.
    ::testing::AssertionResult find_subwindows();

    // Gives the window the keyboard focus as a user would, and waits until
    // it has it: bare, by nothing (focus follows the pointer); under a
    // window manager, by a click on the title bar of the window's frame.
    ::testing::AssertionResult focus();
    // Gives the window the keyboard focus as a task bar does, and waits
    // until it has it: under a window manager, by asking it to make the
    // window active (as after the window comes back from being minimised);
    // bare, by nothing.
    ::testing::AssertionResult activate();
    // Waits until no client holds the pointer. A window manager holds it
    // for a moment after each click, and until it lets go the pointer stays
    // where the click was; bare, nothing holds it but the program.
    ::testing::AssertionResult pointer_let_go();
    // Where the window is on the screen as the window manager shows it:
    // its frame, or the window itself on a bare desktop.
    Geometry frame_geometry();
    // Closes the window (or another of the program's top-level windows) as
    // a user of this desktop does: through the window manager, which sends
    // WM_DELETE_WINDOW; bare, by sending that itself.
    void close_window() { close_window(window); }
    void close_window(Window w);

    // The X window of the subwindow with GLUT id `glut_id`; throws if the
    // layout has none.
    Window subwindow(int glut_id) const;
    // The subwindow (X window) a control lives in.
    Window window_of(const Control &c) const { return subwindow(c.window); }
    // Where `c`'s subwindow sits in the main window's picture.
    Point origin_of(const Control &c) const;
    // A control's rectangle (or part) in the main window's picture.
    Rect in_picture(const Control &c, Rect r) const;
    Rect in_picture(const Control &c) const { return in_picture(c, c.rect); }
    Geometry subwindow_geometry(Window sub);  // relative to the main window

    void move_to(const Control &c, Point p);  // p in the subwindow's pixels
    void click(const Control &c, Point p);
    // Keys go to the window under the pointer.
    void keys_at(const Control &c, Point p, const std::vector<KeySym> &keys);
    // A spot in the subwindow with GLUT id `glut_id` that no control but the
    // panels themselves covers, away from their frames: a click there takes
    // the keyboard focus from every control, and keys sent there reach the
    // panel's focused control.
    Point empty_spot(int glut_id) const;

    // Presses the end marker's key wherever the pointer is and waits for its
    // report after what the program had written; `logged` then points past
    // it, and `*at` (when given) to where it starts.
    ::testing::AssertionResult settle(std::size_t *at = nullptr);
    // Sends `input`, then the end marker, and returns exactly what the
    // program wrote in between (a missing marker fails the test and returns
    // all that came, marked so).
    std::string output_of(const std::function<void()> &input);

    Desktop desktop = desktop_of_this_run();
    Layout layout;
    EndMarker end_marker;
    // Declared in the order they start, so that they stop the other way
    // round: our connection, the program, the window manager, the server.
    std::unique_ptr<Xvfb> server;
    std::unique_ptr<Openbox> window_manager;
    std::unique_ptr<Process> program;
    std::unique_ptr<XClient> x;
    Window window = None;
    std::vector<Window> subwindows;  // those of `layout`, in its order
    std::size_t logged = 0;          // output up to here has been judged
};

}  // namespace vtest
