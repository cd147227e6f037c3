/*
 * Turns a GLUI control into text for the layout probes, taking its kind and part rectangles from
 * its runtime class, and pumps GLUT events until the viewer has a viewport to measure.
 */
#include "layout_print.h"

#include <GL/freeglut.h>

#include <stdio.h>

#include "viewer/viewer_state.h"

// The first matching cast wins, so a derived class must be tested before its base: a rollout is
// also a panel.
const char *control_kind(GLUI_Control *c)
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

// The leading space lets parts follow one another on the caller's line, as in " up=90,4,12,8"; no
// newline is written.
static void part(const char *name, glui::Rect r)
{
    printf(" %s=%d,%d,%d,%d", name, r.x, r.y, r.w, r.h);
}

void print_control_parts(GLUI_Control *c)
{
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
}

// Returns at once if either viewport dimension is already nonzero; otherwise it loops until a
// reshape sets one, with no timeout.
void wait_for_first_layout()
{
    // The viewer logs its own reshape lines; the first one sets the viewport.
    while (viewer.viewport[2] == 0 && viewer.viewport[3] == 0)
        glutMainLoopEvent();
}
