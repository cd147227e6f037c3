// What both layout probes print of a control: its kind and the rectangles
// of its parts (the listbox's box, the spinner's field and arrows, ...).
#pragma once

#include <GL/glui.h>

const char *control_kind(GLUI_Control *c);

// Writes " part=x,y,w,h" for each part the control has.
void print_control_parts(GLUI_Control *c);

// Runs the event loop until the viewer's first reshape has laid it out.
void wait_for_first_layout();
