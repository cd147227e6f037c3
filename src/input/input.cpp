#include "input.h"

#include <GL/glui.h>

#include <GL/glut.h>

#include <stdio.h>
#include <stdlib.h>

#include "viewer/viewer_state.h"

// --- Crossings ------------------------------------------------------------
//
// GLUT calls entry() more often than the pointer crosses the drawing
// area's edge: freeglut hears of each crossing twice (core and XInput2
// events); the main window is "entered" on the way from outside into a
// panel, which is not the drawing area; and a window manager that grabs the
// pointer for a click in a panel has the main window entered and left
// again while the pointer stands still over the panel. So the log keeps
// its own idea of where the pointer is and reports only a change of it:
//
// - A report of leaving, after an entry was logged, is logged.
// - A report of entering waits until something shows that the pointer
//   really is in the drawing area: a press or motion in the main window,
//   or the panel library's word that a press in a panel carried it there
//   (the main window sees no motion of its own then). Either logs the
//   entry, before anything else. A report of leaving before that drops
//   it: the pointer only passed through on the way to a panel, or a grab
//   made the crossing up.
//
// All of this goes by the events in the order they came, never by where
// the pointer is when the program gets round to them: GLUT hands them
// over in batches, and by then the pointer may be anywhere.

static void log_entered()
{
    printf("GLUT: ");
    printf("Mouse entered GLUT window...\n");
    viewer.pointer_in_area = 1;
    viewer.entry_pending = 0;
}

// The pointer is in the drawing area: a press or motion in the main window.
static void pointer_seen_in_area()
{
    if (viewer.entry_pending)
        log_entered();
}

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
    pointer_seen_in_area();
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
    pointer_seen_in_area();
    printf("GLUT: ");
    printf("Mouse Drag Position: %d, %d.\n", x, y);
}

void passive_motion(int, int)
{
    pointer_seen_in_area();
}

void entry(int state)
{
    const bool carried_in = GLUI_Master.pointer_carried_into_viewport_area();
    if (state == GLUT_ENTERED) {
        if (viewer.pointer_in_area)
            return;
        viewer.entry_pending = 1;
        if (carried_in)
            log_entered();
    } else if (state == GLUT_LEFT) {
        if (viewer.entry_pending && carried_in)
            log_entered();
        viewer.entry_pending = 0;
        if (!viewer.pointer_in_area)
            return;
        viewer.pointer_in_area = 0;
        printf("GLUT: ");
        printf("Mouse left GLUT window...\n");
    } else {
        printf("GLUT: ");  // a state GLUT does not have: the bare prefix
    }
}
