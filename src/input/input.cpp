#include "input.h"

#include <GL/glut.h>

#include <stdio.h>
#include <stdlib.h>

void keyboard(unsigned char key, int, int)
{
    printf("GLUT: ");
    printf("User is hitting the '%c' key.\n", key);
    printf("ASCII code is %d.\n", key);
    switch (key) {
    case 8: printf("User is hitting the Back Space key.\n"); break;
    case 13: printf("User is hitting the Return key.\n"); break;
    case 27: exit(1);
    case 32: printf("User is hitting the Space key.\n"); break;
    default: break;
    }
    glutPostRedisplay();
}

static const char *special_key_message(int key)
{
    switch (key) {
    case GLUT_KEY_F1: return "F1 function key.\n";
    case GLUT_KEY_F2: return "F2 function key. \n";
    case GLUT_KEY_F3: return "F3 function key. \n";
    case GLUT_KEY_F4: return "F4 function key. \n";
    case GLUT_KEY_F5: return "F5 function key. \n";
    case GLUT_KEY_F6: return "F6 function key. \n";
    case GLUT_KEY_F7: return "F7 function key. \n";
    case GLUT_KEY_F8: return "F8 function key. \n";
    case GLUT_KEY_F9: return "F9 function key. \n";
    case GLUT_KEY_F10: return "F10 function key. \n";
    case GLUT_KEY_F11: return "F11 function key. \n";
    case GLUT_KEY_F12: return "F12 function key. \n";
    case GLUT_KEY_LEFT: return "Left directional key. \n";
    case GLUT_KEY_UP: return "Up directional key. \n";
    case GLUT_KEY_RIGHT: return "Right directional key. \n";
    case GLUT_KEY_DOWN: return "Down directional key. \n";
    case GLUT_KEY_PAGE_UP: return "Page up directional key. \n";
    case GLUT_KEY_PAGE_DOWN: return "Page down directional key. \n";
    case GLUT_KEY_HOME: return "Home directional key. \n";
    case GLUT_KEY_END: return "End directional key. \n";
    case GLUT_KEY_INSERT: return "Insert directional key. \n";
    default: return "";
    }
}

void special(int key, int, int)
{
    printf("GLUT: ");
    fputs(special_key_message(key), stdout);
    glutPostRedisplay();
}

void mouse(int button, int state, int, int)
{
    static const char *const names[] = {"Left", "Middle", "Right"};
    printf("GLUT: ");
    if (button < GLUT_LEFT_BUTTON || button > GLUT_RIGHT_BUTTON)
        return;
    if (state == GLUT_DOWN)
        printf("Mouse %s Button Pressed (Down)...\n", names[button]);
    else if (state == GLUT_UP)
        printf("Mouse %s Button Released (Up)...\n", names[button]);
}

void motion(int x, int y)
{
    printf("GLUT: ");
    printf("Mouse Drag Position: %d, %d.\n", x, y);
}

void passive_motion(int, int)
{
}

void entry(int state)
{
    printf("GLUT: ");
    if (state == GLUT_ENTERED)
        printf("Mouse entered GLUT window...\n");
    else if (state == GLUT_LEFT)
        printf("Mouse left GLUT window...\n");
}
