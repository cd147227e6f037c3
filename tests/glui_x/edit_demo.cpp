// A small program built from the panel library alone, for the X tests of
// what the program's own calls do to an edit in progress: a main window
// "edit demo" with a right subwindow holding a panel "Group" with a text
// field "Name" and a spinner "Scale". Callbacks print
//   "callback id=ID name="NAME" scale=SCALE"
// After the first reshape it prints the layout printout
// (glui_testing/layout_print.h).
//
// A key in the main window's drawing area arms a timer, which then makes
// one call of the program and prints
//   "timer KEY begin" ... "timer KEY end name="NAME" scale=SCALE editing=E text="TEXT""
// with the live variables, whether the field of that call is being edited,
// and the text it shows, so that a callback run from inside the call shows
// between the two lines. The calls:
//   d  Name disable()          h  Name hide()
//   g  Group disable()         w  the subwindow's hide()
//   s  Name set_text("set")    v  name = "written", the live variable
//   f  Scale set_float_val(2.5)   i  Scale set_int_val(3)
//   r  everything enabled and shown again, name "abc" and scale 1
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include <string>

#include "glui_testing/layout_print.h"

namespace {

int main_window = 0;
std::string name = "abc";
float scale = 1.0f;
GLUI *panel = nullptr;
GLUI_Panel *group = nullptr;
GLUI_EditText *name_field = nullptr;
GLUI_Spinner *scale_spinner = nullptr;

void changed(int id)
{
    printf("callback id=%d name=\"%s\" scale=%g\n", id, name.c_str(), static_cast<double>(scale));
}

void act(int key)
{
    printf("timer %c begin\n", key);
    switch (key) {
    case 'd': name_field->disable(); break;
    case 'h': name_field->hide(); break;
    case 'g': group->disable(); break;
    case 'w': panel->hide(); break;
    case 's': name_field->set_text("set"); break;
    case 'v': name = "written"; break;
    case 'f': scale_spinner->set_float_val(2.5f); break;
    case 'i': scale_spinner->set_int_val(3); break;
    case 'r':
        name = "abc";
        scale = 1.0f;
        group->enable();
        name_field->enable();
        name_field->show();
        panel->show();
        break;
    default: break;
    }
    // A program writing its variables from a timer makes them show.
    GLUI_Master.sync_live_all();
    const bool spinner = key == 'f' || key == 'i';
    const std::string text = spinner ? scale_spinner->get_text() : name_field->get_text();
    const bool editing = spinner ? scale_spinner->editing() : name_field->editing();
    printf("timer %c end name=\"%s\" scale=%g editing=%d text=\"%s\"\n", key, name.c_str(),
           static_cast<double>(scale), editing ? 1 : 0, text.c_str());
}

void keyboard(unsigned char key, int, int)
{
    glutTimerFunc(20, act, key);
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "edit demo", {50, 50, 500, 300});
    glutDisplayFunc(glui_testing::demo_display);
    glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutReshapeFunc(glui_testing::demo_reshape);

    panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_RIGHT);
    group = panel->add_panel("Group");
    name_field =
        panel->add_edittext_to_panel(group, "Name", GLUI_EDITTEXT_TEXT, &name, 1, changed);
    scale_spinner =
        panel->add_spinner_to_panel(group, "Scale", GLUI_SPINNER_FLOAT, &scale, 2, changed);
    panel->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(glui_testing::demo_idle);
    glutMainLoop();
    return 0;
}
