// Programs build panels two ways, with the GLUI's add_X calls and with
// `new GLUI_X(parent, ...)`, and give callbacks in two forms, one called
// with the control's id and one with the control. Every kind of control
// that calls back does so once per change, with the right argument, after
// its live variable holds the new value and with the main window current,
// whichever way it was made and whichever form its callback has; the two
// ways build the same tree.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "glui_testing/layout_print.h"
#include "glui_testing/panel_test.h"
#include "scroll_bar.h"

namespace {

using namespace glui_testing;

// The program's variables, and what a callback saw of them.
struct Vars {
    // A kind's change must leave a value other than the starting one here, since the test expects
    // the text before and after to differ. For example, ispin goes from 3 to 7 and fnum from 0.5
    // to -1.25.
    int check = 0;
    int radio = 0;
    int list = 1;
    float spin = 1.0f;
    int ispin = 3;
    char text[32] = "abc";
    int inum = 5;
    float fnum = 0.5f;
    float xy[2] = {0.0f, 0.0f};
    float z = 0.0f;
    float rot[16] = {};
    int bar = 0;
    float fbar = 0.0f;
    int item = 0;
    GLUI_String box_text = "ab";
    char command[32] = "";
};

// One call of a callback as the program's function saw it.
struct Seen {
    // -2 stays apart from the 17 that the table passes and from the -1 that the id form gets when
    // it is called with a null control.
    int id;                 // the id form's argument (or -2 for the control form)
    GLUI_Control *control;  // the control form's argument
    int current;            // the current window then
    // Taken inside the callback, so a store that came after the call would show as a difference
    // from the value read later.
    std::string vars;       // the kind's variable then
};

// What the callbacks record, for the test that runs now.
struct Recorder {
    // Static because the callbacks are plain functions and carry no state of their own. What one
    // test records would reach the next, so the fixture clears it.
    static inline std::vector<Seen> seen;
    // Set by the test body and refers to that body's locals, so it may be called only while the
    // body runs.
    static inline std::function<std::string()> vars;
    // Points at the running fixture's host and is not owned. It must be set before a callback
    // runs, because both forms read through it unchecked.
    static inline const FakeHost *host = nullptr;

