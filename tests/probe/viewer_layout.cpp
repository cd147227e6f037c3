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
#include <GL/freeglut.h>
#include <GL/glui.h>

#include <stdio.h>

#include "viewer/viewer_state.h"

namespace {

const char *kind_of(GLUI_Control *c)
{
    if (dynamic_cast<GLUI_Rollout *>(c)) return "rollout";
    if (dynamic_cast<GLUI_Panel *>(c)) return "panel";
    if (dynamic_cast<GLUI_RadioGroup *>(c)) return "radiogroup";
    if (dynamic_cast<GLUI_RadioButton *>(c)) return "radiobutton";
    if (dynamic_cast<GLUI_Checkbox *>(c)) return "checkbox";
    if (dynamic_cast<GLUI_Button *>(c)) return "button";
    if (dynamic_cast<GLUI_Listbox *>(c)) return "listbox";
    if (dynamic_cast<GLUI_Spinner *>(c)) return "spinner";
    if (dynamic_cast<GLUI_Translation *>(c)) return "translation";
    if (dynamic_cast<GLUI_Rotation *>(c)) return "rotation";
    if (dynamic_cast<GLUI_Column *>(c)) return "column";
    if (dynamic_cast<GLUI_Separator *>(c)) return "separator";
    return "control";
}

void part(const char *name, glui::Rect r)
{
    printf(" %s=%d,%d,%d,%d", name, r.x, r.y, r.w, r.h);
}

void print_control(GLUI_Control *c, void *data)
{
    const GLUI *g = static_cast<const GLUI *>(data);
    glui::Rect r = c->get_rect();
    printf("control window=%d kind=%s name=\"%s\" x=%d y=%d w=%d h=%d", g->get_glut_window_id(),
           kind_of(c), c->get_name().c_str(), r.x, r.y, r.w, r.h);
    if (auto *l = dynamic_cast<GLUI_Listbox *>(c))
        part("box", l->box_rect());
    if (auto *s = dynamic_cast<GLUI_Spinner *>(c)) {
        part("field", s->field_rect());
        part("up", s->up_rect());
        part("down", s->down_rect());
    }
    if (auto *t = dynamic_cast<GLUI_Translation *>(c))
        part("pad", t->pad_rect());
    if (auto *o = dynamic_cast<GLUI_Rotation *>(c))
        part("ball", o->ball_rect());
    if (auto *o = dynamic_cast<GLUI_Rollout *>(c))
        part("header", o->header_rect());
    printf("\n");
}

}  // namespace

int main(int argc, char **argv)
{
    setvbuf(stdout, nullptr, _IOLBF, 0);
    start_up(&argc, argv);
    // The viewer logs its own reshape lines; wait for the first one.
    while (viewer.viewport[2] == 0 && viewer.viewport[3] == 0)
        glutMainLoopEvent();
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
