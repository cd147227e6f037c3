// A program written as the shortest use of the panel library: a main window
// "app" with a left subwindow holding one check box, and no reshape
// callback given to GLUI_Master (nor any other callback of the main window
// but its display). It prints nothing; the X tests judge it by its windows
// and their pixels alone.
#include <GL/glui.h>
#include <stdio.h>
static int wire = 0;
static void display() { glClear(GL_COLOR_BUFFER_BIT); glutSwapBuffers(); }
int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitWindowSize(300, 200);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    int main_window = glutCreateWindow("app");
    glutDisplayFunc(display);
    GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    panel->add_checkbox("Wireframe", &wire);
    panel->set_main_gfx_window(main_window);
    glutMainLoop();
}
