// shapes_viewer: a course-style object viewer. The scene on top, a GLUI
// panel made with `new` in a subwindow along the bottom.
//
//   ./shapes_viewer
//
// Keys in the scene: 'r' resets the view, 'q' or Esc quits.
#include <GL/glui.h>

#include <cstdio>
#include <cstdlib>

// Control ids.
#define WIRE_ID      10
#define LIGHT_ID     11
#define SEGMENTS_ID  12
#define SCALE_ID     13
#define ROTATE_ID    14
#define MOVE_XY_ID   15
#define MOVE_Z_ID    16
#define SHAPE_ID     17
#define BG_ID        18
#define RESET_ID     19

// Kept so that control_cb and idle can make the scene's window current again before they post a
// redraw.
int main_window;
GLUI *glui;
// Global because control_cb greys it out for the cube and enables it for the other shapes.
GLUI_Spinner *segment_spinner;

int wire = 0;
int lighting = 1;
int segments = 16;
float scale = 1.0f;
float view_rotate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// One array behind two controls: "Move XY" writes elements 0 and 1, "Move Z" element 2.
float obj_pos[] = {0.0f, 0.0f, 0.0f};
int shape = 0;       // 0 sphere, 1 torus, 2 cube
int background = 0;  // listbox item id

const char *shape_names[] = {"sphere", "torus", "cube"};
const char *bg_names[] = {"black", "red", "green", "blue"};
// Rows go with bg_names by index, and the listbox item ids are those same indices, so a new color
// needs a row in both arrays and a higher loop bound in main.
const float bg_colors[][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

// GLUI stores a control's new value in its live variable before calling this, so each case prints
// the value just set. Every case then falls out to the redraw at the end.
void control_cb(int id)
{
    switch (id) {
    case WIRE_ID:     printf("checkbox %d wireframe -> %d\n", id, wire); break;
    case LIGHT_ID:    printf("checkbox %d lighting -> %d\n", id, lighting); break;
    case SEGMENTS_ID: printf("spinner %d segments -> %d\n", id, segments); break;
    case SCALE_ID:    printf("spinner %d scale -> %.2f\n", id, scale); break;
    case ROTATE_ID:   printf("rotation %d -> %.3f %.3f %.3f\n", id,
                             view_rotate[0], view_rotate[1], view_rotate[2]); break;
    case MOVE_XY_ID:  printf("translation %d xy -> %.2f %.2f\n", id, obj_pos[0], obj_pos[1]); break;
    case MOVE_Z_ID:   printf("translation %d z -> %.2f\n", id, obj_pos[2]); break;
    case SHAPE_ID:
        printf("radio %d shape -> %d %s\n", id, shape, shape_names[shape]);
        // The cube has no segments to set.
        if (shape == 2) segment_spinner->disable(); else segment_spinner->enable();
        break;
    case BG_ID:       printf("listbox %d background -> %d %s\n", id, background, bg_names[background]); break;
    case RESET_ID:
        wire = 0; lighting = 1; segments = 16; scale = 1.0f;
        obj_pos[0] = obj_pos[1] = obj_pos[2] = 0.0f;
        // The assignments above change only the variables; this makes the controls show them.
        // Shape and background keep their values, so the segments spinner needs no enabling or
        // disabling here.
        glui->sync_live();
        printf("button %d reset -> wire %d lighting %d segments %d scale %.2f\n",
               id, wire, lighting, segments, scale);
        break;
    }
    // glutPostRedisplay marks the current window, which may be the panel's when a control calls
    // back.
    glutSetWindow(main_window);
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int)
{
    if (key == 27 || key == 'q') { printf("key quit\n"); exit(0); }
    // Takes the same path as the Reset button, printed line included.
    if (key == 'r') control_cb(RESET_ID);
}

// Posts a redraw on each idle pass, so the scene is drawn continuously, not just after a change.
void idle()
{
    // GLUI changes the current window: set it back before redrawing.
    if (glutGetWindow() != main_window) glutSetWindow(main_window);
    glutPostRedisplay();
}

void reshape(int w, int h)
{
    // The area left over by the panel along the bottom, which is smaller than w by h.
    int tx, ty, tw, th;
    GLUI_Master.get_viewport_area(&tx, &ty, &tw, &th);
    glViewport(tx, ty, tw, th);
    printf("reshape %d %d viewport %d %d %d %d\n", w, h, tx, ty, tw, th);
    glutPostRedisplay();
}

// Draws one frame straight from the live variables. The frustum is fixed at a width to height
// ratio of 1.25, whatever the viewport's shape.
void display()
{
    const float *bg = bg_colors[background];
    glClearColor(bg[0], bg[1], bg[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.4, 0.4, 1.0, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The calls apply to the object in reverse: scale, rotate, then move, so neither size nor
    // rotation shifts its center. With obj_pos at zero it sits 6 units away, where the frustum
    // spans 3 units to each side (0.5 * 6 / 1.0) and 2.4 up and down.
    glTranslatef(obj_pos[0], obj_pos[1], -6.0f + obj_pos[2]);
    glMultMatrixf(view_rotate);
    glScalef(scale, scale, scale);
    if (lighting) glEnable(GL_LIGHTING); else glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 0.3f);
    if (shape == 0) { if (wire) glutWireSphere(0.6, segments, segments); else glutSolidSphere(0.6, segments, segments); }
    if (shape == 1) { if (wire) glutWireTorus(0.2, 0.5, segments, segments); else glutSolidTorus(0.2, 0.5, segments, segments); }
    if (shape == 2) { if (wire) glutWireCube(1.0); else glutSolidCube(1.0); }
    glutSwapBuffers();
}

int main(int argc, char *argv[])
{
    // Line buffering sends each message out at its newline even when stdout is a pipe or a file.
    setvbuf(stdout, NULL, _IOLBF, 0);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(50, 50);
    glutInitWindowSize(640, 560);
    main_window = glutCreateWindow("shapes_viewer");
    glutDisplayFunc(display);
    // Registered through GLUI_Master, not GLUT, so that GLUI also gets these events and can lay
    // out its subwindow on a resize.
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);
    // GL state belongs to a context, so these are set while the scene's window, just created, is
    // current. GL_COLOR_MATERIAL lets the glColor3f in display tint the lit shapes.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);

    glui = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_BOTTOM);

    GLUI_Panel *draw_panel = new GLUI_Panel(glui, "Drawing");
    new GLUI_Checkbox(draw_panel, "Wireframe", &wire, WIRE_ID, control_cb);
    new GLUI_Checkbox(draw_panel, "Lighting", &lighting, LIGHT_ID, control_cb);
    segment_spinner = new GLUI_Spinner(draw_panel, "Segments:", &segments, SEGMENTS_ID, control_cb);
    segment_spinner->set_int_limits(3, 60);
    GLUI_Spinner *scale_spinner = new GLUI_Spinner(draw_panel, "Scale:", &scale, SCALE_ID, control_cb);
    scale_spinner->set_float_limits(0.2f, 4.0f);

    new GLUI_Column(glui, false);
    GLUI_Panel *shape_panel = new GLUI_Panel(glui, "Shape");
    GLUI_RadioGroup *group = new GLUI_RadioGroup(shape_panel, &shape, SHAPE_ID, control_cb);
    // The group stores the button's position in shape, counted from 0, so this order must match
    // shape_names and the tests in display.
    new GLUI_RadioButton(group, "Sphere");
    new GLUI_RadioButton(group, "Torus");
    new GLUI_RadioButton(group, "Cube");
    GLUI_Listbox *bg_list = new GLUI_Listbox(glui, "Background:", &background, BG_ID, control_cb);
    for (int i = 0; i < 4; i++) bg_list->add_item(i, bg_names[i]);

    new GLUI_Column(glui, false);
    new GLUI_Rotation(glui, "Rotate", view_rotate, ROTATE_ID, control_cb);
    new GLUI_Column(glui, false);
    new GLUI_Translation(glui, "Move XY", GLUI_TRANSLATION_XY, obj_pos, MOVE_XY_ID, control_cb);
    new GLUI_Column(glui, false);
    new GLUI_Translation(glui, "Move Z", GLUI_TRANSLATION_Z, &obj_pos[2], MOVE_Z_ID, control_cb);

    new GLUI_Column(glui, false);
    new GLUI_Button(glui, "Reset", RESET_ID, control_cb);
    // The id doubles as the exit status: GLUI passes 0 to exit.
    new GLUI_Button(glui, "Quit", 0, (GLUI_Update_CB)exit);

    // Names the window GLUI redraws when a control changes a live variable.
    glui->set_main_gfx_window(main_window);
    GLUI_Master.set_glutIdleFunc(idle);
    GLUI_Master.auto_set_viewport();

    printf("shapes_viewer ready, GLUI %.2f\n", GLUI_Master.get_version());
    glutMainLoop();
    return 0;
}
