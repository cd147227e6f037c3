// The program the controls storm drives: every one of the panel library's
// text, scroll, list, browser and tree controls, with a spinner and an edit
// text beside them, in a subwindow and a control window.
//
// Main window "controls storm" (700 x 560), its left subwindow:
//   Notes    a text box with a scroll bar on a GLUI_String     id 1
//   Command: a command line on a char buffer                  id 2
//   Amount   int scroll bar, horizontal, 0 .. 100             id 3
//   Level    float scroll bar, vertical, -1 .. 1              id 4
//   Dial     int scroll bar, horizontal, 0 .. 10, wrapping    id 5
//   Count    int spinner, -20 .. 20                           id 6
//   Name     edit text on a char buffer of 32 bytes           id 7
// Control window "controls storm tools":
//   a list of 300 items (int variable)                        id 8
//   Files    a file browser of the folder given as argument   id 9
//   Scene    a tree panel: Objects (Shown, Depth 0 .. 10, and
//            inside it Details with Label), Actions (Expand
//            all, Collapse all, Refill list)                  ids 10 .. 15
//
// Each callback prints one line, its control's id and value:
//   textbox id=1 lines=N bytes=B
//   command id=2 text="T"     name id=7 text="T"    label id=12 text="T"
//   amount id=3 value=V       level id=4 value=F    dial id=5 value=V
//   count id=6 value=V        depth id=11 value=F   shown id=10 value=V
//   item id=8 value=ID current=INDEX
//   file id=9 path="P"
//   expand id=13    collapse id=14    refill id=15 items=N
// (text as printable ASCII, other bytes as \xHH, " and \ escaped). Every
// second or so the program itself changes something and says so:
//   program set_text lines=N | program refill items=N |
//   program add items=N | program delete items=N | program amount value=V
// and when the browser has left the folder it was given, it goes back:
//   program back to the folder
// First it prints "tools window=ID", the control window's GLUT id, and
// whenever a panel window's layout changes, the layout printout
// (glui_testing/layout_print.h), where the control window is a
// "subwindow" of that id (its controls in its own pixels).
// The key z over the drawing area prints "marker" (the storm's end marker);
// every other key there is ignored.
//
// It checks its own rules at each callback and twice a second: the live
// variables within their limits and equal to their controls', the text
// box's text valid UTF-8 and the box's own, the fields' texts valid UTF-8
// on one line, the list's current item one that exists and the variable
// its id, get_file() empty or a name inside the folder it was chosen in.
// A rule broken prints "broken: WHAT", which no storm line matches.
#include <GL/glui.h>

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>

#include "glui_testing/layout_print.h"
#include "utf8.h"

