// A program with a control kind of its own (tests/glui_core/tally.h, the
// example of Adding a control): a main window "tally demo" with a right
// subwindow holding a check box "Other" and a tally "Count" (0). Each
// callback prints
//   callback id=ID count=COUNT
// After the first reshape, and whenever it changes, it prints the layout
// printout (glui_testing/layout_print.h), where the tally names its box.
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include "glui_testing/layout_print.h"
#include "tally.h"

namespace {

int main_window = 0;
int main_width = 0, main_height = 0;
int count = 0;
int other = 0;

void changed(int id)
{
    printf("callback id=%d count=%d\n", id, count);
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
}

void idle()
{
    static glui_testing::LayoutPrinter printer;
    if (main_width > 0)
        printer.print_if_changed(main_window, GLUI_Internal::Size{main_width, main_height});
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "tally demo", {50, 50, 400, 200});
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);

    GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_RIGHT);
    panel->add_checkbox("Other", &other, 2, changed);
    new Tally(panel, "Count", &count, 1, changed);
    panel->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
