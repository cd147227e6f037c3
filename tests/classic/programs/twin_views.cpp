// twin_views: two scene windows side by side, each with its own GLUI
// subwindow, and a top-level "Views" window that can link them. Labels are
// std::string live variables; "Copy left to right" writes the right view's
// variables and refreshes every GLUI window with sync_live_all().
//
//   ./twin_views
//
// Keys in either scene: 'g' toggles that view's grid, 'q' or Esc quits.
#include <GL/glui.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// Runs two scene windows from one set of callbacks, with the state of each kept in its own View.
// Controls in a scene's subwindow edit that View directly and report to view_cb, while the "Views"
// window acts on both through views_cb. Code that changes a View must call sync_live or
// sync_live_all so that the controls follow, and must post a redraw for each scene affected.
// Handlers work out which View is meant from the control's GLUI window or from the current GLUT
// window.
#define GRID_ID   1
#define LABEL_ID  2
#define SHADE_ID  3
#define LINK_ID   10
#define COPY_ID   11
#define SWAP_ID   12

// The controls hold the addresses of grid, shade and label, so a View must stay where it is for as
// long as its subwindow exists. window and glui are empty until make_view fills them.
struct View {
    const char *title;
    int window;
    GLUI *glui;
    int grid;
    int shade;      // 0 dark, 1 light
    std::string label;
};

View views[2] = {
    {"twin_left", 0, NULL, 1, 0, "left"},
    {"twin_right", 0, NULL, 0, 1, "right"},
};
GLUI *glui;  // the "Views" window
int linked = 0;
GLUI_Checkbox *link_box;

int view_of_window(int win)
{
    // Any id other than the right window's counts as the left view, so the result is always a
    // valid index.
    return win == views[1].window ? 1 : 0;
}

void view_cb(GLUI_Control *c)
{
    // The control's GLUI window tells which view it belongs to.
    int v = (c->glui == views[1].glui) ? 1 : 0;
    View &view = views[v];
    switch (c->get_id()) {
    case GRID_ID:  printf("%s grid -> %d\n", view.title, view.grid); break;
    case SHADE_ID: printf("%s shade -> %d\n", view.title, view.shade); break;
    case LABEL_ID: printf("%s label -> \"%s\"\n", view.title, view.label.c_str()); break;
    }
    // The link runs one way: changing the left view overwrites the right one's grid and shade, but
    // not its label, and changes on the right stay there.
    if (linked && v == 0) {
        views[1].grid = views[0].grid;
        views[1].shade = views[0].shade;
        GLUI_Master.sync_live_all();
        printf("linked: twin_right grid %d shade %d\n", views[1].grid, views[1].shade);
    }
    // A redraw request reaches only the current window, so each scene is selected in turn.
    glutSetWindow(views[0].window); glutPostRedisplay();
    glutSetWindow(views[1].window); glutPostRedisplay();
}

void views_cb(int id)
{
    if (id == LINK_ID) {
        // Switching the link on copies nothing by itself; the next change made through the left
        // view's controls does.
        printf("link -> %d\n", linked);
    } else if (id == COPY_ID) {
        views[1].grid = views[0].grid;
        views[1].shade = views[0].shade;
        views[1].label = views[0].label;
        GLUI_Master.sync_live_all();
        printf("copy -> twin_right grid %d shade %d label \"%s\"\n",
               views[1].grid, views[1].shade, views[1].label.c_str());
    } else if (id == SWAP_ID) {
        // The copy keeps the left label alive while it is overwritten: "left" and "right" become
        // "right" and "left".
        std::string t = views[0].label;
        views[0].label = views[1].label;
        views[1].label = t;
        // Only the two subwindows show labels, so syncing them is enough and the "Views" window is
        // left alone.
        views[0].glui->sync_live();
        views[1].glui->sync_live();
        printf("swap -> \"%s\" \"%s\"\n", views[0].label.c_str(), views[1].label.c_str());
    }
    glutSetWindow(views[0].window); glutPostRedisplay();
    glutSetWindow(views[1].window); glutPostRedisplay();
}

