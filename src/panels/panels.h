// The two control panels (panels.cpp) and the one handler of their
// controls (control_event.cpp). The panels are bound to the viewer state;
// the start-up builds them.
#pragma once

// Builds the left and bottom control subwindows; installs the idle handler.
void build_panels();

// The one callback of every control that has an identifier (control_ids.h).
void control_event(int id);

// Writes a 4 x 4 matrix in storage order, one column of the OpenGL matrix a line.
void print_matrix(const float m[16]);