    // Calls vars unconditionally, and an empty std::function would throw, so vars must be set
    // before anything can call back.
    static void by_id(int id) { seen.push_back({id, nullptr, host->current, vars()}); }
    static void by_control(GLUI_Control *c) { seen.push_back({-2, c, host->current, vars()}); }
};

std::string floats(const float *v, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::to_string(v[i]) + " ";
    return s;
}

// A kind of control: how a program makes it each way, how the user changes
// it, and its variable as text.
struct Kind {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char *name;
    // Returns the control that carries the id and the callback. Its parent holds it, so the caller
    // must not delete it.
    std::function<GLUI_Control *(GLUI &, Vars &, int id, GLUI_CB)> by_add;
    std::function<GLUI_Control *(GLUI_Panel *, Vars &, int id, GLUI_CB)> by_new;
    // Must amount to exactly one change, because the test accepts exactly one callback. It finds
    // its target by rectangle or focus, so the panel must be laid out first.
    std::function<void(PanelTest &, GLUI_Control *)> change;
    // Null for a kind with no variable to follow. The test then uses an empty text and skips the
    // check that the value changed.
    std::function<std::string(const Vars &)> vars;
};

// Replaces the field's whole text and commits it. The kinds that use this are expected to call
// back once, for the Enter and not for the characters before it.
void type_in(PanelTest &t, GLUI_Control *c, const char *text)
{
    t.ui.set_focus(c, true);  // by Tab: the text selected, typing replaces it
    t.type(text);
    t.key(GLUI_Internal::KEY_ENTER);
}

// Presses at the middle of the rectangle, moves once by (dx, dy) and releases where the motion
// ended. The release thus brings no new position, and the drag counts as a single change.
void drag(PanelTest &t, const GLUI_Internal::Rect &r, int dx, int dy)
{
    t.press(center_x(r), center_y(r));
    t.send(GLUI_Internal::Event::motion(center_x(r) + dx, center_y(r) + dy));
    t.release(center_x(r) + dx, center_y(r) + dy);
}

// The cast is unchecked, so this serves only the scroll bar rows of the table. The arrow's
// rectangle is read at the moment of the click, after the layout.
void click_forward_arrow(PanelTest &t, GLUI_Control *c)
{
    t.click_in(static_cast<GLUI_Scrollbar *>(c)->bar().forward_arrow());
}

// A folder with one file in it, for the file browser.
struct BrowsedFolder {
    // Stays empty when the folder could not be made, which is how the destructor knows that there
    // is nothing to remove.
    std::string path;
    BrowsedFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "glui-kinds-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the writable buffer of a local
        // string. The path is taken only once the folder exists.
        if (mkdtemp(tmpl.data()))
            path = tmpl;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a browser reads the folder.
        std::ofstream(path + "/file.txt") << "x";
    }
    ~BrowsedFolder()
    {
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
};
std::string browsed_folder()
{
    // Made at the first call, shared by the file browser's cases and removed when the program
    // exits. A run that skips those cases makes no folder.
    static const BrowsedFolder folder;
    return folder.path;
}

// GLUI_Parent accepts both the window and a panel, so one function serves both columns of the
// table.
GLUI_Control *browser_in(GLUI_Parent parent, int id, GLUI_CB cb)
{
    auto *fb = new GLUI_FileBrowser(parent, "Files", GLUI_PANEL_EMBOSSED, id, cb);
    // Reads the known folder in place of whatever the working directory holds, so that the row
    // clicked later is file.txt on every machine.
    fb->fbreaddir(browsed_folder().c_str());
    return fb;
}

// The scroll bar, the list, the file browser, the text box and the command
// line have no add_ call: the two
// ways are new with the window and new with its panel.
const Kind kKinds[] = {
    {"Checkbox",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) { return ui.add_checkbox("Check", &v.check, id, cb); },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_Checkbox(p, "Check", &v.check, id, cb); },
     [](PanelTest &t, GLUI_Control *c) { t.click(c); },
     [](const Vars &v) { return std::to_string(v.check); }},
    {"RadioGroup",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         // The id and the callback go to the group and not to its buttons, so the group is what is
         // returned and compared with the callback's argument.
         GLUI_RadioGroup *g = ui.add_radiogroup(&v.radio, id, cb);
         ui.add_radiobutton_to_group(g, "One");
         ui.add_radiobutton_to_group(g, "Two");
         return g;
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) {
         auto *g = new GLUI_RadioGroup(p, &v.radio, id, cb);
         // The pointer is dropped because the constructor adds the button to the group's children,
         // which hold it from then on.
         new GLUI_RadioButton(g, "One");
         new GLUI_RadioButton(g, "Two");
         return g;
     },
     [](PanelTest &t, GLUI_Control *c) {
         // Index 1 is "Two", which takes the variable from 0 to 1. A click on "One" would pick the
         // button already chosen and change nothing.
         t.click(static_cast<GLUI_RadioGroup *>(c)->children()[1].get());
     },
     [](const Vars &v) { return std::to_string(v.radio); }},
    {"Listbox",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         // The items' numbers are the values stored in the variable. It starts at 1, so "one" is
         // current and a single Down reaches "two", which stores 2.
         GLUI_Listbox *l = ui.add_listbox("List", &v.list, id, cb);
         l->add_item(1, "one");
         l->add_item(2, "two");
         return l;
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) {
         auto *l = new GLUI_Listbox(p, "List", &v.list, id, cb);
         l->add_item(1, "one");
         l->add_item(2, "two");
         return l;
     },
     [](PanelTest &t, GLUI_Control *c) {
         t.ui.set_focus(c);
         t.special(GLUT_KEY_DOWN);
     },
     [](const Vars &v) { return std::to_string(v.list); }},
    {"FloatSpinner",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         // Here a constant names the variable's type. The constructor in the other form is given
         // only the pointer and tells float from int by that.
         return ui.add_spinner("Spin", GLUI_SPINNER_FLOAT, &v.spin, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_Spinner(p, "Spin", &v.spin, id, cb); },
     [](PanelTest &t, GLUI_Control *c) { type_in(t, c, "2.5"); },
     [](const Vars &v) { return std::to_string(v.spin); }},
    {"IntSpinner",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         return ui.add_spinner("Count", GLUI_SPINNER_INT, &v.ispin, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_Spinner(p, "Count", &v.ispin, id, cb); },
     [](PanelTest &t, GLUI_Control *c) { type_in(t, c, "7"); },
     [](const Vars &v) { return std::to_string(v.ispin); }},
    {"TextField",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         return ui.add_edittext("Name", GLUI_EDITTEXT_TEXT, v.text, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_EditText(p, "Name", v.text, id, cb); },
     [](PanelTest &t, GLUI_Control *c) { type_in(t, c, "hello"); },
     [](const Vars &v) { return std::string(v.text); }},
    {"IntField",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         return ui.add_edittext("N", GLUI_EDITTEXT_INT, &v.inum, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_EditText(p, "N", &v.inum, id, cb); },
     [](PanelTest &t, GLUI_Control *c) { type_in(t, c, "42"); },
     [](const Vars &v) { return std::to_string(v.inum); }},
    {"FloatField",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         return ui.add_edittext("F", GLUI_EDITTEXT_FLOAT, &v.fnum, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_EditText(p, "F", &v.fnum, id, cb); },
     [](PanelTest &t, GLUI_Control *c) { type_in(t, c, "-1.25"); },
     [](const Vars &v) { return std::to_string(v.fnum); }},
    {"Button",
     [](GLUI &ui, Vars &, int id, GLUI_CB cb) { return ui.add_button("Go", id, cb); },
     [](GLUI_Panel *p, Vars &, int id, GLUI_CB cb) { return new GLUI_Button(p, "Go", id, cb); },
     [](PanelTest &t, GLUI_Control *c) { t.click(c); },
     nullptr},
    {"TranslationXY",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         // The array supplies both floats, x and y, and the drag of (6, -4) moves along both axes
         // in its one motion.
         return ui.add_translation("XY", GLUI_TRANSLATION_XY, v.xy, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) {
         return new GLUI_Translation(p, "XY", GLUI_TRANSLATION_XY, v.xy, id, cb);
     },
     [](PanelTest &t, GLUI_Control *c) { drag(t, static_cast<GLUI_Translation *>(c)->pad_rect(), 6, -4); },
     [](const Vars &v) { return floats(v.xy, 2); }},
    {"TranslationZ",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         // One float is enough for Z, so its address is passed, and the drag is purely vertical: 0
         // across and -5 down.
         return ui.add_translation("Z", GLUI_TRANSLATION_Z, &v.z, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) {
         return new GLUI_Translation(p, "Z", GLUI_TRANSLATION_Z, &v.z, id, cb);
     },
     [](PanelTest &t, GLUI_Control *c) { drag(t, static_cast<GLUI_Translation *>(c)->pad_rect(), 0, -5); },
     [](const Vars &v) { return std::to_string(v.z); }},
    {"Rotation",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) { return ui.add_rotation("Ball", v.rot, id, cb); },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_Rotation(p, "Ball", v.rot, id, cb); },
     [](PanelTest &t, GLUI_Control *c) { drag(t, static_cast<GLUI_Rotation *>(c)->ball_rect(), 8, 3); },
     [](const Vars &v) { return floats(v.rot, 16); }},
    {"Scrollbar",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         // Given the window itself, the constructor puts the control in the main panel, which the
         // test checks through get_parent.
         return new GLUI_Scrollbar(&ui, "S", GLUI_SCROLL_HORIZONTAL, &v.bar, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) {
         return new GLUI_Scrollbar(p, "S", GLUI_SCROLL_HORIZONTAL, &v.bar, id, cb);
     },
     click_forward_arrow, [](const Vars &v) { return std::to_string(v.bar); }},
    {"FloatScrollbar",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         // Differs from the row before in both respects, a float variable and a vertical bar,
         // while one click on the forward arrow still has to change the value.
         return new GLUI_Scrollbar(&ui, "F", GLUI_SCROLL_VERTICAL, &v.fbar, id, cb);
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) {
         return new GLUI_Scrollbar(p, "F", GLUI_SCROLL_VERTICAL, &v.fbar, id, cb);
     },
     click_forward_arrow, [](const Vars &v) { return std::to_string(v.fbar); }},
    {"List",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) {
         // The variable starts at 0, the number of the first item, so the click on row 1 stores 1
         // and is a real change.
         auto *l = new GLUI_List(&ui, &v.item, true, id, cb);
         l->add_item(0, "zero");
         l->add_item(1, "one");
         return l;
     },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) {
         auto *l = new GLUI_List(p, &v.item, true, id, cb);
         l->add_item(0, "zero");
         l->add_item(1, "one");
         return l;
     },
     [](PanelTest &t, GLUI_Control *c) { t.click_in(static_cast<GLUI_List *>(c)->row_rect(1)); },
     [](const Vars &v) { return std::to_string(v.item); }},
    // The command line empties its variable after the callback (which its
    // own tests check saw the line), so the table follows no variable.
    {"TextBox",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) { return new GLUI_TextBox(&ui, v.box_text, true, id, cb); },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_TextBox(p, v.box_text, false, id, cb); },
     [](PanelTest &t, GLUI_Control *c) {
         // The single character is the change here, so no Enter follows as it does in type_in,
         // which would add a second key.
         t.ui.set_focus(c);
         t.key('x');
     },
     [](const Vars &v) { return v.box_text; }},
    {"CommandLine",
     [](GLUI &ui, Vars &v, int id, GLUI_CB cb) { return new GLUI_CommandLine(&ui, "Cmd", v.command, id, cb); },
     [](GLUI_Panel *p, Vars &v, int id, GLUI_CB cb) { return new GLUI_CommandLine(p, "Cmd", v.command, id, cb); },
     [](PanelTest &t, GLUI_Control *c) { type_in(t, c, "go"); },
     nullptr},
    {"FileBrowser",
     [](GLUI &ui, Vars &, int id, GLUI_CB cb) { return browser_in(&ui, id, cb); },
     [](GLUI_Panel *p, Vars &, int id, GLUI_CB cb) { return browser_in(p, id, cb); },
     [](PanelTest &t, GLUI_Control *c) {
         // The clicks go to the list inside the browser, but the callback and its argument are
         // expected from the browser itself.
         GLUI_List *list = static_cast<GLUI_FileBrowser *>(c)->list;
         t.click_in(list->row_rect(1));  // "..", then the file
         // Moves the fake clock a little between the clicks, so that they count as a double click
         // on the file. The pair must bring one callback, not two.
         t.host.clock += 0.1;
         t.click_in(list->row_rect(1));
     },
     nullptr},
};

