// Starts the viewer exactly as the real program does, lets the event loop
// run until the first reshape has laid the panels out, prints where every
// subwindow and control sits, and exits. Tests and benchmarks run it on the
// same X server as the real binary to find the controls from the library's
// own layout instead of from pixel positions.
//
// Output, one line each:
//   main id=<glut id> w=<width> h=<height>
//   subwindow id=<glut id> x= y= w= h=          (in the main window's pixels)
//   control window=<glut id> kind=<kind> name="<label>" x= y= w= h= [part=x,y,w,h ...]
//   end
#include <GL/glui.h>

#include <stdio.h>

#include "layout_print.h"
#include "viewer/viewer_state.h"

namespace {

void print_control(GLUI_Control *c, void *data)
{
    const GLUI *g = static_cast<const GLUI *>(data);
    glui::Rect r = c->get_rect();
    printf("control window=%d kind=%s name=\"%s\" x=%d y=%d w=%d h=%d", g->get_glut_window_id(),
           control_kind(c), c->get_name().c_str(), r.x, r.y, r.w, r.h);
    print_control_parts(c);
    printf("\n");
}

}  // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    start_up(&argc, argv);
    wait_for_first_layout();
    printf("main id=%d w=%d h=%d\n", viewer.main_window, viewer.window_width,
           viewer.window_height);
    for (GLUI *g : GLUI_Master.subwindows()) {
        g->ensure_layout();
        glui::Rect r = GLUI_Master.subwindow_rect(g);
        printf("subwindow id=%d x=%d y=%d w=%d h=%d\n", g->get_glut_window_id(), r.x, r.y, r.w,
               r.h);
        g->get_main_panel()->for_each(print_control, g);
    }
    printf("end\n");
    return 0;
}
