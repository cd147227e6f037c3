// The layout printout of a program built on the panel library: where each
// subwindow the master has made sits in the main window, and each control
// in them, with its kind, label, rectangle and named parts. The viewer's
// layout probe and the demo programs print it for the X tests and the
// benchmarks, which read it back with vtest::find_layout (harness/include/
// vtest/layout.h describes the lines).
#pragma once

#include "glui_internal.h"

#include <string>

namespace glui_testing {

// The kind the printout gives a control: "listbox", "spinner", "rollout",
// ..., each control's own kind().
const char *kind_of(const GLUI_Control *c);

// The "control" lines of one panel window, laid out first: every control
// but its main panel, depth first.
std::string controls_text(GLUI *glui);

// The printout for the main window `main_window` of `main_size`: every
// subwindow, laid out first, and every control in it but its own main
// panel, hidden ones included (shown=0), ending in "end\n".
std::string layout_text(int main_window, GLUI_Internal::Size main_size);

// Prints layout_text on standard output whenever it differs from what this
// printed last: a demo calls it from its idle callback, so that its X test
// reads each new layout once.
class LayoutPrinter {
public:
    void print_if_changed(int main_window, GLUI_Internal::Size main_size);

private:
    std::string last_;
};

// What a demo program for the X tests does first: standard output line by
// line, GLUT started, and a double-buffered RGB main window titled `title`
// at `place` on the screen. Returns its GLUT id.
int open_demo_window(int *argc, char **argv, const char *title, GLUI_Internal::Rect place);

// GLUT callbacks for the main window of a demo that prints its layout
// once: a display that clears it to black; a reshape that sets the
// viewport to the drawing area the panels leave and keeps the size; an
// idle that prints the layout once the window has its size, then sleeps
// 2 ms each call to leave the machine to the tests. For the window that
// open_demo_window made.
void demo_display();
void demo_reshape(int w, int h);
void demo_idle();
// The main window's size as its last reshape gave it.
GLUI_Internal::Size demo_main_size();

}  // namespace glui_testing
