// A small program built from the panel library alone, for the X tests of
// selecting, copying and pasting in its fields: a main window "field demo"
// with a right subwindow holding a text field "Name" (a GLUI_String,
// "hello world"), a text field "Note" on a char buffer of 101 bytes (room
// for 100, "note") and a spinner "Scale" (1.0). Each callback prints
//   callback id=ID name="NAME" note=BYTES:"NOTE" scale=SCALE
// After the first reshape it prints the layout printout
// (glui_testing/layout_print.h). A key in the drawing area prints
// "key KEY", so that a test can see the program still answers.
#include <GL/glui.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "glui_testing/layout_print.h"

namespace {

int main_window = 0;
std::string name = "hello world";
char note[101] = "note";
float scale = 1.0f;

void changed(int id)
{
    printf("callback id=%d name=\"%s\" note=%zu:\"%s\" scale=%g\n", id, name.c_str(), strlen(note),
           note, static_cast<double>(scale));
}

void keyboard(unsigned char key, int, int)
{
    printf("key %c\n", key);
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "field demo", {50, 50, 500, 300});
    glutDisplayFunc(glui_testing::demo_display);
    glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutReshapeFunc(glui_testing::demo_reshape);

    GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_RIGHT);
    panel->add_edittext("Name", name, 1, changed);
    panel->add_edittext("Note", GLUI_EDITTEXT_TEXT, note, 2, changed);
    panel->add_spinner("Scale", GLUI_SPINNER_FLOAT, &scale, 3, changed);
    panel->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(glui_testing::demo_idle);
    glutMainLoop();
    return 0;
}
