// The main window's input handlers: each reports its event on standard
// output with the prefix "GLUT: ". Escape ends the program. A crossing of
// the drawing area's edge is reported once, however many times GLUT calls
// entry() for it (see input.cpp); passive motion is not reported.
#pragma once

void keyboard(unsigned char key, int x, int y);
void special(int key, int x, int y);
void mouse(int button, int state, int x, int y);
void motion(int x, int y);
void passive_motion(int x, int y);
void entry(int state);
