// A program written the way classic GLUI programs are, for the X tests:
// every control made with `new`, callbacks that take the control, text
// fields on plain char buffers (one of 200 bytes, one of 6), a Quit button
// whose callback is `exit` itself (its id is the exit status).
//
// Standard output, one line each:
//   the layout printout (glui_testing/layout_print.h) at the first reshape
//   cb id=ID kind=K current=main|other window=ours|other text="T" int=I
//      buffers name="N" tag="G" wire=W
//   main key=K          a key in the main window (tests use it as a marker)
#include <GL/freeglut.h>
#include <GL/glui.h>

#include <stdio.h>
#include <stdlib.h>

#include "glui_testing/layout_print.h"

enum { NAME_ID = 1, TAG_ID = 2, WIRE_ID = 3, MODE_ID = 4, QUIT_ID = 7 };

int main_window;
GLUI *panel_window;
char name[200] = "Ada";
char tag[6] = "";
int wire = 0;
int mode = 0;

void control_cb(GLUI_Control *c)
{
    printf("cb id=%d kind=%s current=%s window=%s text=\"%s\" int=%d\n", c->get_id(),
           glui_testing::kind_of(c), glutGetWindow() == main_window ? "main" : "other",
           c->glui == panel_window ? "ours" : "other", c->get_text(), c->get_int_val());
    printf("buffers name=\"%s\" tag=\"%s\" wire=%d\n", name, tag, wire);
}

void display()
{
    glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void reshape(int width, int height)
{
    static bool printed = false;
    int x, y, w, h;
    GLUI_Master.get_viewport_area(&x, &y, &w, &h);
    glViewport(x, y, w, h);
    if (!printed) {
        printed = true;
        fputs(glui_testing::layout_text(main_window, GLUI_Internal::Size{width, height}).c_str(),
              stdout);
    }
}

void keyboard(unsigned char key, int, int)
{
    printf("main key=%d\n", key);
}

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "Classic demo", {20, 20, 560, 420});
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutReshapeFunc(reshape);

    panel_window = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    GLUI_Panel *fields = new GLUI_Panel(panel_window, "Fields");
    new GLUI_EditText(fields, "Name", name, NAME_ID, control_cb);
    new GLUI_EditText(fields, "Tag", GLUI_EDITTEXT_TEXT, tag, TAG_ID, control_cb);
    GLUI_Rollout *look = new GLUI_Rollout(panel_window, "Look", true);
    new GLUI_Checkbox(look, "Wireframe", &wire, WIRE_ID, control_cb);
    GLUI_RadioGroup *group = new GLUI_RadioGroup(look, &mode, MODE_ID, control_cb);
    new GLUI_RadioButton(group, "Flat");
    new GLUI_RadioButton(group, "Smooth");
    new GLUI_Separator(panel_window);
    new GLUI_Button(panel_window, "Quit", QUIT_ID, (GLUI_Update_CB)exit);
    panel_window->set_main_gfx_window(main_window);

    glutMainLoop();
    return 0;
}
