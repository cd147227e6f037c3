// Starts the viewer as the real program does, lets the event loop run until
// the first reshape has laid the panels out, and prints where the
// subwindows and every visible control sit: once as started (rollouts
// open) and once more with every rollout closed, which moves the controls
// below a rollout up. The storm aims at the controls of whichever state it
// has put the panel in.
//
//   subwindow index=<n> id=<glut id> x= y= w= h=        (main window pixels)
//   state open | state closed
//   control sub=<n> kind=<kind> name="<label>" x= y= w= h= [part=x,y,w,h ...]
//   end
//
// Control rectangles are in their subwindow's pixels; hidden controls are
// left out.
#include <GL/glui.h>

#include <stdio.h>

#include <vector>

#include "layout_print.h"
#include "viewer/viewer_state.h"

namespace {

int subwindow_index = 0;

void print_control(GLUI_Control *c, void *)
{
    if (!c->is_visible() || c->get_parent() == nullptr)
        return;  // hidden, or the subwindow's own main panel
    glui::Rect r = c->get_rect();
    printf("control sub=%d kind=%s name=\"%s\" x=%d y=%d w=%d h=%d", subwindow_index,
           control_kind(c), c->get_name().c_str(), r.x, r.y, r.w, r.h);
    print_control_parts(c);
    printf("\n");
}

void collect_rollouts(GLUI_Control *c, void *data)
{
    if (auto *r = dynamic_cast<GLUI_Rollout *>(c))
        static_cast<std::vector<GLUI_Rollout *> *>(data)->push_back(r);
}

void print_controls()
{
    subwindow_index = 0;
    for (GLUI *g : GLUI_Master.subwindows()) {
        g->ensure_layout();
        g->get_main_panel()->for_each(print_control, nullptr);
        ++subwindow_index;
    }
}

}  // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    start_up(&argc, argv);
    wait_for_first_layout();
    int index = 0;
    for (GLUI *g : GLUI_Master.subwindows()) {
        glui::Rect r = GLUI_Master.subwindow_rect(g);
        printf("subwindow index=%d id=%d x=%d y=%d w=%d h=%d\n", index++, g->get_glut_window_id(),
               r.x, r.y, r.w, r.h);
    }
    printf("state open\n");
    print_controls();

    std::vector<GLUI_Rollout *> rollouts;
    for (GLUI *g : GLUI_Master.subwindows())
        g->get_main_panel()->for_each(collect_rollouts, &rollouts);
    for (GLUI_Rollout *r : rollouts)
        r->close();
    printf("state closed\n");
    print_controls();
    printf("end\n");
    return 0;
}