namespace {

int main_window = 0;
GLUI *panel = nullptr;
GLUI *tools = nullptr;
GLUI_TextBox *notes_box = nullptr;
GLUI_CommandLine *command_line = nullptr;
GLUI_Scrollbar *amount_bar = nullptr, *level_bar = nullptr, *dial_bar = nullptr;
GLUI_Spinner *count_spinner = nullptr, *depth_spinner = nullptr;
GLUI_EditText *name_field = nullptr, *label_field = nullptr;
GLUI_List *items = nullptr;
GLUI_FileBrowser *browser = nullptr;
GLUI_TreePanel *scene = nullptr;

GLUI_String notes;
char command[80] = "";
char name[32] = "storm";
char label[24] = "";
int amount = 50, dial = 0, count = 0, item = 0, shown = 1;
float level = 0.0f, depth = 1.0f;
std::string folder;          // the browser's own folder, absolute
std::string file_folder;     // the folder shown when the last file was chosen
int next_item_id = 0;

enum {
    NOTES_ID = 1, COMMAND_ID, AMOUNT_ID, LEVEL_ID, DIAL_ID, COUNT_ID, NAME_ID, ITEM_ID,
    FILE_ID, SHOWN_ID, DEPTH_ID, LABEL_ID, EXPAND_ID, COLLAPSE_ID, REFILL_ID
};

std::string escaped(const std::string &s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out;
}

void broken(const std::string &what)
{
    printf("broken: %s\n", escaped(what).c_str());
}

void check_line_text(const char *what, const std::string &text, std::size_t room)
{
    if (!GLUI_Internal::utf8_valid(text))
        broken(std::string(what) + " is not valid UTF-8: " + text);
    if (text.find('\n') != std::string::npos || text.find('\r') != std::string::npos)
        broken(std::string(what) + " holds a line break");
    if (room && text.size() >= room)
        broken(std::string(what) + " passed its buffer");
}

int lines_of(const std::string &s)
{
    int n = 1;
    for (char c : s)
        n += c == '\n';
    return n;
}

// Every rule the program can see for itself.
void check_rules()
{
    if (!GLUI_Internal::utf8_valid(notes))
        broken("the notes are not valid UTF-8");
    if (notes != notes_box->get_text())
        broken("the notes' variable and the box differ");
    if (notes_box->get_num_lines() != lines_of(notes))
        broken("the box counts " + std::to_string(notes_box->get_num_lines()) + " lines, not " +
               std::to_string(lines_of(notes)));
    check_line_text("the command", command, sizeof command);
    check_line_text("the command line", command_line->get_text(), 0);
    check_line_text("the name", name, sizeof name);
    check_line_text("the label", label, sizeof label);
    struct IntRule {
        const char *what;
        int value, low, high, control;
    } const ints[] = {
        {"amount", amount, 0, 100, amount_bar->get_int_val()},
        {"dial", dial, 0, 10, dial_bar->get_int_val()},
        {"count", count, -20, 20, count_spinner->get_int_val()},
        {"shown", shown, 0, 1, shown},
    };
    for (const IntRule &r : ints) {
        if (r.value < r.low || r.value > r.high)
            broken(std::string(r.what) + " is " + std::to_string(r.value) + ", out of its limits");
        if (r.value != r.control)
            broken(std::string(r.what) + "'s variable " + std::to_string(r.value) +
                   " differs from its control's " + std::to_string(r.control));
    }
    struct FloatRule {
        const char *what;
        float value, low, high, control;
    } const floats[] = {
        {"level", level, -1.0f, 1.0f, level_bar->get_float_val()},
        {"depth", depth, 0.0f, 10.0f, depth_spinner->get_float_val()},
    };
    for (const FloatRule &r : floats) {
        if (!(r.value >= r.low && r.value <= r.high))
            broken(std::string(r.what) + " is " + std::to_string(r.value) + ", out of its limits");
        if (r.value != r.control)
            broken(std::string(r.what) + "'s variable differs from its control's");
    }
    const int current = items->get_current_item();
    if (items->item_count() == 0) {
        if (current != -1)
            broken("an empty list has current item " + std::to_string(current));
    } else if (current == -1) {
        // No item current: the variable names none of the items (a
        // refill gives new ids), as the list leaves it until a choice.
        if (items->get_int_val() != item)
            broken("the list's variable differs from its value");
    } else if (current < 0 || current >= items->item_count()) {
        broken("the list's current item " + std::to_string(current) + " is not one of its " +
               std::to_string(items->item_count()));
    } else if (items->items()[static_cast<std::size_t>(current)].id != item ||
               items->get_int_val() != item) {
        broken("the list's variable " + std::to_string(item) + " is not its current item's id " +
               std::to_string(items->items()[static_cast<std::size_t>(current)].id));
    }
    const std::string file = browser->get_file();
    if (!file.empty()) {
        const std::string in = file_folder == "/" ? "/" : file_folder + "/";
        if (file.compare(0, in.size(), in) != 0 || file.size() == in.size() ||
            file.find('/', in.size()) != std::string::npos)
            broken("the file chosen " + file + " is not a name inside " + file_folder);
    }
}

void changed(GLUI_Control *c)
{
    switch (c->get_id()) {
    case NOTES_ID:
        printf("textbox id=1 lines=%d bytes=%zu\n", notes_box->get_num_lines(), notes.size());
        break;
    case COMMAND_ID: printf("command id=2 text=\"%s\"\n", escaped(command_line->get_text()).c_str()); break;
    case AMOUNT_ID: printf("amount id=3 value=%d\n", amount); break;
    case LEVEL_ID: printf("level id=4 value=%.6f\n", level); break;
    case DIAL_ID: printf("dial id=5 value=%d\n", dial); break;
    case COUNT_ID: printf("count id=6 value=%d\n", count); break;
    case NAME_ID: printf("name id=7 text=\"%s\"\n", escaped(name).c_str()); break;
    case ITEM_ID: printf("item id=8 value=%d current=%d\n", item, items->get_current_item()); break;
    case FILE_ID:
        file_folder = browser->current_dir;
        printf("file id=9 path=\"%s\"\n", escaped(browser->get_file()).c_str());
        break;
    case SHOWN_ID: printf("shown id=10 value=%d\n", shown); break;
    case DEPTH_ID: printf("depth id=11 value=%.6f\n", depth); break;
    case LABEL_ID: printf("label id=12 text=\"%s\"\n", escaped(label).c_str()); break;
    case EXPAND_ID:
        scene->expand_all();
        printf("expand id=13\n");
        break;
    case COLLAPSE_ID:
        scene->collapse_all();
        printf("collapse id=14\n");
        break;
    case REFILL_ID:
        items->delete_all();
        for (int i = 0; i < 300; ++i)
            items->add_item(next_item_id++, ("Entry " + std::to_string(i)).c_str());
        printf("refill id=15 items=%d\n", items->item_count());
        break;
    default: printf("broken: a callback for id %d\n", c->get_id()); break;
    }
    check_rules();
}

// The program's own changes, one every 1.2 seconds in turn.
void program_change(int step)
{
    switch (step % 5) {
    case 0: {
        // Line breaks of every kind, a tab, malformed bytes and a control
        // character: the box takes what it can.
        std::string text = "set by the program\r\nline\rtwo\tand \xC3\xA9 \xFF\xFE bad\x01\n";
        for (int i = 0; i < 30; ++i)
            text += "row " + std::to_string(i) + "\n";
        notes_box->set_text(text.c_str());
        printf("program set_text lines=%d\n", notes_box->get_num_lines());
        break;
    }
    case 1:
        items->delete_all();
        for (int i = 0; i < 300; ++i)
            items->add_item(next_item_id++, ("Row " + std::to_string(i)).c_str());
        printf("program refill items=%d\n", items->item_count());
        break;
    case 2:
        for (int i = 0; i < 5; ++i)
            items->add_item(next_item_id++, "Added \xC3\xBC\xE2\x82\xAC");
        printf("program add items=%d\n", items->item_count());
        break;
    case 3:
        if (items->item_count() > 0)
            items->delete_item(items->items()[static_cast<std::size_t>(items->item_count() / 2)].id);
        if (items->item_count() > 0)
            items->delete_item(items->current_text());
        printf("program delete items=%d\n", items->item_count());
        break;
    default:
        amount_bar->set_int_val(step * 7 % 131 - 15);  // sometimes past the limits
        printf("program amount value=%d\n", amount);
        break;
    }
    check_rules();
    glutTimerFunc(1200, program_change, step + 1);
}

void check_timer(int)
{
    check_rules();
    glutTimerFunc(500, check_timer, 0);
}

void keyboard(unsigned char key, int, int)
{
    if (key == 'z')
        printf("marker\n");
}

glui_testing::LayoutPrinter layout_printer;

void idle()
{
    if (glui_testing::demo_main_size().w > 0)
        layout_printer.print_if_changed(main_window, glui_testing::demo_main_size());
    // The browser keeps to its folder and those within it.
    const std::string dir = browser->current_dir;
    if (dir.compare(0, folder.size(), folder) != 0 ||
        (dir.size() > folder.size() && dir[folder.size()] != '/')) {
        browser->fbreaddir(folder.c_str());
        printf("program back to the folder\n");
    }
    usleep(2000);  // GLUT calls this in a loop; leave the machine to the tests
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    char *real = realpath(argv[1], nullptr);
    if (!real) {
        perror(argv[1]);
        return 2;
    }
    folder = real;
    free(real);
    file_folder = folder;
    for (int i = 0; i < 40; ++i)
        notes += "note " + std::to_string(i) + (i < 39 ? "\n" : "");

    main_window = glui_testing::open_demo_window(&argc, argv, "controls storm", {10, 30, 700, 560});
    glutDisplayFunc(glui_testing::demo_display);
    glutKeyboardFunc(keyboard);
    GLUI_Master.set_glutReshapeFunc(glui_testing::demo_reshape);

    panel = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_LEFT);
    notes_box = new GLUI_TextBox(panel, notes, true, NOTES_ID, changed);
    notes_box->set_name("Notes");
    notes_box->set_w(240);
    notes_box->set_h(150);
    command_line = new GLUI_CommandLine(panel, "Command:", command, COMMAND_ID, changed);
    command_line->set_w(240);
    amount_bar = new GLUI_Scrollbar(panel, "Amount", GLUI_SCROLL_HORIZONTAL, &amount, AMOUNT_ID, changed);
    amount_bar->set_int_limits(0, 100);
    amount_bar->set_w(200);
    dial_bar = new GLUI_Scrollbar(panel, "Dial", GLUI_SCROLL_HORIZONTAL, &dial, DIAL_ID, changed);
    dial_bar->set_int_limits(0, 10, GLUI_LIMIT_WRAP);
    dial_bar->set_w(160);
    count_spinner = panel->add_spinner("Count", GLUI_SPINNER_INT, &count, COUNT_ID, changed);
    count_spinner->set_int_limits(-20, 20);
    name_field = panel->add_edittext("Name", GLUI_EDITTEXT_TEXT, name, NAME_ID, changed);
    panel->add_column(false);
    level_bar = new GLUI_Scrollbar(panel, "Level", GLUI_SCROLL_VERTICAL, &level, LEVEL_ID, changed);
    level_bar->set_float_limits(-1.0f, 1.0f);
    level_bar->set_h(200);
    panel->set_main_gfx_window(main_window);

