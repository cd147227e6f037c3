// A program written the classic way against the panel library, for the X
// tests of the master's callback family, of a window closed from its own
// callback and made again, and of the arcball's spin: a main window
// "classic demo" whose keyboard, mouse and reshape callbacks go through
// GLUI_Master, and a left subwindow with a float field "Size", a button
// "Close" that closes the subwindow from its own callback, and a spinning
// ball.
//
// It prints:
//   "key C" / "special K" / "mouse B S"   the program's own callbacks
//   "reshape W H viewport X Y W H"        each reshape (the area after the
//                                          library's layout, auto_set_viewport)
//   "size V"                               the field's callback (V the live variable)
//   "closed" / "reopened"                  the subwindow closed, made again
//   "at NAME X Y W H"                      each control, once laid out
//   "rot A B"                              on 'r': two elements of the ball's matrix
// Keys in the main window: o makes the subwindow again, r reports the ball.
#include <GL/glui.h>

#include <stdio.h>

#include "glui_testing/layout_print.h"

namespace {

int main_window = 0;
GLUI *panel = nullptr;
GLUI_EditText *size_field = nullptr;
GLUI_Button *close_button = nullptr;
GLUI_Rotation *ball = nullptr;
float size = 1.0f;
float rot[16];

enum { SIZE_ID = 1, CLOSE_ID, BALL_ID };

void print_at(const char *name, const GLUI_Control *c)
{
    const GLUI_Internal::Rect r = c->get_rect();
    printf("at %s %d %d %d %d\n", name, r.x, r.y, r.w, r.h);
}

// Once the new panel has been drawn (laid out), where its controls are.
void report_layout(int)
{
    if (!panel)
        return;
    print_at("Size", size_field);
    print_at("Close", close_button);
    print_at("Ball", ball);
}

void control(int id)
{
    if (id == SIZE_ID) {
        printf("size %.2f\n", size);
    } else if (id == CLOSE_ID) {
        panel->close();  // from its own callback
        panel = nullptr;
        printf("closed\n");
    }
}

void make_panel()
{
    panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    size_field = panel->add_edittext("Size", GLUI_EDITTEXT_FLOAT, &size, SIZE_ID, control);
    close_button = panel->add_button("Close", CLOSE_ID, control);
    ball = panel->add_rotation("Ball", rot, BALL_ID, control);
    ball->set_spin(0.99f);
    panel->set_main_gfx_window(main_window);
    GLUI_Master.set_glutTimerFunc(300, report_layout, 0);
}

void display()
{
    glClearColor(0.1f, 0.2f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    GLUI_Master.auto_set_viewport();
    int x, y, vw, vh;
    GLUI_Master.get_viewport_area(&x, &y, &vw, &vh);
    printf("reshape %d %d viewport %d %d %d %d\n", w, h, x, y, vw, vh);
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int)
{
    printf("key %c\n", key);
    if (key == 'o' && !panel) {
        make_panel();
        printf("reopened\n");
    } else if (key == 'r') {
        printf("rot %.6f %.6f\n", rot[0], rot[2]);
    }
}

void special(int key, int, int)
{
    printf("special %d\n", key);
}

void mouse(int button, int state, int, int)
{
    printf("mouse %d %d\n", button, state);
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "classic demo", {50, 50, 500, 400});
    if (GLUI_Master.get_version() < 2.0f)
        return 2;
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutSpecialFunc(special);
    GLUI_Master.set_glutMouseFunc(mouse);
    make_panel();
    glutMainLoop();
    return 0;
}