enum class Made { ByAdd, ByNew };
enum class Form { ById, ByControl };

class CallbackFormTest : public PanelTest,
                         public ::testing::WithParamInterface<std::tuple<Kind, Made, Form>> {
public:
    // The base class has already built host when this body runs, so its address can be stored.
    // Calls left by an earlier test are dropped.
    CallbackFormTest()
    {
        Recorder::seen.clear();
        Recorder::host = &host;
    }
    // The lambda in vars refers to locals of the test body, which are gone by now, so it must not
    // outlive the test.
    ~CallbackFormTest() override
    {
        Recorder::seen.clear();
        Recorder::vars = nullptr;
    }
};

// Makes one control, changes it once as a user would, and compares what the callback recorded with
// the state before and after.
TEST_P(CallbackFormTest, CalledOnceWithItsArgumentAfterTheStoreWithTheMainWindowCurrent)
{
    const Kind &kind = std::get<0>(GetParam());
    const Made made = std::get<1>(GetParam());
    const Form form = std::get<2>(GetParam());
    constexpr int kId = 17;
    // The control works on the address of one of these members, so v has to live as long as events
    // are sent.
    Vars v;
    // Set before the control is made, so that a callback finds it ready. A kind without a variable
    // gives an empty text, and the comparisons below then hold trivially.
    Recorder::vars = [&] { return kind.vars ? kind.vars(v) : std::string(); };
    // Both branches are converted by hand because the two functions have different types, and the
    // conditional operator needs a common one.
    const GLUI_CB cb = form == Form::ById ? GLUI_CB(Recorder::by_id) : GLUI_CB(Recorder::by_control);
    // Something before it, so that the control is not the panel's first.
    ui.add_statictext("Before");
    GLUI_Control *c = made == Made::ByAdd ? kind.by_add(ui, v, kId, cb)
                                          : kind.by_new(ui.get_main_panel(), v, kId, cb);
    ASSERT_NE(c, nullptr);
    // Fatal like the check above, since the change that follows casts and uses the control. Both
    // ways must end in the main panel.
    ASSERT_EQ(c->get_parent(), ui.get_main_panel());
    EXPECT_EQ(ui.get_main_panel()->children().back().get(), c);
    // Gives the controls their rectangles. The clicks and drags aim at these, so this must come
    // before the change.
    fit(kRoom);
    // Read after the control is made and laid out, so anything that construction writes to the
    // variable is not mistaken for the user's change.
    const std::string before = Recorder::vars();

    kind.change(*this, c);

    // Zero calls and repeated calls both stop the test here, which also makes the access to
    // seen[0] valid.
    ASSERT_EQ(Recorder::seen.size(), 1u);
    const Seen &s = Recorder::seen[0];
    if (form == Form::ById) {
        EXPECT_EQ(s.id, kId);
    } else {
        EXPECT_EQ(s.id, -2);
        EXPECT_EQ(s.control, c);
    }
    // The window noted during the call is compared. Reading the host now would only tell what is
    // current after the event.
    EXPECT_EQ(s.current, kMainWindow);
    // The variable held the new value when the callback ran.
    EXPECT_EQ(s.vars, Recorder::vars());
    if (kind.vars) {
        // Without this, the equality above would also pass for a control that called back and
        // stored nothing.
        EXPECT_NE(s.vars, before) << "the change reached the variable";
    }
}

