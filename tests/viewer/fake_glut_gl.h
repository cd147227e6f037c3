// A recording stand-in for the GLUT and OpenGL entry points that the viewer
// core calls, and for the one panel-library query its handlers make
// (GLUI_Master.get_viewport_area). Linked in place of libglut, libGL and the
// panel library, it draws nothing: every call is appended to a list that a
// test reads and clears, and the few queries answer from settable values.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace gl_fake {

// One recorded call. Every argument is widened to double, which is exact for
// the ints, floats and doubles these functions take, so a float passed where
// a double was meant (or the reverse) still shows as a different value.
// Array arguments (glColor3fv, glMultMatrixf) are recorded by the values
// they point at when the call is made.
struct Call {
    std::string name;
    std::vector<double> args;

    bool operator==(const Call &other) const
    {
        return name == other.name && args == other.args;
    }
    bool operator!=(const Call &other) const { return !(*this == other); }
};

// Shown in test failures as name(arg, arg, ...).
std::string to_string(const Call &c);
void PrintTo(const Call &c, std::ostream *os);

// Builds an expected call from arguments of any arithmetic type.
template <class... Args>
Call call(std::string name, Args... args)
{
    return Call{std::move(name), {static_cast<double>(args)...}};
}

struct Area {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// What the queries answer, and where recorded calls are echoed.
struct Settings {
    int screen_width = 1280;    // glutGet(GLUT_SCREEN_WIDTH)
    int screen_height = 1024;   // glutGet(GLUT_SCREEN_HEIGHT)
    int window_width = 512;     // glutGet(GLUT_WINDOW_WIDTH)
    int window_height = 512;    // glutGet(GLUT_WINDOW_HEIGHT)
    int current_window = 0;     // last glutSetWindow argument

    // What GLUI_Master.get_viewport_area answers: the part of the window
    // the control panels leave free. Unset, it is the whole window of
    // window_width x window_height; see drawing_area().
    bool drawing_area_set = false;
    Area drawing_area;
    // What GLUI_Master.pointer_carried_into_viewport_area answers next; as
    // the library's, the answer goes with the call.
    bool pointer_carried_in = false;

    // When not -1, each call is also written to this descriptor as it is
    // recorded, one "[name(args)]" per call: a child process that ends
    // inside the code under test can still show what it called.
    int echo_fd = -1;
};

Settings &settings();

// Appends a call to the list (and echoes it, see Settings::echo_fd).
void record(const char *name, std::initializer_list<double> args);

// Calls recorded since the last reset() or clear_calls(), oldest first.
const std::vector<Call> &calls();
void clear_calls();

// Clears the calls and puts every setting back to its default.
void reset();

// The drawing area for a window of the given size: the one set in
// settings(), else the whole window.
Area drawing_area(int width, int height);

}  // namespace gl_fake
