// A program built from the panel library alone for the X tests of the
// listbox, spinner, translation pads and rotation: a main window with a
// small bottom subwindow holding a listbox of many items (its list is far
// taller than the subwindow; item "Choice NN" in row NN - 1 has the id
// 10 x (items - row): out of order and with gaps, so that an id is never
// its place), a spinner limited to -4 .. 4, an XY and a Z translation pad
// and an arcball.
//
// Standard output, one line each:
//   demo line_h=L items=N      at the first reshape, then the layout printout
//                              (glui_testing/layout_print.h)
//   cb id=ID current=main|other list=I spin=F xy=X,Y z=Z rot=M0 ... M15
//   main key=K          a key in the main window (tests use it as a marker)
//   main click button=B state=S
#include <GL/freeglut.h>
#include <GL/glui.h>

#include <stdio.h>

#include "glui_testing/layout_print.h"

namespace {

enum { LIST_ID = 10, SPIN_ID = 11, XY_ID = 12, Z_ID = 13, ROT_ID = 14 };
constexpr int kItems = 24;

struct Live {
    int item = 0;
    float scale = 1.0f;
    float xy[2] = {0.0f, 0.0f};
    float z = 0.0f;
    float rotation[16] = {};
} live;

int main_window = 0;

void changed(int id)
{
    printf("cb id=%d current=%s list=%d spin=%f xy=%f,%f z=%f rot=", id,
           glutGetWindow() == main_window ? "main" : "other", live.item, (double)live.scale,
           (double)live.xy[0], (double)live.xy[1], (double)live.z);
    for (int i = 0; i < 16; ++i)
        printf("%s%f", i ? " " : "", (double)live.rotation[i]);
    printf("\n");
}

void print_layout(int w, int h)
{
    printf("demo line_h=%d items=%d\n", glutBitmapHeight(GLUT_BITMAP_HELVETICA_12), kItems);
    fputs(glui_testing::layout_text(main_window, GLUI_Internal::Size{w, h}).c_str(), stdout);
}

void display()
{
    glClearColor(0.1f, 0.1f, 0.15f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

bool layout_printed = false;

void reshape(int width, int height)
{
    int x, y, w, h;
    GLUI_Master.get_viewport_area(&x, &y, &w, &h);
    glViewport(x, y, w, h);
    if (!layout_printed) {
        layout_printed = true;
        print_layout(width, height);
    }
}

void keyboard(unsigned char key, int, int)
{
    printf("main key=%d\n", key);
}

void mouse(int button, int state, int, int)
{
    printf("main click button=%d state=%d\n", button, state);
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "Controls demo", {20, 20, 640, 560});
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mouse);
    GLUI_Master.set_glutReshapeFunc(reshape);

    GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_BOTTOM);
    GLUI_Listbox *list = panel->add_listbox("Item", &live.item, LIST_ID, changed);
    static char names[kItems][16];
    for (int i = 0; i < kItems; ++i) {
        snprintf(names[i], sizeof names[i], "Choice %02d", i + 1);
        list->add_item(10 * (kItems - i), names[i]);
    }
    list->set_int_val(10 * (kItems - 4));  // Choice 05
    GLUI_Spinner *spinner =
        panel->add_spinner("Scale", GLUI_SPINNER_FLOAT, &live.scale, SPIN_ID, changed);
    spinner->set_float_limits(-4.0f, 4.0f, GLUI_LIMIT_CLAMP);
    panel->add_column(false);
    GLUI_Translation *xy_pad =
        panel->add_translation("Translation XY", GLUI_TRANSLATION_XY, live.xy, XY_ID, changed);
    xy_pad->set_speed(0.005f);
    panel->add_column(false);
    GLUI_Translation *z_pad =
        panel->add_translation("Translation Z", GLUI_TRANSLATION_Z, &live.z, Z_ID, changed);
    z_pad->set_speed(0.005f);
    panel->add_column(false);
    panel->add_rotation("Rotation", live.rotation, ROT_ID, changed);
    panel->set_main_gfx_window(main_window);

    glutMainLoop();
    return 0;
}