// Joins the three parameters with underscores, for example "Checkbox_Add_ById", as test names may
// hold only letters, digits and underscores.
std::string case_name(const ::testing::TestParamInfo<CallbackFormTest::ParamType> &param)
{
    const Kind &kind = std::get<0>(param.param);
    const Made made = std::get<1>(param.param);
    const Form form = std::get<2>(param.param);
    return std::string(kind.name) + (made == Made::ByAdd ? "_Add" : "_New") +
           (form == Form::ById ? "_ById" : "_ByControl");
}

// Every kind meets both ways and both forms: 18 kinds times 2 times 2 is 72 tests. A new row in
// the table gets its four without further code.
INSTANTIATE_TEST_SUITE_P(EveryKind, CallbackFormTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds),
                                            ::testing::Values(Made::ByAdd, Made::ByNew),
                                            ::testing::Values(Form::ById, Form::ByControl)),
                         case_name);

// What a program does with the callback type itself.
int g_last_id = 0;
GLUI_Control *g_last_control = nullptr;
void remember_id(int id)
{
    g_last_id = id;
}
void remember_control(GLUI_Control *c)
{
    g_last_control = c;
}

TEST(CallbackType, EmptyTestsFalseAndEachFormCallsWithItsArgument)
{
    // Declared before ui because ui works through it, and locals are destroyed in reverse order,
    // so ui goes first.
    FakeHost host;
    FixedMetrics metrics;
    GLUI ui(host, metrics, kPanelWindow);
    GLUI_Button *b = ui.add_button("B", 23);

    // Empty in every way a program writes it; calling an empty one does nothing.
    for (const GLUI_CB &empty : {GLUI_CB(), GLUI_CB(nullptr), GLUI_CB(NULL), GLUI_CB(0)}) {
        // That the list above compiles is part of the check: a null constant would fit either
        // function pointer form, so the type has to settle the choice itself.
        EXPECT_FALSE(empty);
        empty(b);
    }
    // One function is given by its bare name and the next with an ampersand. Both must convert
    // without a cast, and the parameter's type selects the form.
    const GLUI_CB by_id = remember_id;
    const GLUI_CB by_control = &remember_control;
    ASSERT_TRUE(by_id);
    ASSERT_TRUE(by_control);
    // The caller passes the control in either form. Here the callback takes the id from it, so the
    // function receives 23.
    if (by_id)
        by_id(b);
    EXPECT_EQ(g_last_id, 23);
    // With no control to take an id from, the id form is still called and receives -1. It does not
    // count as an empty callback.
    by_id(nullptr);
    EXPECT_EQ(g_last_id, -1);
    if (by_control)
        by_control(b);
    EXPECT_EQ(g_last_control, b);
    // A captureless lambda takes the form of its parameter.
    static int lambda_id = 0;
    // lambda_id is static so that the lambda can use it without a capture. One with a capture
    // would not convert to a function pointer.
    const GLUI_CB lambda = [](int id) { lambda_id = id; };
    lambda(b);
    EXPECT_EQ(lambda_id, 23);
    // The Quit button's classic callback compiles: exit through the id form.
    const GLUI_CB quit = (GLUI_Update_CB)exit;
    // Only tested for being set, since calling it would end the test program. The button made next
    // is not clicked for the same reason.
    EXPECT_TRUE(quit);
    GLUI_Button *q = ui.add_button("Quit", 0, (GLUI_Update_CB)exit);
    EXPECT_NE(q, nullptr);
}

