// contact_form: a GLUI form on char buffers, with int and float fields
// that have limits, and a status line the callbacks update.
//
//   ./contact_form
//
// Keys in the drawing window: 'p' prints the form, 'q' or Esc quits.
#include <GL/glui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Builds a form window whose edit fields are tied to global variables, and reports edits and
// button presses on stdout. GLUI stores an edited value in its variable and then calls field_cb,
// while Submit and Clear go to button_cb, which reads those variables or resets them. Values
// changed in code need sync_live to reach the controls. The status label is shared by both
// callbacks, so main creates it before entering the main loop.
#define NAME_ID    1
#define EMAIL_ID   2
#define AGE_ID     3
#define HEIGHT_ID  4
#define NOTE_ID    5
#define SUBMIT_ID  6
#define CLEAR_ID   7

int main_window;
GLUI *glui;
GLUI_StaticText *status;
GLUI_EditText *name_field, *age_field, *note_field;

char name[200] = "";
char email[200] = "nobody@example.org";
char note[200] = "";
int age = 30;
float height = 1.75f;
int submitted = 0;

void print_form(const char *why)
{
    printf("%s name=\"%s\" email=\"%s\" note=\"%s\" age=%d height=%.2f\n",
           why, name, email, note, age, height);
}

void field_cb(GLUI_Control *c)
{
    switch (c->get_id()) {
    case NAME_ID:
    case EMAIL_ID:
    case NOTE_ID:
        printf("edittext %d text -> \"%s\"\n", c->get_id(), c->get_text());
        break;
    case AGE_ID:
        // Prints the control's own value beside the bound variable, so both ends of the live link
        // show: typing 31 gives int -> 31 (age 31).
        printf("edittext %d int -> %d (age %d)\n", c->get_id(), c->get_int_val(), age);
        break;
    case HEIGHT_ID:
        printf("edittext %d float -> %.2f (height %.2f)\n", c->get_id(), c->get_float_val(), height);
        break;
    }
    char line[300];
    sprintf(line, "Edited field %d", c->get_id());
    status->set_text(line);
    printf("status \"%s\"\n", status->get_text());
}

void button_cb(GLUI_Control *c)
{
    if (c->get_id() == SUBMIT_ID) {
        // Counts presses, not accepted names: a first press with an empty name shows the prompt,
        // and a second one with Ann shows "Saved Ann (2)".
        submitted++;
        print_form("submit");
        // The name buffer holds 199 characters and a terminator, so 300 leaves room for the words
        // and the count around it.
        char line[300];
        if (strlen(name) == 0) sprintf(line, "Please enter a name");
        else sprintf(line, "Saved %s (%d)", name, submitted);
        status->set_text(line);
    } else if (c->get_id() == CLEAR_ID) {
        // A terminator in the first byte empties the string. The email is not reset here and keeps
        // its current text.
        name[0] = '\0';
        note[0] = '\0';
        age = 30;
        height = 1.75f;
        // Has to follow the assignments: it copies the variables into the controls, and the line
        // printed below reads the controls back.
        glui->sync_live();
        status->set_text("Cleared");
        printf("clear name field \"%s\" age field %d\n", name_field->get_text(), age_field->get_int_val());
    }
    printf("status \"%s\"\n", status->get_text());
}

void keyboard(unsigned char key, int, int)
{
    if (key == 'q' || key == 27) { printf("key quit\n"); exit(0); }
    if (key == 'p') print_form("form");
}

void display()
{
    glClearColor(0.9f, 0.9f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

int main(int argc, char **argv)
{
    // Line buffering makes each report appear at once even when stdout is a pipe or a file. It
    // must be set before anything is printed.
    setvbuf(stdout, NULL, _IOLBF, 0);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(300, 200);
    glutInitWindowPosition(560, 60);
    main_window = glutCreateWindow("contact_form");
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);

    glui = GLUI_Master.create_glui("Contact", 0, 60, 60);
    glui->add_statictext("Contact details");
    glui->add_separator();
    name_field = glui->add_edittext("Name:", GLUI_EDITTEXT_TEXT, name, NAME_ID, field_cb);
    name_field->set_w(220);
    GLUI_EditText *email_field = glui->add_edittext("Email:", GLUI_EDITTEXT_TEXT, email, EMAIL_ID, field_cb);
    email_field->set_w(220);

    GLUI_Panel *numbers = glui->add_panel("Numbers");
    age_field = glui->add_edittext_to_panel(numbers, "Age:", GLUI_EDITTEXT_INT, &age, AGE_ID, field_cb);
    age_field->set_int_limits(0, 130);
    GLUI_EditText *height_field = new GLUI_EditText(numbers, "Height (m):", GLUI_EDITTEXT_FLOAT, &height, HEIGHT_ID, field_cb);
    height_field->set_float_limits(0.5f, 2.5f);

    GLUI_Panel *extra = new GLUI_Panel(glui, "Notes");
    // No callback is passed, so an edit here is not announced; the text simply waits in the buffer
    // until print_form reads it.
    note_field = new GLUI_EditText(extra, "Text", note);  // read back on submit
    note_field->set_w(220);

    status = new GLUI_StaticText(glui, "Fill in the form");
    new GLUI_Button(glui, "Submit", SUBMIT_ID, button_cb);
    new GLUI_Button(glui, "Clear", CLEAR_ID, button_cb);
    // GLUI passes the control's id to the callback, so the 0 becomes the exit status.
    new GLUI_Button(glui, "Quit", 0, (GLUI_Update_CB)exit);
    glui->set_main_gfx_window(main_window);

    printf("contact_form ready status \"%s\"\n", status->get_text());
    glutMainLoop();
    return 0;
}