void keyboard(unsigned char key, int, int)
{
    // GLUT makes the window that received the key current before the call, which tells the two
    // scenes apart.
    View &view = views[view_of_window(glutGetWindow())];
    if (key == 'q' || key == 27) { printf("key quit\n"); exit(0); }
    if (key == 'g') {
        view.grid = !view.grid;
        view.glui->sync_live();
        printf("key %s grid -> %d\n", view.title, view.grid);
        glutPostRedisplay();
    }
}

void reshape(int, int)
{
    GLUI_Master.auto_set_viewport();
}

void display()
{
    View &view = views[view_of_window(glutGetWindow())];
    float c = view.shade ? 0.85f : 0.15f;
    glClearColor(c, c, c, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (view.grid) {
        glColor3f(0.0f, 0.6f, 1.0f);
        glBegin(GL_LINES);
        // Dividing by 5 places nine lines each way, from -0.8 to 0.8 in steps of 0.2, so none
        // falls on the window's edge.
        for (int i = -4; i <= 4; i++) {
            glVertex2f(i / 5.0f, -1.0f); glVertex2f(i / 5.0f, 1.0f);
            glVertex2f(-1.0f, i / 5.0f); glVertex2f(1.0f, i / 5.0f);
        }
        glEnd();
    }
    glutSwapBuffers();
}

// Takes the View by reference because the controls keep pointers into it; with a copy they would
// point at an object that is gone on return.
void make_view(View &view, int x)
{
    // Position and size apply to the next window created, so they are set before it. Each window
    // is 360 wide: the left one spans 40 to 400 and the right one starts at 440.
    glutInitWindowPosition(x, 60);
    glutInitWindowSize(360, 360);
    view.window = glutCreateWindow(view.title);
    // Callbacks are registered for the current window, the one just created, so this has to be
    // repeated for each view and done before the subwindow is made.
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);
    GLUI_Master.set_glutKeyboardFunc(keyboard);

    view.glui = GLUI_Master.create_glui_subwindow(view.window, GLUI_SUBWINDOW_BOTTOM);
    view.glui->set_main_gfx_window(view.window);
    view.glui->add_checkbox("Grid", &view.grid, GRID_ID, view_cb);
    GLUI_RadioGroup *shade = view.glui->add_radiogroup(&view.shade, SHADE_ID, view_cb);
    // The buttons are numbered from 0 in the order they are added, which gives the 0 for dark and
    // 1 for light that display tests.
    view.glui->add_radiobutton_to_group(shade, "Dark");
    view.glui->add_radiobutton_to_group(shade, "Light");
    view.glui->add_column(false);
    GLUI_EditText *label = view.glui->add_edittext("Label:", view.label, LABEL_ID, view_cb);
    label->set_w(150);
}

int main(int argc, char **argv)
{
    setvbuf(stdout, NULL, _IOLBF, 0);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    // The scenes come first because the "Views" window needs the left one's window id below.
    make_view(views[0], 40);
    make_view(views[1], 440);

    glui = GLUI_Master.create_glui("Views", 0, 840, 60);
    GLUI_Rollout *r = glui->add_rollout("Linking", true);
    link_box = glui->add_checkbox_to_panel(r, "Link right to left", &linked, LINK_ID, views_cb);
    // Nested inside the "Linking" rollout and closed at first, so the swap button stays out of
    // sight until it is opened.
    GLUI_Rollout *more = glui->add_rollout_to_panel(r, "More", false);
    glui->add_button_to_panel(more, "Swap labels", SWAP_ID, views_cb);
    GLUI_Button *copy = glui->add_button("Copy left to right", COPY_ID, views_cb);
    copy->set_alignment(GLUI_ALIGN_LEFT);
    glui->add_button("Quit", 0, (GLUI_Update_CB)exit);
    glui->set_main_gfx_window(views[0].window);

    printf("twin_views ready: left grid %d shade %d, right grid %d shade %d\n",
           views[0].grid, views[0].shade, views[1].grid, views[1].shade);
    glutMainLoop();
    return 0;
}