// --- The tree either way ----------------------------------------------------

// One panel of every kind, built either way; the two printouts (every
// control's kind, label, rectangle and parts) must be the same.
struct Built {
    FakeHost host;
    FixedMetrics metrics;
    // Built from the two members above, so they must stay declared before it: members are
    // initialized in the order of their declaration.
    GLUI ui{host, metrics, kPanelWindow};
    Vars v;
    // Prints rectangles too, so the window should have been given its size first.
    std::string text() { return controls_text(&ui); }
};

// The three builders must stay in step: a control added to one belongs at the same place in the
// others, with the same label and variable, or the printouts differ.
void build_by_add(Built &b)
{
    GLUI &ui = b.ui;
    Vars &v = b.v;
    GLUI_Panel *props = ui.add_panel("Props");
    ui.add_checkbox_to_panel(props, "Check", &v.check);
    ui.add_separator_to_panel(props);
    GLUI_Listbox *l = ui.add_listbox_to_panel(props, "List", &v.list);
    l->add_item(1, "one");
    GLUI_Rollout *roll = ui.add_rollout("Roll", false);
    GLUI_RadioGroup *g = ui.add_radiogroup_to_panel(roll, &v.radio);
    ui.add_radiobutton_to_group(g, "A");
    ui.add_radiobutton_to_group(g, "B");
    ui.add_statictext_to_panel(roll, "Note");
    // Ends the main panel's first column, so the spinners, fields, button and last panel that
    // follow stand in the second.
    ui.add_column(false);
    ui.add_spinner("Spin", GLUI_SPINNER_FLOAT, &v.spin);
    ui.add_spinner("Int", GLUI_SPINNER_INT, &v.ispin);
    ui.add_edittext("Name", GLUI_EDITTEXT_TEXT, v.text);
    ui.add_edittext("N", GLUI_EDITTEXT_INT, &v.inum);
    ui.add_button("Go");
    GLUI_Panel *moves = ui.add_panel("", GLUI_PANEL_NONE);
    ui.add_translation_to_panel(moves, "XY", GLUI_TRANSLATION_XY, v.xy);
    ui.add_column_to_panel(moves, true);
    ui.add_rotation_to_panel(moves, "Ball", v.rot);
}

