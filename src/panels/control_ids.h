// The identifiers the panel controls report to control_event.
#pragma once

enum {
    COLOR_LISTBOX_ID = 0,
    OBJECT_TYPE_ID = 1,
    TRANSLATION_XY_ID = 2,
    TRANSLATION_Z_ID = 3,
    ROTATION_ID = 4,
    SCALE_ID = 5,
    QUIT_ID = 6,
};

// Builds the left and bottom control subwindows; installs the idle handler.
void build_panels();

// The one callback of every control that has an identifier.
void control_event(int id);

// Writes a 4 x 4 matrix in storage order, one column of the OpenGL matrix a line.
void print_matrix(const float m[16]);
