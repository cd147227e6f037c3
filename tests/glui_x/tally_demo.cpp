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
int count = 0;
int other = 0;

void changed(int id)
{
    printf("callback id=%d count=%d\n", id, count);
}

void idle()
{
    static glui_testing::LayoutPrinter printer;
    if (glui_testing::demo_main_size().w > 0)
        printer.print_if_changed(main_window, glui_testing::demo_main_size());
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "tally demo", {50, 50, 400, 200});
    glutDisplayFunc(glui_testing::demo_display);
    GLUI_Master.set_glutReshapeFunc(glui_testing::demo_reshape);

    GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_RIGHT);
    panel->add_checkbox("Other", &other, 2, changed);
    new Tally(panel, "Count", &count, 1, changed);
    panel->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
