// Starts the viewer exactly as the real program does, lets the event loop
// run until the first reshape has laid the panels out, prints where every
// subwindow and control sits (glui_testing::layout_text; vtest::find_layout
// reads it), then closes every rollout, which moves the controls below
// them up, prints the layout again, and exits. Tests and benchmarks run it
// on the same kind of X server as the real binary to find the controls
// from the library's own layout instead of from pixel positions: the first
// printout as the viewer starts, the second for aiming at the controls once
// the rollouts are closed.
#include <GL/freeglut.h>
#include <GL/glui.h>

#include <stdio.h>

#include <vector>

#include "glui_testing/layout_print.h"
#include "viewer/start_up.h"
#include "viewer/viewer_state.h"

namespace {

void collect_rollouts(GLUI_Control *c, void *data)
{
    if (auto *r = dynamic_cast<GLUI_Rollout *>(c))
        static_cast<std::vector<GLUI_Rollout *> *>(data)->push_back(r);
}

void print_layout()
{
    const std::string text = glui_testing::layout_text(
        viewer.main_window, GLUI_Internal::Size{viewer.window_width, viewer.window_height});
    fputs(text.c_str(), stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    start_up(&argc, argv);
    // The viewer logs its own reshape lines; the first one sets the viewport.
    while (viewer.viewport[2] == 0 && viewer.viewport[3] == 0)
        glutMainLoopEvent();
    print_layout();

    std::vector<GLUI_Rollout *> rollouts;
    for (GLUI *g : GLUI_Master.subwindows())
        g->get_main_panel()->for_each(collect_rollouts, &rollouts);
    for (GLUI_Rollout *r : rollouts)
        r->close();
    print_layout();
    return 0;
}
