// light_lab: a lighting lab. The scene has a GLUI subwindow (created with
// the flags left out) holding a light's rotation and position, and a
// top-level "Lab" window with the material list and switches. Mixes the
// add_* calls and `new`.
//
//   ./light_lab
//
// Keys in the scene: 'l' locks the lab window (disable), 'u' unlocks it,
// 'd' prints the light's rotation matrix, 'q' or Esc quits.
#include <GL/glui.h>

#include <cstdio>
#include <cstdlib>

// Draws a lit sphere whose light direction and colour come from global variables that GLUI
// controls edit. The controls in both GLUI windows report to lab_cb, which tells them apart by
// these ids, acts on the buttons and then asks for a redraw of the scene; display reads the
// variables afresh each time. Ids start at 100, apart from the small item ids used in the material
// list. Both GLUI windows are built in main before the main loop, since the callbacks use the
// control pointers stored there.
enum {
    LIGHT_ROT = 100, LIGHT_X, LIGHT_Y, MATERIAL, SPIN, SPIN_ON,
    REMOVE_GOLD, SORT, ADD_JADE, RESET_LIGHT, CENTRE, LOCK
};

int main_window;
GLUI *sub, *lab;
GLUI_Rotation *light_ball;
GLUI_Translation *light_x;
GLUI_Listbox *materials;
GLUI_Checkbox *spin_box;
GLUI_Button *reset_button;

