// A small program built from the panel library alone, for the X tests of
// the text box and the command line: a main window "textbox demo" with a
// left subwindow holding a text box "Notes" (a GLUI_String of 40 lines
// "line 0" ... "line 39", a scroll bar, 260 by 150 pixels) and a command
// line "Command:" on a char buffer of 80 bytes. The callbacks print
//   notes lines=N text="TEXT"          (line breaks as \n, tabs as \t)
//   command "LINE" var="BUFFER" history=N
// After the first reshape it prints the layout printout
// (glui_testing/layout_print.h) and "textbox line_height=H rows=R". The key s in the drawing area prints
//   state start=FIRST_LINE_SHOWN focus=KIND_OR_none
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include <string>

#include "glui_testing/layout_print.h"
#include "metrics.h"

namespace {

int main_window = 0;
GLUI *panel = nullptr;
GLUI_TextBox *box = nullptr;
GLUI_CommandLine *line = nullptr;
std::string notes;
char command[80] = "";

std::string escaped(const std::string &s)
{
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

void notes_changed(GLUI_Control *c)
{
    printf("notes lines=%d text=\"%s\"\n", box->get_num_lines(), escaped(notes).c_str());
    if (std::string(c->get_text()) != notes)
        printf("the variable and the box differ\n");
    fflush(stdout);
}

void command_entered(int)
{
    printf("command \"%s\" var=\"%s\" history=%d\n", line->get_text(), command,
           line->history_count());
    fflush(stdout);
}

void keyboard(unsigned char key, int, int)
{
    if (key == 's') {
        const GLUI_Control *f = panel->focus();
        printf("state start=%d focus=%s\n", box->get_start(), f ? f->kind() : "none");
        fflush(stdout);
    }
}

void idle()
{
    static bool printed = false;
    if (!printed && glui_testing::demo_main_size().w > 0) {
        printed = true;
        const std::string layout =
            glui_testing::layout_text(main_window, glui_testing::demo_main_size());
        fputs(layout.c_str(), stdout);
        printf("textbox line_height=%d rows=%d\n", panel->metrics().line_height(), box->rows());
        fflush(stdout);
    }
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    for (int i = 0; i < 40; ++i)
        notes += "line " + std::to_string(i) + (i < 39 ? "\n" : "");
    main_window = glui_testing::open_demo_window(&argc, argv, "textbox demo", {50, 50, 560, 300});
    glutDisplayFunc(glui_testing::demo_display);
    glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutReshapeFunc(glui_testing::demo_reshape);

    panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    box = new GLUI_TextBox(panel, notes, true, 1, notes_changed);
    box->set_name("Notes");
    box->set_w(260);
    box->set_h(150);
    line = new GLUI_CommandLine(panel, "Command:", command, 2, command_entered);
    line->set_w(260);
    panel->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
