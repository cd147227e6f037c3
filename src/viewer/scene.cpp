/*
 * Draws the chosen object and fits the drawing area to the window. display() reads the viewer
 * record afresh on each run, so edits made in the panels need no other hand-over. reshape() asks
 * GLUI for the area its subwindows leave free, so GLUI must have laid them out first.
 */
#include <GL/glui.h>

#include <math.h>
#include <stdio.h>

#include "viewer/viewer_state.h"

void display()
{
    // Colour is the only buffer to clear: start_up asks GLUT for no depth buffer.
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3fv(viewer.color);
    draw_scene_object();
    glutSwapBuffers();
}

void draw_scene_object()
{
    if (!viewer.show_object)
        return;

    glPushMatrix();
    // These act on the object in reverse order: scale, rotation, translation. So it turns about
    // its own origin and its position is not scaled. A translate_z of 0.25 puts it at z = -0.25.
    glTranslatef(viewer.translate_xy[0], viewer.translate_xy[1], -viewer.translate_z);
    glMultMatrixf(viewer.rotation);
    glScalef(viewer.scale, viewer.scale, viewer.scale);

    // Even entries are the wire forms, odd ones the solid forms.
    switch (2 * viewer.object_type + 1 - viewer.wireframe) {
    // A solid torus, type 3 with wireframe 0, gives 2 * 3 + 1 - 0 = 7; with wireframe 1 it gives
    // 6.
    case 0: glutWireCube(0.5); break;
    case 1: glutSolidCube(0.5); break;
    case 2: glutWireSphere(0.5, 50, 50); break;
    case 3: glutSolidSphere(0.5, 50, 50); break;
    case 4: glutWireCone(0.5, 0.5, 50, 50); break;
    case 5: glutSolidCone(0.5, 0.5, 50, 50); break;
    case 6: glutWireTorus(0.15, 0.25, 20, 20); break;
    case 7: glutSolidTorus(0.15, 0.25, 20, 20); break;
    case 8: {
        // GLUT's dodecahedron has radius sqrt(3), and sqrt(3) / sqrt(12) = 0.5, the radius of the
        // sphere above.
        float s = (float)(1.0 / sqrt(12.0));
        glScalef(s, s, s);
        glutWireDodecahedron();
        break;
    }
    case 9: {
        float s = (float)(1.0 / sqrt(12.0));
        glScalef(s, s, s);
        glutSolidDodecahedron();
        break;
    }
    case 10: glScalef(0.5f, 0.5f, 0.5f); glutWireOctahedron(); break;
    case 11: glScalef(0.5f, 0.5f, 0.5f); glutSolidOctahedron(); break;
    case 12: {
        float s = (float)(1.0 / sqrt(6.0));
        glScalef(s, s, s);
        glutWireTetrahedron();
        break;
    }
    case 13: {
        float s = (float)(1.0 / sqrt(6.0));
        glScalef(s, s, s);
        glutSolidTetrahedron();
        break;
    }
    case 14: glScalef(0.5f, 0.5f, 0.5f); glutWireIcosahedron(); break;
    case 15: glScalef(0.5f, 0.5f, 0.5f); glutSolidIcosahedron(); break;
    case 16: glutWireTeapot(0.5); break;
    case 17: glutSolidTeapot(0.5); break;
    default: break;  // outside the table: nothing is drawn
    }

    glPopMatrix();
}

void reshape(int width, int height)
{
    printf("GLUT: ");
    viewer.window_width = width;
    viewer.window_height = height;
    GLUI_Master.get_viewport_area(&viewer.viewport[0], &viewer.viewport[1], &viewer.viewport[2],
                                  &viewer.viewport[3]);
    glViewport(viewer.viewport[0], viewer.viewport[1], viewer.viewport[2], viewer.viewport[3]);
    glutPostRedisplay();
    printf("Window Width: %d, Window Height: %d.\n", viewer.window_width, viewer.window_height);
    printf("Drawing Area: x: %d, y: %d, width: %d, height: %d.\n", viewer.viewport[0],
           viewer.viewport[1], viewer.viewport[2], viewer.viewport[3]);
}