    tools = GLUI_Master.create_glui("controls storm tools", 0, 740, 30);
    items = new GLUI_List(tools, &item, true, ITEM_ID, changed);
    for (int i = 0; i < 300; ++i)
        items->add_item(next_item_id++, ("Item " + std::to_string(i)).c_str());
    items->set_w(180);
    items->set_h(180);
    browser = new GLUI_FileBrowser(tools, "Files", GLUI_PANEL_EMBOSSED, FILE_ID, changed);
    browser->set_w(200);
    browser->set_h(200);
    browser->fbreaddir(folder.c_str());
    tools->add_column(true);
    scene = new GLUI_TreePanel(tools, "Scene", true);
    scene->set_format(GLUI_TREEPANEL_ALTERNATE_COLOR | GLUI_TREEPANEL_DISPLAY_HIERARCHY |
                      GLUI_TREEPANEL_HIERARCHY_NUMERICDOT);
    GLUI_Tree *objects = scene->ab("Objects");
    tools->add_checkbox_to_panel(objects, "Shown", &shown, SHOWN_ID, changed);
    depth_spinner = tools->add_spinner_to_panel(objects, "Depth", GLUI_SPINNER_FLOAT, &depth,
                                                DEPTH_ID, changed);
    depth_spinner->set_float_limits(0.0f, 10.0f);
    GLUI_Tree *details = scene->ab("Details");
    label_field = tools->add_edittext_to_panel(details, "Label", GLUI_EDITTEXT_TEXT, label,
                                               LABEL_ID, changed);
    scene->fb();
    scene->fb();
    GLUI_Tree *actions = scene->ab("Actions");
    tools->add_button_to_panel(actions, "Expand all", EXPAND_ID, changed);
    tools->add_button_to_panel(actions, "Collapse all", COLLAPSE_ID, changed);
    tools->add_button_to_panel(actions, "Refill list", REFILL_ID, changed);
    scene->fb();
    scene->expand_all();
    tools->set_main_gfx_window(main_window);

    printf("tools window=%d\n", tools->get_glut_window_id());
    GLUI_Master.set_glutIdleFunc(idle);
    glutTimerFunc(1200, program_change, 0);
    glutTimerFunc(500, check_timer, 0);
    glutMainLoop();
    return 0;
}
