// A small lab tool: a shape in the scene window, its options in a tree of
// folding branches in a panel along the left edge (a list of shapes, picked
// by a double click, and scroll bars for its size and angle), and a control
// window of its own beside it with a file browser, a box of notes and a
// command line ("rotate 30", "color red", "help"; Up and Down walk back
// through the commands typed). Choosing a file only shows its name: the
// tool never opens it. Closing the scene window ends the program with
// status 0.
#include <GL/glui.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *shape_names[] = {"cube",         "sphere",     "cone",
                                    "torus",        "teapot",     "dodecahedron",
                                    "octahedron",   "tetrahedron", "icosahedron"};
static const int shape_count = sizeof shape_names / sizeof shape_names[0];

static const char *color_names[] = {"orange", "red", "green", "blue", "yellow", "white"};
static const float colors[][3] = {{0.95f, 0.55f, 0.15f}, {0.90f, 0.20f, 0.20f},
                                  {0.25f, 0.80f, 0.30f}, {0.30f, 0.45f, 0.95f},
                                  {0.95f, 0.90f, 0.25f}, {0.92f, 0.92f, 0.92f}};
static const int color_count = sizeof colors / sizeof colors[0];

static int main_window;
static int shape = 0;            // the shape drawn: the last one picked
static int shape_row = 0;        // the list's live variable: the row lit
static int color = 0;
static float size = 1.0f;        // the size bar's live variable
static float angle = 30.0f;      // the angle bar's live variable, in degrees
static GLUI_String notes = "Notes: type here.\n";  // the text box's
static GLUI_String command;      // the command line's

static GLUI_StaticText *file_label;
static GLUI_StaticText *reply;
static GLUI_FileBrowser *browser;

enum { SHAPES_ID = 1, SIZE_ID, ANGLE_ID, FILES_ID, NOTES_ID, COMMAND_ID };

static void say(const char *text)
{
    reply->set_text(text);
    printf("tool: %s\n", text);
    fflush(stdout);
}

// The list, the bars and the notes: an int id callback.
static void control(int id)
{
    switch (id) {
    case SHAPES_ID:   // a double click on a row
        shape = shape_row;
        printf("tool: shape %s\n", shape_names[shape]);
        break;
    case SIZE_ID:
        printf("tool: size %.2f\n", size);
        break;
    case ANGLE_ID:
        printf("tool: angle %.1f\n", angle);
        break;
    case NOTES_ID:
        printf("tool: notes, %d bytes\n", (int)notes.size());
        break;
    }
    fflush(stdout);
}

// The file browser: a callback that takes the control.
static void file_chosen(GLUI_Control *)
{
    const char *path = browser->get_file();
    const char *slash = strrchr(path, '/');
    char text[64];
    snprintf(text, sizeof text, "File: %.36s", slash ? slash + 1 : path);
    file_label->set_text(text);
    printf("tool: file %s\n", path);
    fflush(stdout);
}

static int find(const char *name, const char *const *names, int count)
{
    for (int i = 0; i < count; ++i)
        if (strcmp(name, names[i]) == 0)
            return i;
    return -1;
}

// One command a line. What it changes is a live variable: the list and the
// bars show it by themselves, and the scene window is redrawn after this
// callback.
static void run_command(GLUI_Control *)
{
    char word[32] = "", arg[32] = "", rest[2] = "";
    const int n = sscanf(command.c_str(), "%31s %31s %1s", word, arg, rest);
    char text[100];
    float number;
    int i;
    if (n == 1 && strcmp(word, "help") == 0) {
        say("rotate DEG, size S, color NAME, shape NAME");
    } else if (n == 2 && strcmp(word, "rotate") == 0 && sscanf(arg, "%f", &number) == 1 &&
               isfinite(number)) {
        angle = fmodf(angle + number, 360.0f);
        if (angle < 0.0f)
            angle += 360.0f;
        snprintf(text, sizeof text, "Angle %.1f", angle);
        say(text);
    } else if (n == 2 && strcmp(word, "size") == 0 && sscanf(arg, "%f", &number) == 1) {
        if (number >= 0.2f && number <= 1.5f) {
            size = number;
            snprintf(text, sizeof text, "Size %.2f", size);
            say(text);
        } else {
            say("The size goes from 0.2 to 1.5");
        }
    } else if (n == 2 && strcmp(word, "color") == 0 &&
               (i = find(arg, color_names, color_count)) >= 0) {
        color = i;
        snprintf(text, sizeof text, "Color %s", color_names[color]);
        say(text);
    } else if (n == 2 && strcmp(word, "shape") == 0 &&
               (i = find(arg, shape_names, shape_count)) >= 0) {
        shape = shape_row = i;
        snprintf(text, sizeof text, "Shape %s", shape_names[shape]);
        say(text);
    } else {
        // Only the line's start: the control window widens for a long label.
        snprintf(text, sizeof text, "Not a command: %.12s (try help)", command.c_str());
        say(text);
    }
}

