// The program's wiring (start_up.cpp): the one place that knows every
// part. It opens the main window, registers the scene's and the input's
// handlers, and has the panels built. The parts themselves depend only on
// the viewer state: the panels and the scene read and write it, the input
// handlers need nothing of it.
#pragma once

// Everything before the event loop, in order.
void start_up(int *argc, char **argv);
