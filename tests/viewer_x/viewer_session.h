// The whole viewer as a user meets it: the real binary in a private X
// server, its controls found from the layout probe's printout, driven with
// real pointer and key events and judged by its log, its exit status and
// the pixels of its window.
#pragma once

// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include "vtest/vtest.h"

#include <X11/Xlib.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace viewer_x {

using vtest::Image;
using vtest::Point;
using vtest::Rect;
using vtest::Rgb;

// ---------------------------------------------------------------- where the controls are

// One "control ..." line of the probe: a rectangle in its subwindow's pixels
// and the named parts the probe printed for it (box, field, up, down, pad,
// ball, header).
struct Control {
    int window = 0;  // GLUT id of the subwindow
    std::string kind;
    std::string name;
    Rect rect;
    std::map<std::string, Rect> parts;

    Rect part(const std::string &which) const;  // throws if the probe printed no such part
};

struct Subwindow {
    int id = 0;  // GLUT id
    Rect rect;   // in the main window's pixels
};

struct Layout {
    int width = 0;
    int height = 0;
    std::vector<Subwindow> subwindows;  // in creation order: bottom, then left
    std::vector<Control> controls;

    // The control of this kind and label; throws if there is none.
    const Control &control(const std::string &kind, const std::string &name) const;
    std::vector<const Control *> all(const std::string &kind) const;
};

// Reads the probe's printout; throws std::runtime_error naming the line it
// could not read, or if the printout has no "end".
Layout parse_layout(const std::string &text);

// Runs the layout probe on `display` and reads what it prints. The probe
// opens a window titled like the viewer's, so it must have ended before the
// real program starts; this waits for that.
Layout probe_layout(const std::string &display);

Point centre(Rect r);

// ---------------------------------------------------------------- what the pixels say

// A rectangle `r` (in the coordinates of something placed at `origin`)
// moved into the picture of the whole window.
Rect offset(Rect r, Point origin);

// The drawing area of the window's picture, from the drawing-area line
// (OpenGL convention, origin at the bottom left).
Rect picture_area(int x, int y, int width, int height, int window_height);

// An axis-aligned square on screen in picture pixels: where the wire cube
// (or the solid one) of the default orientation lies.
struct Square {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// The cube of edge 0.5 times `scale`, moved by (dx, dy) in normalised
// device coordinates, seen face on in the drawing area `area`.
Square cube_outline(Rect area, double scale = 1.0, double dx = 0.0, double dy = 0.0);

// "" if the drawing area shows just the outline of `square` in colour `c`
// on black: nothing else lit, every side drawn along its length.
std::string wire_square_problem(const Image &picture, Rect area, Square square, Rgb c);
// "" if the drawing area shows `square` filled in `c` on black.
std::string solid_square_problem(const Image &picture, Rect area, Square square, Rgb c);
// "" if every pixel of `area` is black.
std::string blank_problem(const Image &picture, Rect area);

// The panels' background where no control covers it.
constexpr Rgb panel_ground{204, 204, 204};

// The pixels of `r` in the picture, row by row; for comparing parts of two
// pictures.
std::vector<Rgb> pixels(const Image &picture, Rect r);
// How many pixels of `r` are (nearly) black: ticks, radio dots and text.
int dark_pixels(const Image &picture, Rect r);
// How many pixels of `r` are in the focus outline's dark blue.
int focus_pixels(const Image &picture, Rect r);

// The mark of a check box or radio button: a square at the control's left,
// no wider than the control is high; the label starts to its right.
Rect mark_square(const Control &c);
// The inside of a listbox's box or a spinner's field, short of its bevel
// and of the listbox's drop button at the right: where the text goes.
Rect text_room(Rect box, bool has_drop_button);

// ---------------------------------------------------------------- one running viewer

// Reports of the pointer crossing the main window's edges. Moving between
// the panels and the drawing area crosses them, so tests of the panels
// leave them out of the log they judge.
std::string without_crossings(const std::string &log);

// The two lines one reshape writes for this window size and drawing area.
std::string reshape_lines(int width, int height, int x, int y, int w, int h);

// What the viewer runs on besides the X server.
enum class Desktop {
    bare,     // no window manager: focus follows the pointer, no frames
    openbox,  // openbox with the tests' settings: click to focus, a frame
};

// The desktop of this run of the tests: openbox when the variable
// VELLUMOR_TEST_DESKTOP says "openbox" (CTest's wm.* tests set it), bare
// when it is unset or empty. Throws for any other value.
Desktop desktop_of_this_run();
const char *name_of(Desktop d);  // "bare", "openbox"

class Viewer {
public:
    // Starts a private X server of this size, runs the layout probe on it,
    // starts the window manager of `desktop` if any, then the viewer; waits
    // until the window and both panels are mapped and the first frame is
    // drawn, checks the panels sit where the probe said, and gives the
    // window the keyboard focus.
    ::testing::AssertionResult start(int screen_width = 1280, int screen_height = 1024);