static void draw_shape(int which)
{
    switch (which) {
    case 0: glutSolidCube(0.8); break;
    case 1: glutSolidSphere(0.5, 32, 24); break;
    case 2: glRotatef(-90.0f, 1.0f, 0.0f, 0.0f); glTranslatef(0.0f, 0.0f, -0.4f);
            glutSolidCone(0.45, 0.9, 32, 8); break;
    case 3: glutSolidTorus(0.15, 0.4, 20, 40); break;
    case 4: glFrontFace(GL_CW); glutSolidTeapot(0.45); glFrontFace(GL_CCW); break;
    case 5: glScalef(0.3f, 0.3f, 0.3f); glutSolidDodecahedron(); break;
    case 6: glScalef(0.55f, 0.55f, 0.55f); glutSolidOctahedron(); break;
    case 7: glScalef(0.55f, 0.55f, 0.55f); glutSolidTetrahedron(); break;
    default: glScalef(0.55f, 0.55f, 0.55f); glutSolidIcosahedron(); break;
    }
}

static void display()
{
    glClearColor(0.10f, 0.12f, 0.20f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glColor3fv(colors[color]);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
    glRotatef(angle, 0.0f, 1.0f, 0.0f);
    glScalef(size, size, size);
    draw_shape(shape);

    glDisable(GL_NORMALIZE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glutSwapBuffers();
}

// The scene gets what the panel leaves free.
static void reshape(int, int)
{
    int x, y, w, h;
    GLUI_Master.get_viewport_area(&x, &y, &w, &h);
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double aspect = h > 0 ? (double)w / h : 1.0;
    glOrtho(-aspect, aspect, -1.0, 1.0, -2.0, 2.0);
}

int main(int argc, char **argv)
{
    glutInit(&argc, argv);
    glutInitWindowSize(560, 440);
    glutInitWindowPosition(20, 40);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    main_window = glutCreateWindow("tool");
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);

    // Along the left edge: the shape's options, in a tree of branches.
    GLUI *options = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    GLUI_TreePanel *tree = new GLUI_TreePanel(options, "Options", true);
    GLUI_Tree *shapes = tree->ab("Shape");
    GLUI_List *list = new GLUI_List(shapes, &shape_row, true, SHAPES_ID, control);
    for (int i = 0; i < shape_count; ++i)
        list->add_item(i, shape_names[i]);
    list->set_click_type(GLUI_DOUBLE_CLICK);
    list->set_h(110);
    options->add_statictext_to_panel(shapes, "Double click picks");
    tree->fb();
    GLUI_Tree *look = tree->ab("Size and angle");
    options->add_statictext_to_panel(look, "Size");
    GLUI_Scrollbar *size_bar = new GLUI_Scrollbar(look, "Size", GLUI_SCROLL_HORIZONTAL, &size,
                                                  SIZE_ID, control);
    size_bar->set_float_limits(0.2f, 1.5f);
    options->add_statictext_to_panel(look, "Angle");
    GLUI_Scrollbar *angle_bar = new GLUI_Scrollbar(look, "Angle", GLUI_SCROLL_HORIZONTAL,
                                                   &angle, ANGLE_ID, control);
    angle_bar->set_float_limits(0.0f, 360.0f, GLUI_LIMIT_WRAP);
    tree->fb();
    tree->expand_all();
    options->set_main_gfx_window(main_window);

    // Beside the scene window: files, notes and commands.
    GLUI *tools = GLUI_Master.create_glui("tool controls", 0, 620, 40);
    browser = new GLUI_FileBrowser(tools, "Files", GLUI_PANEL_EMBOSSED, FILES_ID, file_chosen);
    browser->set_w(260);
    browser->set_h(130);
    file_label = tools->add_statictext("File: (none chosen)");
    GLUI_Panel *notes_panel = tools->add_panel("Notes");
    GLUI_TextBox *box = new GLUI_TextBox(notes_panel, notes, true, NOTES_ID, control);
    box->set_w(260);
    box->set_h(90);
    GLUI_CommandLine *line = new GLUI_CommandLine(tools, "Command", command, COMMAND_ID,
                                                  run_command);
    line->set_w(280);
    line->add_to_history("help");  // Up brings it back
    reply = tools->add_statictext("Type help and press Enter");
    tools->set_main_gfx_window(main_window);

    printf("tool: Vellumor panel library %s\n", VELLUMOR_GLUI_VERSION_STRING);
    fflush(stdout);
    glutMainLoop();
    return 0;
}