// The parent comes first in each constructor, and the order of the calls alone decides the order
// in the tree, as each new control joins at the end.
void build_by_new(Built &b)
{
    GLUI *ui = &b.ui;
    Vars &v = b.v;
    auto *props = new GLUI_Panel(ui, "Props");
    new GLUI_Checkbox(props, "Check", &v.check);
    new GLUI_Separator(props);
    auto *l = new GLUI_Listbox(props, "List", &v.list);
    l->add_item(1, "one");
    auto *roll = new GLUI_Rollout(ui, "Roll", false);
    auto *g = new GLUI_RadioGroup(roll, &v.radio);
    new GLUI_RadioButton(g, "A");
    new GLUI_RadioButton(g, "B");
    new GLUI_StaticText(roll, "Note");
    new GLUI_Column(ui, false);
    // No type constant is given: the pointers to a float and an int select the spinner's type, and
    // the result must match the one made with constants.
    new GLUI_Spinner(ui, "Spin", &v.spin);
    new GLUI_Spinner(ui, "Int", &v.ispin);
    new GLUI_EditText(ui, "Name", v.text);
    new GLUI_EditText(ui, "N", &v.inum);
    new GLUI_Button(ui, "Go");
    auto *moves = new GLUI_Panel(ui, "", GLUI_PANEL_NONE);
    new GLUI_Translation(moves, "XY", GLUI_TRANSLATION_XY, v.xy);
    new GLUI_Column(moves, true);
    new GLUI_Rotation(moves, "Ball", v.rot);
}

