// The whole viewer as a user meets it: the real binary in a private X
// server, its controls found from the layout probe's printout, driven with
// real pointer and key events and judged by its log, its exit status and
// the pixels of its window. Every X test of the viewer uses it: the
// end-to-end tests here and the storms of tests/reliability.
#pragma once

// GoogleTest first: Xlib's macros (None, Bool) would break its headers.
#include "vtest/vtest.h"

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vtest/session.h"

namespace viewer_x {

using vtest::Control;
using vtest::Desktop;
using vtest::desktop_of_this_run;
using vtest::Image;
using vtest::Layout;
using vtest::name_of;
using vtest::parse_layout;
using vtest::Point;
using vtest::Rect;
using vtest::Rgb;
using vtest::Subwindow;
using vtest::centre;

// ---------------------------------------------------------------- where the controls are

// Runs the viewer's layout probe on `display` and reads its two printouts:
// the layout as the viewer starts, and with every rollout closed. The
// probe opens a window titled like the viewer's, so it must have ended
// before the real program starts; this waits for that.
std::vector<Layout> probe_layouts(const std::string &display);
Layout probe_layout(const std::string &display);  // the first of them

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

// Whether pixel `p` (covering p to p + 1) can be lit by a one-pixel line at
// coordinate `line`, allowing for either rounding of a line that falls on
// a pixel boundary.
bool near_line(int p, double line);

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

// How thick the viewer's panels are in a window of `width` x `height`,
// from its layout printout at 512 x 512 (where both fit): the bottom one,
// made first, spans the width and is higher by its scroll bar (15 pixels)
// where the width is less than its content; the left one runs down to it
// and is wider by its bar where that strip is lower than its content. A
// strip of no length takes no bar.
struct PanelThickness {
    int bottom_height;
    int left_width;
};
PanelThickness panel_thickness(const vtest::Layout &start, int width, int height);

// The viewer in a private X server, its panels found from the layout
// probe's printout (see vtest::Session for what it shares with every
// program under test: the window manager, focus, the subwindows, clicks on
// controls and the end marker, here the key z in the drawing area).
class Viewer : public vtest::Session {
public:
    Viewer();

    // Starts a private X server of this size, runs the layout probe on it,
    // starts the window manager of `desktop` if any, then the viewer (behind
    // `wrapper`, such as valgrind, when given, with the variables of
    // `environment`); waits until the window and
    // both panels are mapped where the probe said and the first frame and
    // the panels are drawn, gives the window the keyboard focus, and waits
    // until everything logged so far has arrived.
    ::testing::AssertionResult start(int screen_width = 1280, int screen_height = 1024);

    // Sends `input`, then (under a window manager, once it has let go of
    // the pointer) puts the pointer in the drawing area and presses the end
    // marker there, and returns what was logged in between, less
    // the pointer's crossings (output_of keeps them).
    std::string log_of(const std::function<void()> &input);

    // The drawing area in the picture, as last looked at: by start(), or by
    // layout_settled() after a resize.
    Rect area() const { return area_; }
    // Waits until the subwindows have reached the places the viewer's
    // latest reshape laid them out in: until the part of the window they
    // leave free is the drawing area that reshape logged. Then keeps that
    // area.
    ::testing::AssertionResult layout_settled();

    // Opens the colour list by clicking its box and returns the pop-up
    // (an X child of the main window, on top of its siblings), once mapped
    // and holding the pointer.
    std::optional<Window> open_colour_list(std::string &problem);

    // The listbox item `index` (from 0) chosen from the pop-up; the list
    // closes again.
    ::testing::AssertionResult choose_colour(int index);

    std::vector<std::string> wrapper;  // a command to run the viewer under
    vtest::Environment environment;    // variables set for the viewer
    Layout layout_rollouts_closed;     // the probe's second printout
    Window bottom = None;              // the panels' X windows
    Window left = None;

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
