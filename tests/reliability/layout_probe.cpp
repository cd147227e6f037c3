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
#include <GL/freeglut.h>
#include <GL/glui.h>

#include <stdio.h>

#include <vector>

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

int subwindow_index = 0;

void print_control(GLUI_Control *c, void *)
{
    if (!c->is_visible() || c->get_parent() == nullptr)
        return;  // hidden, or the subwindow's own main panel
    glui::Rect r = c->get_rect();
    printf("control sub=%d kind=%s name=\"%s\" x=%d y=%d w=%d h=%d", subwindow_index, kind_of(c),
           c->get_name().c_str(), r.x, r.y, r.w, r.h);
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
    while (viewer.viewport[2] == 0 && viewer.viewport[3] == 0)
        glutMainLoopEvent();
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