// Half of each, interleaved: the first half by add, the rest by new.
void build_mixed(Built &b)
{
    // Parents made one way get children made the other: the checkbox made with new goes into a
    // panel from add_panel, and the group from an add call into a rollout made with new.
    GLUI &ui = b.ui;
    Vars &v = b.v;
    GLUI_Panel *props = ui.add_panel("Props");
    new GLUI_Checkbox(props, "Check", &v.check);
    ui.add_separator_to_panel(props);
    auto *l = new GLUI_Listbox(props, "List", &v.list);
    l->add_item(1, "one");
    auto *roll = new GLUI_Rollout(&ui, "Roll", false);
    GLUI_RadioGroup *g = ui.add_radiogroup_to_panel(roll, &v.radio);
    // The group's two buttons are made in different ways, so their numbering must run on across
    // both.
    new GLUI_RadioButton(g, "A");
    ui.add_radiobutton_to_group(g, "B");
    ui.add_statictext_to_panel(roll, "Note");
    new GLUI_Column(&ui, false);
    ui.add_spinner("Spin", GLUI_SPINNER_FLOAT, &v.spin);
    // This constructor takes the type constant as the add call does, so the mixed tree covers this
    // spelling as well.
    new GLUI_Spinner(&ui, "Int", GLUI_SPINNER_INT, &v.ispin);
    new GLUI_EditText(&ui, "Name", GLUI_EDITTEXT_TEXT, v.text);
    ui.add_edittext("N", GLUI_EDITTEXT_INT, &v.inum);
    new GLUI_Button(&ui, "Go");
    auto *moves = new GLUI_Panel(&ui, "", GLUI_PANEL_NONE);
    ui.add_translation_to_panel(moves, "XY", GLUI_TRANSLATION_XY, v.xy);
    new GLUI_Column(moves, true);
    ui.add_rotation_to_panel(moves, "Ball", v.rot);
}

