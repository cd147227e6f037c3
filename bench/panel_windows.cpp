// The program vellumor_panel_memory_bench measures: a main window titled
// "panel windows" (1200 x 960, double-buffered RGB) and N panel subwindows,
// each with a check box bound to a live variable and a button, on the four
// sides in turn (top, bottom, left, right; 20 of them leave room for the
// drawing area). Both report to one callback,
// which prints "callback ID" (the check box of panel i has id 2i, its
// button 2i + 1) and leaves the main window current, as a program's
// callbacks usually find it.
//
//   vellumor_panel_windows N [--scene]
//
// The main window only clears, unless --scene draws the viewer's white wire
// cube in it: a window that draws no primitive needs no shader, and the
// first primitive Mesa's software renderer draws in a process costs what
// compiling shaders costs, whatever window draws it. Once every window has
// been drawn it prints its layout (glui_testing::layout_text), again
// whenever it changes.
#include <GL/glui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "glui_testing/layout_print.h"

namespace {

int main_window = 0;
bool scene = false;
glui_testing::LayoutPrinter printer;
int live[256];

void display()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scene) {
        glColor3f(1.0f, 1.0f, 1.0f);
        glutWireCube(0.5);
    }
    glutSwapBuffers();
}

void reshape(int, int)
{
    GLUI_Master.auto_set_viewport();
    glutPostRedisplay();
}

void changed(int id)
{
    std::printf("callback %d\n", id);
}

// After GLUT's first pass has drawn every window, and then every 100 ms.
void print_layout(int)
{
    glutSetWindow(main_window);
    printer.print_if_changed(main_window, {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)});
    glutTimerFunc(100, print_layout, 0);
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "panel windows", {0, 0, 1200, 960});
    if (argc < 2) {
        std::fprintf(stderr, "usage: vellumor_panel_windows N [--scene]\n");
        return 2;
    }
    const int n = std::atoi(argv[1]);
    scene = argc > 2 && std::strcmp(argv[2], "--scene") == 0;
    if (n < 0 || 2 * n > static_cast<int>(sizeof live / sizeof live[0])) {
        std::fprintf(stderr, "vellumor_panel_windows: N from 0 to %zu\n", sizeof live / sizeof live[0] / 2);
        return 2;
    }
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);
    const long sides[] = {GLUI_SUBWINDOW_TOP, GLUI_SUBWINDOW_BOTTOM, GLUI_SUBWINDOW_LEFT,
                          GLUI_SUBWINDOW_RIGHT};
    for (int i = 0; i < n; ++i) {
        GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, sides[i % 4]);
        panel->add_checkbox("Check", &live[i], 2 * i, changed);
        panel->add_button("Button", 2 * i + 1, changed);
        panel->set_main_gfx_window(main_window);
    }
    glutTimerFunc(0, print_layout, 0);
    glutMainLoop();
    return 0;
}