float light_rot[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
float light_pos_x = 0.0f;
float light_pos_y = 0.0f;
// Holds the id of the selected list item, which also picks the row of the colour table in display.
// The starting value 2 is Gold.
int material = 2;
int spin_on = 1;
int jade_added = 0;

const char *item_names[] = {"Copper", "Silver", "Gold", "Brass", "Pewter"};

void print_matrix(const char *why)
{
    // The control fills all 16 values, of which the first 12 are printed. In OpenGL's column order
    // these are the first three columns, so the identity prints as 1 0 0 0 / 0 1 0 0 / 0 0 1 0.
    float m[16];
    light_ball->get_float_array_val(m);
    printf("%s rotation %.2f %.2f %.2f %.2f / %.2f %.2f %.2f %.2f / %.2f %.2f %.2f %.2f\n", why,
           m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
}

void lab_cb(int id)
{
    switch (id) {
    case LIGHT_ROT: print_matrix("light"); break;
    case LIGHT_X:   printf("translation %d x -> %.2f (get_x %.2f)\n", id, light_pos_x, light_x->get_x()); break;
    case LIGHT_Y:   printf("translation %d y -> %.2f\n", id, light_pos_y); break;
    case MATERIAL:  printf("listbox %d material -> %d\n", id, material); break;
    case SPIN_ON:
        printf("checkbox %d spin -> %d\n", id, spin_on);
        // The checkbox only changes spin_on. The ball keeps its own spin factor, which has to be
        // handed over here; 0 stops it from turning on after the mouse is released.
        light_ball->set_spin(spin_on ? 1.0f : 0.0f);
        break;
    case REMOVE_GOLD:
        // The argument is the item's id, which main sets to its index in item_names, so 2 still
        // means Gold after the list has been sorted.
        materials->delete_item(2);
        printf("button %d removed Gold, material %d\n", id, materials->get_int_val());
        break;
    case SORT:
        // Sorting moves the entries but each keeps its id, so material goes on matching the colour
        // table.
        materials->sort_items();
        printf("button %d sorted\n", id);
        break;
    case ADD_JADE:
        // The flag keeps a second press from adding another Jade entry; such a press only selects
        // the existing one.
        if (!jade_added) { materials->add_item(9, "Jade"); jade_added = 1; }
        materials->set_int_val(9);
        printf("button %d added Jade, material %d\n", id, material);
        break;
    case RESET_LIGHT:
        light_ball->reset();
        print_matrix("reset");
        break;
    case CENTRE:
        // The two axes are reset by different routes: x through its control, which updates the
        // variable, and y through its variable, which needs sync_live to bring the control into
        // step.
        light_x->set_x(0.0f);
        light_pos_y = 0.0f;
        sub->sync_live();
        printf("button %d centred x %.2f y %.2f\n", id, light_pos_x, light_pos_y);
        break;
    }
    // glutPostRedisplay acts on the current window, which may be a GLUI window after a callback,
    // so the scene is selected first.
    glutSetWindow(main_window);
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int)
{
    switch (key) {
    // The reset button sits in the subwindow, not in the lab window, so it has to be disabled
    // separately. The scene still receives keys, which is how 'u' can undo the lock.
    case 'l': lab->disable(); reset_button->disable(); printf("key lab disabled\n"); break;
    case 'u': lab->enable(); reset_button->enable(); printf("key lab enabled\n"); break;
    case 'd': print_matrix("key"); break;
    case 'q': case 27: printf("key quit\n"); exit(0);
    }
}

void reshape(int, int)
{
    // Limits drawing to the part of the window that the subwindow leaves free.
    GLUI_Master.auto_set_viewport();
}

void display()
{
    // Rows are in the order of item_names, because a material id is used as the row index.
    static const float shades[][3] = {
        {0.72f, 0.45f, 0.2f}, {0.75f, 0.75f, 0.75f}, {1.0f, 0.84f, 0.0f},
        {0.71f, 0.65f, 0.26f}, {0.55f, 0.55f, 0.6f}};
    glClearColor(0.05f, 0.05f, 0.05f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.5, 1.5, -1.5, 1.5, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    glTranslatef(light_pos_x * 0.01f, light_pos_y * 0.01f, 2.0f);
    // OpenGL transforms a light's position by the modelview matrix in force when glLightfv is
    // called, so the rotation must come before that call. The push and pop keep it from turning
    // the sphere as well.
    glMultMatrixf(light_rot);
    float pos[] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glPopMatrix();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Lets glColor set the material while lighting is on; without it the chosen shade would be
    // ignored.
    glEnable(GL_COLOR_MATERIAL);
    // Ids 0 to 4 index the table directly. Jade has id 9, falls outside it and is drawn with row
    // 4, the Pewter grey.
    glColor3fv(material >= 0 && material < 5 ? shades[material] : shades[4]);
    glutSolidSphere(1.0, 32, 32);
    glDisable(GL_LIGHTING);
    glutSwapBuffers();
}

int main(int argc, char **argv)
{
    setvbuf(stdout, NULL, _IOLBF, 0);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(600, 500);
    main_window = glutCreateWindow("light_lab");
    glutDisplayFunc(display);
    // Registered through GLUI_Master because the window holds a GLUI subwindow: GLUI handles its
    // own part of the event, then calls these functions.
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);
    glEnable(GL_DEPTH_TEST);

    if (GLUI_Master.get_version() < 2.0f) {
        fprintf(stderr, "light_lab needs GLUI 2, found %.2f\n", GLUI_Master.get_version());
        return 1;
    }

    // The light, in a subwindow at GLUI's default place.
    sub = GLUI_Master.create_glui_subwindow(main_window);
    sub->set_main_gfx_window(main_window);
    GLUI_Panel *light_panel = sub->add_panel("Light", GLUI_PANEL_RAISED);
    light_ball = sub->add_rotation_to_panel(light_panel, "Direction", light_rot, LIGHT_ROT, lab_cb);
    light_ball->set_spin(1.0f);
    // Controls added to the panel after this go into a new column, so the order of the calls sets
    // the layout; false leaves out the dividing line.
    sub->add_column_to_panel(light_panel, false);
    light_x = new GLUI_Translation(light_panel, "Light X", GLUI_TRANSLATION_X, &light_pos_x, LIGHT_X, lab_cb);
    light_x->set_speed(0.5f);
    sub->add_column_to_panel(light_panel, false);
    sub->add_translation_to_panel(light_panel, "Light Y", GLUI_TRANSLATION_Y, &light_pos_y, LIGHT_Y, lab_cb);
    sub->add_column(false);
    reset_button = sub->add_button("Reset light", RESET_LIGHT, lab_cb);
    new GLUI_Button(sub, "Centre", CENTRE, lab_cb);

    // The lab window.
    lab = GLUI_Master.create_glui("Lab", 0, 680, 50);
    GLUI_StaticText *title = lab->add_statictext("Light lab");
    title->set_font(GLUT_BITMAP_HELVETICA_12);
    GLUI_Panel *mat_panel = new GLUI_Panel(lab, "Material", GLUI_PANEL_EMBOSSED);
    materials = new GLUI_Listbox(mat_panel, "Metal:", &material, MATERIAL, lab_cb);
    for (int i = 0; i < 5; i++) materials->add_item(i, item_names[i]);
    materials->set_w(160);
    new GLUI_Button(mat_panel, "Remove Gold", REMOVE_GOLD, lab_cb);
    new GLUI_Button(mat_panel, "Sort", SORT, lab_cb);
    GLUI_Button *jade = lab->add_button_to_panel(mat_panel, "Add Jade", ADD_JADE, lab_cb);
    jade->set_h(30);
    lab->add_separator();
    spin_box = lab->add_checkbox("Spin", &spin_on, SPIN_ON, lab_cb);
    lab->add_button("Quit", 0, (GLUI_Update_CB)exit);
    lab->set_main_gfx_window(main_window);

    printf("light_lab ready, GLUI version ok, material %d\n", material);
    glutMainLoop();
    return 0;
}
