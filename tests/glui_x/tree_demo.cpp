// A scene browser written as a course assignment would be: a main window
// "tree demo" that draws a teapot's stand-in and a cube's, and a left
// panel whose tree holds the scene: 1 Lights (Key, Fill), 2 Objects
// (Teapot with its "Teapot shown" check box, Cube with "Cube shown"),
// 3 Camera (a "Reset camera" button), built with the tree panel's short
// calls. The branches are numbered (1, 2.1 ...) in blue, their bars are
// red, every other header is striped. Below the tree, "Expand all",
// "Collapse all", "Delete lights" and the check box "Show root", which
// shows the tree's root as a header of its own or hides it.
//
// Each callback prints
//   "changed id=ID teapot=T cube=C"
// and the layout printout (glui_testing/layout_print.h) is printed once
// everything is placed and again whenever it changes (a branch opened or
// closed, say).
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include "glui_testing/layout_print.h"

namespace {

int main_window = 0;
int main_width = 0, main_height = 0;
int teapot_shown = 1, cube_shown = 0, root_shown = 0;
GLUI_TreePanel *scene = nullptr;
GLUI_Tree *lights = nullptr;

enum { TEAPOT_ID = 1, CUBE_ID, RESET_ID, EXPAND_ID, COLLAPSE_ID, DELETE_ID, ROOT_ID };

void changed(int id)
{
    if (id == EXPAND_ID)
        scene->expand_all();
    else if (id == COLLAPSE_ID)
        scene->collapse_all();
    else if (id == DELETE_ID && lights) {
        scene->db(lights);
        lights = nullptr;
    } else if (id == ROOT_ID) {
        scene->set_format(root_shown ? scene->get_format() | GLUI_TREEPANEL_SHOW_ROOT
                                     : scene->get_format() & ~GLUI_TREEPANEL_SHOW_ROOT);
    }
    printf("changed id=%d teapot=%d cube=%d\n", id, teapot_shown, cube_shown);
}

void display()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (teapot_shown) {
        glColor3f(1, 1, 0);
        glRectf(-0.8f, -0.3f, -0.2f, 0.3f);
    }
    if (cube_shown) {
        glColor3f(0, 1, 1);
        glRectf(0.2f, -0.3f, 0.8f, 0.3f);
    }
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    GLUI_Master.auto_set_viewport();
    main_width = w;
    main_height = h;
}

glui_testing::LayoutPrinter layout_printer;

void idle()
{
    if (main_width > 0)
        layout_printer.print_if_changed(main_window, GLUI_Internal::Size{main_width, main_height});
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "tree demo", {50, 50, 560, 420});
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);

    GLUI *glui = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    scene = new GLUI_TreePanel(glui, "Scene", true);
    scene->set_format(GLUI_TREEPANEL_ALTERNATE_COLOR | GLUI_TREEPANEL_CONNECT_CHILDREN_ONLY |
                      GLUI_TREEPANEL_DISPLAY_HIERARCHY | GLUI_TREEPANEL_HIERARCHY_NUMERICDOT);
    scene->set_color(1.0f, 0.0f, 0.0f);
    scene->set_level_color(0.0f, 0.0f, 1.0f);

    lights = scene->ab("Lights");
    scene->ab("Key");
    scene->fb();
    scene->ab("Fill");
    scene->fb();
    scene->fb();
    scene->ab("Objects");
    GLUI_Tree *teapot = scene->ab("Teapot");
    new GLUI_Checkbox(teapot, "Teapot shown", &teapot_shown, TEAPOT_ID, changed);
    scene->fb();
    GLUI_Tree *cube = scene->ab("Cube");
    glui->add_checkbox_to_panel(cube, "Cube shown", &cube_shown, CUBE_ID, changed);
    scene->fb();
    scene->fb();
    GLUI_Tree *camera = scene->ab("Camera");
    glui->add_button_to_panel(camera, "Reset camera", RESET_ID, changed);
    scene->fb();

    glui->add_button("Expand all", EXPAND_ID, changed);
    glui->add_button("Collapse all", COLLAPSE_ID, changed);
    glui->add_button("Delete lights", DELETE_ID, changed);
    glui->add_checkbox("Show root", &root_shown, ROOT_ID, changed);
    glui->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
