// A program whose panel shows text beyond ASCII, for the X tests of how the
// library draws it: a main window "text demo" with a left subwindow holding
// three static texts "é ü ß ñ € ©", in Helvetica 12, Times Roman 24 and
// 9 by 15, then a panel "Größe" with a listbox "Café" (items 1 "crème
// brûlée", 2 "5 €", 3 "naïve ©", 4 "emoji 😀", 5 a malformed byte between
// two letters) and a button "Zurück €", and a closed rollout "Über".
//
// Beside the panel the main window draws, in white on black with GLUT's own
// glutBitmapCharacter, each label's characters again, with the digit zero
// in place of the euro sign, which no GLUT font has: what the library's
// label must look like, but for the replacement mark. After the first
// reshape it prints the layout printout (glui_testing/layout_print.h) and
// then, for each label in the panel's order, one line
//   "reference font=NAME x=X top=Y height=H advances=A1,A2,..."
// the top-left corner of the reference line in the main window's pixels,
// GLUT's line height for the font, and GLUT's advance of each character.
#define GL_GLEXT_PROTOTYPES 1

#include <GL/freeglut.h>
#include <GL/glui.h>

#include <stdio.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "glui_testing/layout_print.h"

namespace {

const char *const label = "\u00e9 \u00fc \u00df \u00f1 \u20ac \u00a9";
// The label's characters for GLUT: the euro sign as the digit zero.
const int reference[] = {0xE9, ' ', 0xFC, ' ', 0xDF, ' ', 0xF1, ' ', '0', ' ', 0xA9};

struct LabelFont {
    void *font;
    const char *name;
};
const LabelFont fonts[] = {
    {GLUT_BITMAP_HELVETICA_12, "helvetica_12"},
    {GLUT_BITMAP_TIMES_ROMAN_24, "times_roman_24"},
    {GLUT_BITMAP_9_BY_15, "9_by_15"},
};

int main_window = 0;
int main_width = 0, main_height = 0;
int colour = 2;

// Where the reference line of font k starts: right of the panel (set at
// each reshape), one line under another.
int reference_x = 0;
int reference_top(int k)
{
    return 20 + 50 * k;
}

void display()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    for (int k = 0; k < 3; ++k) {
        // The baseline sits where the library puts it: a quarter of the
        // line height above the line's bottom.
        const int h = glutBitmapHeight(fonts[k].font);
        const int baseline = reference_top(k) + h - h / 4;
        glWindowPos2i(reference_x, main_height - baseline);
        for (int c : reference)
            glutBitmapCharacter(fonts[k].font, c);
    }
    glutSwapBuffers();
}

void reshape(int w, int h)
{
    int x, y, vw, vh;
    GLUI_Master.get_viewport_area(&x, &y, &vw, &vh);
    glViewport(x, y, vw, vh);
    reference_x = x + 20;
    main_width = w;
    main_height = h;
}

void idle()
{
    static bool printed = false;
    if (!printed && main_width > 0) {
        printed = true;
        const std::string layout =
            glui_testing::layout_text(main_window, GLUI_Internal::Size{main_width, main_height});
        fputs(layout.c_str(), stdout);
        for (int k = 0; k < 3; ++k) {
            std::string advances;
            for (int c : reference)
                advances += (advances.empty() ? "" : ",") +
                            std::to_string(glutBitmapWidth(fonts[k].font, c));
            printf("reference font=%s x=%d top=%d height=%d advances=%s\n", fonts[k].name,
                   reference_x, reference_top(k), glutBitmapHeight(fonts[k].font),
                   advances.c_str());
        }
    }
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    main_window = glui_testing::open_demo_window(&argc, argv, "text demo", {50, 50, 640, 300});
    glutDisplayFunc(display);
    GLUI_Master.set_glutReshapeFunc(reshape);

    GLUI *panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    for (const LabelFont &f : fonts)
        panel->add_statictext(label)->set_font(f.font);
    GLUI_Panel *group = panel->add_panel("Gr\u00f6\u00dfe");
    GLUI_Listbox *list = panel->add_listbox_to_panel(group, "Caf\u00e9", &colour);
    list->add_item(1, "cr\u00e8me br\u00fbl\u00e9e");
    list->add_item(2, "5 \u20ac");
    list->add_item(3, "na\u00efve \u00a9");
    list->add_item(4, "emoji \U0001F600");
    list->add_item(5, "a\xff" "b");
    panel->add_button_to_panel(group, "Zur\u00fcck \u20ac");
    panel->add_rollout("\u00dcber", false);
    panel->set_main_gfx_window(main_window);

    GLUI_Master.set_glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