    // Gives the window the keyboard focus as a user would, and waits until
    // it has it: bare, by nothing (focus follows the pointer); under a
    // window manager, by a click on the title bar of the window's frame.
    ::testing::AssertionResult focus();

    // Where the window is on the screen as the window manager shows it:
    // its frame, or the window itself on a bare desktop.
    vtest::Geometry frame_geometry();

    // Closes the window as a user of this desktop does: through the window
    // manager, which sends WM_DELETE_WINDOW; bare, by sending that itself.
    void close_window();

    // The subwindow (X window) a control lives in.
    Window window_of(const Control &c) const;
    // Where `c`'s subwindow sits in the main window's picture.
    Point origin_of(const Control &c) const;
    // A control's rectangle (or part) in the main window's picture.
    Rect in_picture(const Control &c, Rect r) const { return offset(r, origin_of(c)); }
    Rect in_picture(const Control &c) const { return in_picture(c, c.rect); }

    void move_to(const Control &c, Point p);  // p in the subwindow's pixels
    void click(const Control &c, Point p);
    // A spot in the subwindow with GLUT id `glut_id` that no control but the
    // panels themselves covers, away from their frames: a click there takes the keyboard focus from every
    // control, and keys sent there reach the panel's focused control.
    Point empty_spot(int glut_id) const;
    // Keys go to the window under the pointer.
    void keys_at(const Control &c, Point p, const std::vector<KeySym> &keys);

    // Sends `input`, then a key in the drawing area whose report marks the
    // end of what the input caused, and returns what was logged in between,
    // less the pointer's crossings.
    std::string log_of(const std::function<void()> &input);

    // The drawing area in the picture for the window size at start.
    Rect area() const { return area_; }
    vtest::Geometry subwindow_geometry(Window sub);  // relative to the main window

    // Opens the colour list by clicking its box and returns the pop-up
    // (an X child of the main window, on top of its siblings), once mapped.
    std::optional<Window> open_colour_list(std::string &problem);

    // The listbox item `index` (from 0) chosen from the pop-up; the list
    // closes again.
    ::testing::AssertionResult choose_colour(int index);

    Desktop desktop = desktop_of_this_run();
    Layout layout;
    // Declared in the order they start, so that they stop the other way
    // round: the viewer, then the window manager, then the server.
    std::unique_ptr<vtest::Xvfb> server;
    std::unique_ptr<vtest::Openbox> window_manager;
    std::unique_ptr<vtest::Process> program;
    std::unique_ptr<vtest::XClient> x;
    Window window = None;
    Window bottom = None;
    Window left = None;
    std::size_t logged = 0;  // output up to here has been judged

private:
    Rect area_;
};

// A started viewer for each test.
class ViewerE2E : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(viewer.start()); }

    Viewer viewer;
};

}  // namespace viewer_x
