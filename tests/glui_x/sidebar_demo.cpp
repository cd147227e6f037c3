// A small program built from the panel library alone, for the X tests of a
// side panel cut short: a main window "sidebar demo" (400 x 240) whose left
// subwindow holds 30 check boxes, far taller than the window, the third of
// them "The widest check box of all", which sets the panel's width. Every
// callback prints
//   "box N = V"  (check box N, from 1, and its live variable)
// each reshape callback prints
//   "reshape W H area X Y VW VH"
// with the drawing area it sets the viewport to, and the layout printout
// (glui_testing/layout_print.h) comes once everything is placed and again
// whenever it changes.
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "glui_testing/layout_print.h"

namespace {

constexpr int kBoxes = 30;
int main_window = 0;
int main_width = 0, main_height = 0;
std::vector<int> boxes(kBoxes);
glui_testing::LayoutPrinter layout_printer;

void changed(int id)
{
    printf("box %d = %d\n", id, boxes[static_cast<size_t>(id) - 1]);
}

void display()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    int x, y, vw, vh;
    GLUI_Master.get_viewport_area(&x, &y, &vw, &vh);
    glViewport(x, y, vw, vh);
    main_width = w;
    main_height = h;
    printf("reshape %d %d area %d %d %d %d\n", w, h, x, y, vw, vh);
}

void idle()
{
    if (main_width > 0)
        layout_printer.print_if_changed(main_window, GLUI_Internal::Size{main_width, main_height});
    usleep(2000);
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "sidebar demo", {50, 50, 400, 240});
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);

    GLUI *left = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    for (int i = 1; i <= kBoxes; ++i) {
        const std::string name = i == 3 ? "The widest check box of all" : "Box " + std::to_string(i);
        left->add_checkbox(name.c_str(), &boxes[static_cast<size_t>(i) - 1], i, changed);
    }
    left->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