TEST(BuildingStyles, AddAndNewBuildTheSameTree)
{
    // Each tree has its own host, window and variables, so all three start from the same values
    // and none can affect another.
    Built by_add, by_new, mixed;
    build_by_add(by_add);
    build_by_new(by_new);
    build_mixed(mixed);
    for (Built *b : {&by_add, &by_new, &mixed}) {
        // Each window is sized to its own content, so a difference in layout appears in the
        // rectangles that are printed.
        const GLUI_Internal::Size s = b->ui.content_size();
        b->ui.set_size(s.w, s.h);
    }
    const std::string expected = by_add.text();
    // Three printouts that all stopped early would still be equal. The rotation is the last
    // control made, so finding it shows that the text reaches the end.
    ASSERT_NE(expected.find("kind=rotation"), std::string::npos) << expected;
    EXPECT_EQ(by_new.text(), expected);
    EXPECT_EQ(mixed.text(), expected);
    EXPECT_EQ(by_new.ui.content_size().w, by_add.ui.content_size().w);
    EXPECT_EQ(by_new.ui.content_size().h, by_add.ui.content_size().h);
}

TEST(BuildingStyles, AControlMadeWithNewJoinsItsParentAtTheEndAndIsLaidOutAgain)
{
    FakeHost host;
    FixedMetrics metrics;
    GLUI ui(host, metrics, kPanelWindow);
    GLUI_Panel *panel = ui.add_panel("P");
    GLUI_Button *first = ui.add_button_to_panel(panel, "First");
    const GLUI_Internal::Size before = ui.content_size();
    // The calls above have already counted, so the counter is reset to see only what the next
    // constructor causes.
    host.layout_changes = 0;
    auto *second = new GLUI_Button(panel, "Second", 4);
    EXPECT_GT(host.layout_changes, 0);
    ASSERT_EQ(panel->children().size(), 2u);
    EXPECT_EQ(panel->children()[0].get(), first);
    EXPECT_EQ(panel->children()[1].get(), second);
    EXPECT_EQ(second->get_parent(), panel);
    EXPECT_EQ(second->get_glui(), &ui);
    // The second button goes below the first, so the content grows in height once the panel is
    // laid out again.
    EXPECT_GT(ui.content_size().h, before.h);
    // A radio button made with new is the group's next, numbered in order.
    GLUI_RadioGroup *g = ui.add_radiogroup();
    // Buttons from both ways take their numbers from one sequence, 0, 1 and 2, so their order of
    // creation is what counts.
    auto *a = new GLUI_RadioButton(g, "A");
    GLUI_RadioButton *b = ui.add_radiobutton_to_group(g, "B");
    auto *c = new GLUI_RadioButton(g, "C");
    EXPECT_EQ(a->index(), 0);
    EXPECT_EQ(b->index(), 1);
    EXPECT_EQ(c->index(), 2);
    EXPECT_EQ(g->count(), 3);
    // No parent is a programming error the constructor reports, having
    // made nothing.
    EXPECT_THROW(new GLUI_Button(static_cast<GLUI_Panel *>(nullptr), "None"), std::invalid_argument);
    // A bare nullptr is enough here, while the button above needs a cast to say which kind of
    // parent is null.
    EXPECT_THROW(new GLUI_RadioButton(nullptr, "None"), std::invalid_argument);
    // The two are the panel "P" and the radio group. The other controls sit inside them, so a
    // failed constructor that had still added something would raise the count.
    EXPECT_EQ(ui.get_main_panel()->children().size(), 2u);
}

}  // namespace
