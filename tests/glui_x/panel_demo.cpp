// A small program built from the panel library alone, for tests that drive
// it with real input: a main window with a bottom and a left subwindow
// holding one of every control. Each callback prints the control's id and
// the live variables (and the value of the one unbound check box); after
// the first reshape, and again whenever it changes, it prints where every
// control sits (the layout printout of glui_testing/layout_print.h).
//
// With --more, a right subwindow holds static text, text fields of the
// three kinds, a disabled group, a hidden button, a widened field, a
// renamed check box, and a button with which the program itself writes
// live variables (which the controls then show).
#include <GL/glui.h>

#include <GL/glx.h>
#include <X11/Xutil.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "glui_testing/layout_print.h"

namespace {

struct Values {
    int check_a = 1;
    int check_b = 0;
    int radio = 0;
    int presses = 0;
} values;

int main_window = 0;
int main_width = 0, main_height = 0;  // as the last reshape had it
GLUI_Checkbox *gamma_box = nullptr;  // the check box without a live variable

struct More {
    std::string name = "Ann";
    int count = 5;
    float size = 1.5f;
    int locked = 1;
} more;
GLUI_StaticText *status = nullptr;

void more_changed(int id)
{
    printf("more id=%d window=%d name=\"%s\" count=%d size=%f check_a=%d radio=%d\n", id,
           glutGetWindow() == main_window ? 1 : 0, more.name.c_str(), more.count,
           static_cast<double>(more.size), values.check_a, values.radio);
}

// The program writes live variables itself, in two subwindows; no control
// is told.
void program_writes(int id)
{
    more.name = "Set by program";
    more.count = 77;
    more.size = -2.25f;
    values.check_a = 0;
    values.radio = 2;
    status->set_text("Status: written by the program");
    more_changed(id);
}

void changed(int id)
{
    printf("changed id=%d window=%d check_a=%d check_b=%d radio=%d presses=%d gamma=%d\n", id,
           glutGetWindow() == main_window ? 1 : 0, values.check_a, values.check_b, values.radio,
           values.presses, gamma_box ? gamma_box->get_int_val() : -1);
    if (id == 9) {
        printf("quit\n");
        exit(3);
    }
}

void pressed(int id)
{
    ++values.presses;
    changed(id);
}

void display()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    int x, y, vw, vh;
    GLUI_Master.get_viewport_area(&x, &y, &vw, &vh);
    glViewport(x, y, vw, vh);
    printf("reshape %d %d area %d %d %d %d\n", w, h, x, y, vw, vh);
    main_width = w;
    main_height = h;
}

glui_testing::LayoutPrinter layout_printer;

// Whether a subwindow shows a drawn panel now: its ground colour over most
// of it, read back from the X server.
bool shows_panel(int window)
{
    const int old = glutGetWindow();
    glutSetWindow(window);
    Display *display = glXGetCurrentDisplay();
    const int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
    XImage *image = XGetImage(display, glXGetCurrentDrawable(), 0, 0, (unsigned)w, (unsigned)h,
                              AllPlanes, ZPixmap);
    long ground = 0;
    if (image) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ground += (XGetPixel(image, x, y) & 0xffffff) == 0xcccccc;
        XDestroyImage(image);
    }
    glutSetWindow(old);
    return ground * 2 > (long)w * h;
}

// Prints the layout (glui_testing::layout_text) once the first reshape has
// placed everything, and again each time it changes (a rollout opened or
// closed, the window resized).
void idle()
{
    // The first idle call comes after GLUT's first pass over the windows:
    // every panel must have been drawn in it, with the scene.
    static bool first = true;
    if (first) {
        first = false;
        for (GLUI *g : GLUI_Master.subwindows())
            printf("first idle: subwindow id=%d drawn=%d\n", g->get_glut_window_id(),
                   shows_panel(g->get_glut_window_id()) ? 1 : 0);
    }
    if (main_width > 0)
        layout_printer.print_if_changed(main_window, GLUI_Internal::Size{main_width, main_height});
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "GLUI demo", {50, 50, 600, 500});
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);

    GLUI *bottom = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_BOTTOM);
    GLUI *left = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);

    GLUI_Panel *props = left->add_panel("Properties");
    left->add_checkbox_to_panel(props, "Alpha", &values.check_a, 1, changed);
    left->add_checkbox_to_panel(props, "Beta", &values.check_b);
    left->add_separator_to_panel(props);
    left->add_button_to_panel(props, "Press", 2, pressed);
    GLUI_Rollout *roll = left->add_rollout("Choices", true);
    GLUI_RadioGroup *group = left->add_radiogroup_to_panel(roll, &values.radio, 3, changed);
    for (const char *n : {"One", "Two", "Three"})
        left->add_radiobutton_to_group(group, n);
    left->add_button("Quit", 9, changed);

    GLUI_Panel *row = bottom->add_panel("");
    bottom->add_button_to_panel(row, "Left", 4, pressed);
    bottom->add_column_to_panel(row, true);
    bottom->add_button_to_panel(row, "Right", 5, pressed);
    bottom->add_column(false);
    GLUI_Panel *none = bottom->add_panel("Plain", GLUI_PANEL_NONE);
    gamma_box = bottom->add_checkbox_to_panel(none, "Gamma", nullptr, 6, changed);

    if (argc > 1 && strcmp(argv[1], "--more") == 0) {
        GLUI *right = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_RIGHT);
        GLUI_Panel *fields = right->add_panel("Fields");
        status = right->add_statictext_to_panel(fields, "Status: idle");
        right->add_edittext_to_panel(fields, "Name", GLUI_EDITTEXT_TEXT, &more.name, 11,
                                     more_changed)
            ->set_w(220);
        right->add_edittext_to_panel(fields, "Count", GLUI_EDITTEXT_INT, &more.count, 12,
                                     more_changed)
            ->set_int_limits(0, 100);
        right->add_edittext_to_panel(fields, "Size", GLUI_EDITTEXT_FLOAT, &more.size, 13,
                                     more_changed);
        GLUI_Panel *locked = right->add_panel("Locked");
        right->add_checkbox_to_panel(locked, "Locked box", &more.locked, 14, more_changed);
        right->add_button_to_panel(locked, "Locked button", 15, more_changed);
        locked->disable();
        right->add_button("Hidden", 16, more_changed)->hide();
        right->add_checkbox("Old name", nullptr, 17, more_changed)->set_name("Renamed");
        right->add_button("Program", 18, program_writes);
        right->set_main_gfx_window(main_window);
    }
    bottom->set_main_gfx_window(main_window);
    left->set_main_gfx_window(main_window);
    GLUI_Master.set_glutIdleFunc(idle);
    if (argc > 1 && strcmp(argv[1], "--closed") == 0)
        roll->close();
    glutMainLoop();
    return 0;
}
