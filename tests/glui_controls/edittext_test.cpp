// The text field: typed text and numbers, committed by Enter, Tab or a
// click elsewhere, refused visibly when they do not fit, calling back only
// on a real change and only after the live variable holds it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"

namespace {

using namespace glui_testing;

class EditTextTest : public PanelTest {
public:
    EditTextTest()
    {
        text = ui.add_edittext("Name", GLUI_EDITTEXT_TEXT, &text_var, 1, Callbacks::record);
        count = ui.add_edittext("Count", GLUI_EDITTEXT_INT, &count_var, 2, Callbacks::record);
        count->set_int_limits(0, 100);
        size = ui.add_edittext("Size", GLUI_EDITTEXT_FLOAT, &size_var, 3, Callbacks::record);
        other = ui.add_checkbox("Other", &other_var);
        fit(kRoom);
        // What each callback sees in the variables.
        Callbacks::probe = [this](int id) {
            seen.push_back(id == 1   ? text_var
                           : id == 2 ? std::to_string(count_var)
                                     : std::to_string(size_var));
        };
    }
    // Focus by Tab-like focusing: the whole text selected, so typing replaces it.
    void select(GLUI_EditText *field)
    {
        ui.set_focus(nullptr);
        ui.set_focus(field, true);
        host.calls.clear();
        seen.clear();
    }

    std::string text_var = "abc";
    int count_var = 5;
    float size_var = 1.5f;
    int other_var = 0;
    GLUI_EditText *text, *count, *size;
    GLUI_Checkbox *other;
    std::vector<std::string> seen;
};

struct CommitWay {
    const char *name;
    std::function<void(EditTextTest &)> commit;
};
const CommitWay kCommitWays[] = {
    {"Enter", [](EditTextTest &t) { t.key(GLUI_Internal::KEY_ENTER); }},
    {"Tab", [](EditTextTest &t) { t.key(GLUI_Internal::KEY_TAB); }},
    {"click on another control", [](EditTextTest &t) { t.click_in(t.other->get_rect()); }},
    {"click on an empty spot", [](EditTextTest &t) { t.click_empty_spot(); }},
};

TEST_F(EditTextTest, TypedValuesAreStoredThenCalledBackByEveryWayOfCommitting)
{
    struct Case {
        GLUI_EditText *EditTextTest::*field;
        const char *typed;
        std::string stored;  // as the callback sees the variable
        const char *shown;
    };
    const Case cases[] = {
        {&EditTextTest::text, "hello there", "hello there", "hello there"},
        {&EditTextTest::text, " ~!@# ", " ~!@# ", " ~!@# "},
        {&EditTextTest::count, "42", "42", "42"},
        {&EditTextTest::count, "500", "100", "100"},  // clamped to the limit
        {&EditTextTest::count, "-3", "0", "0"},
        {&EditTextTest::count, "7.6", "8", "8"},  // an int field keeps whole numbers
        {&EditTextTest::size, "2.25", std::to_string(2.25f), "2.25"},
        {&EditTextTest::size, "1e-1", std::to_string(0.1f), "0.1"},
    };
    for (const CommitWay &way : kCommitWays) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": \"" + c.typed + "\"");
            text_var = "abc";
            count_var = 5;
            size_var = 1.5f;
            ui.sync_live();
            GLUI_EditText *field = this->*c.field;
            select(field);
            type(c.typed);
            way.commit(*this);
            EXPECT_EQ(host.callback_ids(), std::vector<int>{field->get_id()});
            EXPECT_EQ(seen, std::vector<std::string>{c.stored});
            EXPECT_STREQ(field->get_text(), c.shown);
        }
    }
}

TEST_F(EditTextTest, JunkInANumberFieldIsRefusedAndTheFieldShowsTheValueAgain)
{
    const char *const junk[] = {"", "abc", "1.2.3", "nan", "inf", "1e39", "0x10", "--1"};
    for (GLUI_EditText *field : {count, size}) {
        for (const char *t : junk) {
            SCOPED_TRACE(std::string(field->get_name()) + ": \"" + t + "\"");
            select(field);
            const std::string before = field->get_text();
            key(GLUI_Internal::KEY_BACKSPACE);
            type(t);
            key(GLUI_Internal::KEY_ENTER);
            EXPECT_EQ(callbacks(), 0);
            EXPECT_EQ(field->get_text(), before);
        }
    }
    EXPECT_EQ(count_var, 5);
    EXPECT_EQ(size_var, 1.5f);
}

TEST_F(EditTextTest, NoCallbackWithoutARealChange)
{
    // Focused and committed without an edit; the same text typed again; a
    // number written differently ("5.0" for 5); an edit abandoned.
    select(text);
    key(GLUI_Internal::KEY_ENTER);
    select(text);
    type("abc");
    key(GLUI_Internal::KEY_ENTER);
    select(count);
    type("5.0");
    key(GLUI_Internal::KEY_TAB);
    select(size);
    type("9");
    key(GLUI_Internal::KEY_ESCAPE);
    EXPECT_STREQ(size->get_text(), "1.5");
    ui.set_focus(nullptr);
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(text_var, "abc");
    EXPECT_EQ(count_var, 5);
    EXPECT_EQ(size_var, 1.5f);
}

// A text field takes up to its room; a key past it is refused where the
// user sees it, and the text stays as it was.
TEST_F(EditTextTest, TextPastTheRoomIsRefusedVisibly)
{
    select(text);
    const std::string full(GLUI_EditText::max_text, 'w');
    type(full);
    EXPECT_FALSE(text->key_refused());
    EXPECT_EQ(text->get_text(), full);
    key('x');
    EXPECT_TRUE(text->key_refused());
    EXPECT_EQ(text->get_text(), full);
    key(GLUI_Internal::KEY_BACKSPACE);  // the refusal shows until the next key
    EXPECT_FALSE(text->key_refused());
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(text_var, full.substr(1));
    // The program cannot put more in either.
    text->set_text((full + "y").c_str());
    EXPECT_EQ(text_var, full.substr(1));
}

TEST_F(EditTextTest, OnlyPrintableCharactersGoIn)
{
    select(text);
    // Control characters are not the field's; a Latin-1 letter (é arrives
    // as its byte, 233) goes in as UTF-8; a C1 control byte (128..159) is
    // refused visibly and changes nothing.
    for (int k : {1, 7, 31})
        EXPECT_FALSE(send(GLUI_Internal::Event::key_press(k))) << k;
    for (int k : {128, 159}) {
        EXPECT_TRUE(send(GLUI_Internal::Event::key_press(k))) << k;
        EXPECT_TRUE(text->key_refused()) << k;
    }
    for (int k : {200, 233, 255}) {
        EXPECT_TRUE(send(GLUI_Internal::Event::key_press(k))) << k;
        EXPECT_FALSE(text->key_refused()) << k;
    }
    type("ok");
    EXPECT_FALSE(text->key_refused());
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(text_var, "\xC3\x88\xC3\xA9\xC3\xBFok");  // È é ÿ, two bytes each
}

TEST_F(EditTextTest, ValuesSetByTheProgramAreStoredWithoutACallback)
{
    text->set_text("set");
    count->set_int_val(1000);
    size->set_float_val(-2.5f);
    text->set_text("bad\n");  // not printable: nothing
    EXPECT_EQ(text_var, "set");
    EXPECT_EQ(count_var, 100);
    EXPECT_EQ(size_var, -2.5f);
    EXPECT_STREQ(text->get_text(), "set");
    EXPECT_STREQ(count->get_text(), "100");
    EXPECT_STREQ(size->get_text(), "-2.5");
    EXPECT_EQ(callbacks(), 0);
}

// A number field's set_text takes the text as a number, as the spinner's
// does: within the field's limits (clamped or wrapped) and, for an int
// field, whole, as set_float_val; text that is not entirely a finite number
// changes nothing, not even an edit in progress. A number taken ends the
// edit, dropping the typing. Never a callback.
TEST_F(EditTextTest, SetTextOnANumberFieldTakesANumber)
{
    struct Case {
        const char *field;  // "count": int, limits 0 to 100; "size": float, wrapping 0 to 360
        bool mid_edit;      // "7" typed after the value first
        const char *text;
        const char *shown;
        float value;  // the live variable after the call
        bool still_editing;
    };
    const Case cases[] = {
        {"count", false, "42", "42", 42, false},
        {"count", false, " 42 ", "42", 42, false},
        {"count", false, "7.6", "8", 8, false},
        {"count", false, "250", "100", 100, false},
        {"count", false, "-3", "0", 0, false},
        {"count", false, "junk", "5", 5, false},
        {"count", false, "42abc", "5", 5, false},
        {"count", false, "", "5", 5, false},
        {"count", false, nullptr, "5", 5, false},
        {"size", false, "2.25", "2.25", 2.25f, false},
        {"size", false, "1e2", "100.0", 100, false},
        {"size", false, "370.5", "10.5", 10.5f, false},
        {"size", false, "-90", "270.0", 270, false},
        {"size", false, "inf", "1.5", 1.5f, false},
        {"size", false, "nan", "1.5", 1.5f, false},
        {"size", false, "1e40", "1.5", 1.5f, false},
        {"count", true, "42", "42", 42, false},
        {"count", true, "250", "100", 100, false},
        {"count", true, "junk", "57", 5, true},
        {"size", true, "3.5", "3.5", 3.5f, false},
        {"size", true, "x3.5", "1.57", 1.5f, true},
    };
    size->set_float_limits(0, 360, GLUI_LIMIT_WRAP);
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.field << (c.mid_edit ? " mid-edit " : " idle ")
                                          << (c.text ? c.text : "(null)"));
        const bool is_count = std::string(c.field) == "count";
        GLUI_EditText *field = is_count ? count : size;
        count_var = 5;
        size_var = 1.5f;
        ui.set_focus(nullptr);
        ui.sync_live();
        if (c.mid_edit) {
            ui.set_focus(field);
            special(GLUT_KEY_END);
            type("7");
            ASSERT_TRUE(field->editing());
        }
        host.calls.clear();
        field->set_text(c.text);
        EXPECT_STREQ(field->get_text(), c.shown);
        EXPECT_EQ(is_count ? static_cast<float>(count_var) : size_var, c.value);
        EXPECT_EQ(field->editing(), c.still_editing);
        EXPECT_EQ(callbacks(), 0);
        // A number taken leaves no typing for the next commit to store.
        if (c.mid_edit && !c.still_editing) {
            key(GLUI_Internal::KEY_ENTER);
            EXPECT_EQ(callbacks(), 0);
            EXPECT_EQ(is_count ? static_cast<float>(count_var) : size_var, c.value);
        }
    }
}

TEST_F(EditTextTest, AClickPutsTheCaretWhereItLands)
{
    const GLUI_Internal::Rect f = text->field_rect();
    click_at(f.x + 3 + 1 * metrics.char_w(), center_y(f));  // between "a" and "bc"
    ASSERT_EQ(ui.focus(), text);
    type("X");
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(text_var, "aXbc");
}

// A data type the library does not know says nothing of what the variable
// is: the field is a text field of its own and never reads or writes it as
// a std::string (here it is not one; read as one it claims a huge length).
TEST_F(EditTextTest, AnUnknownDataTypeLeavesTheVariableAlone)
{
    long long raw[4] = {0x1000, 0x7fffffffffffffffLL, 0, 0};
    const long long before[4] = {raw[0], raw[1], raw[2], raw[3]};
    GLUI_EditText *odd = nullptr;
    ASSERT_NO_THROW(odd = ui.add_edittext("Odd", 99, raw, 4, Callbacks::record));
    fit(kRoom);
    EXPECT_EQ(odd->get_data_type(), GLUI_EDITTEXT_TEXT);
    EXPECT_STREQ(odd->get_text(), "");
    select(odd);
    type("typed");
    key(GLUI_Internal::KEY_ENTER);
    ui.sync_live();
    EXPECT_STREQ(odd->get_text(), "typed");
    EXPECT_EQ(host.callback_ids(), std::vector<int>{4});
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(raw[i], before[i]) << i;
}

}  // namespace

// --- The program's calls during an edit --------------------------------------
//
// No call of the program calls back, whatever it does to an edit in
// progress. What each does to the typing:
//
//   call (mid-edit)                                  the edit    the typing
//   disable() or hide() of the field, or of a        ends        stored in the live variable
//   container round it; close() of a rollout round               as a commit would, silently
//   it; hide() of the whole window
//   set_text(), set_int_val(), set_float_val()       ends        dropped: the program's value shows
//   a write to the live variable (then sync_live)    goes on     kept; the user's commit stores it
namespace {

class MidEditTest : public PanelTest {
public:
    MidEditTest()
    {
        group = ui.add_panel("Group");
        text = ui.add_edittext_to_panel(group, "Name", GLUI_EDITTEXT_TEXT, &text_var, 1,
                                        Callbacks::record);
        spin = ui.add_spinner_to_panel(group, "Scale", GLUI_SPINNER_FLOAT, &spin_var, 2,
                                       Callbacks::record);
        roll = ui.add_rollout("More", true);
        count = ui.add_edittext_to_panel(roll, "Count", GLUI_EDITTEXT_INT, &count_var, 3,
                                         Callbacks::record);
        fit(kRoom);
    }
    // A click in the field, the caret at the end of its text, and `typed`.
    void type_into(GLUI_Control *c, const std::string &typed)
    {
        ui.set_focus(nullptr);
        ui.set_focus(c);
        special(GLUT_KEY_END);
        type(typed);
        host.calls.clear();
    }

    std::string text_var = "abc";
    float spin_var = 1.0f;
    int count_var = 5;
    GLUI_Panel *group;
    GLUI_Rollout *roll;
    GLUI_EditText *text, *count;
    GLUI_Spinner *spin;
};

TEST_F(MidEditTest, NoCallOfTheProgramCallsBackAndEachEndsTheTypingAsDocumented)
{
    enum class Field { Text, Spin, Count };
    struct Case {
        const char *call;
        Field field;
        std::function<void(MidEditTest &)> make;
        bool still_editing;
        const char *shown;  // and, for the text field, its variable
        float spin_after;
        int count_after;
    };
    const Case cases[] = {
        {"disable the field", Field::Text, [](MidEditTest &t) { t.text->disable(); }, false,
         "abcxy", 1.0f, 5},
        {"hide the field", Field::Text, [](MidEditTest &t) { t.text->hide(); }, false, "abcxy",
         1.0f, 5},
        {"disable the group", Field::Text, [](MidEditTest &t) { t.group->disable(); }, false,
         "abcxy", 1.0f, 5},
        {"hide the group", Field::Spin, [](MidEditTest &t) { t.group->hide(); }, false, "1.07",
         1.07f, 5},
        {"hide the window", Field::Spin, [](MidEditTest &t) { t.ui.hide(); }, false, "1.07",
         1.07f, 5},
        {"close the rollout", Field::Count, [](MidEditTest &t) { t.roll->close(); }, false,
         "57", 1.0f, 57},
        {"set_text", Field::Text, [](MidEditTest &t) { t.text->set_text("set"); }, false, "set",
         1.0f, 5},
        {"spinner set_float_val", Field::Spin, [](MidEditTest &t) { t.spin->set_float_val(2.5f); },
         false, "2.5", 2.5f, 5},
        {"spinner set_int_val", Field::Spin, [](MidEditTest &t) { t.spin->set_int_val(3); },
         false, "3.0", 3.0f, 5},
        {"field set_int_val", Field::Count, [](MidEditTest &t) { t.count->set_int_val(9); },
         false, "9", 1.0f, 9},
        {"write the text variable", Field::Text,
         [](MidEditTest &t) {
             t.text_var = "written";
             t.ui.sync_live();
         },
         true, "abcxy", 1.0f, 5},
        {"write the spinner's variable", Field::Spin,
         [](MidEditTest &t) {
             t.spin_var = 4.0f;
             t.ui.sync_live();
         },
         true, "1.07", 4.0f, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        text_var = "abc";
        spin_var = 1.0f;
        count_var = 5;
        ui.sync_live();
        GLUI_Control *field = c.field == Field::Text   ? static_cast<GLUI_Control *>(text)
                              : c.field == Field::Spin ? static_cast<GLUI_Control *>(spin)
                                                       : static_cast<GLUI_Control *>(count);
        auto editing = [&] {
            return c.field == Field::Text   ? text->editing()
                   : c.field == Field::Spin ? spin->editing()
                                            : count->editing();
        };
        auto shown = [&] {
            return c.field == Field::Text   ? text->get_text()
                   : c.field == Field::Spin ? spin->get_text()
                                            : count->get_text();
        };
        type_into(field, c.field == Field::Text ? "xy" : "7");
        ASSERT_TRUE(editing());
        c.make(*this);
        // Straight after the call, before any layout or event.
        EXPECT_EQ(callbacks(), 0);
        EXPECT_EQ(editing(), c.still_editing);
        EXPECT_STREQ(shown(), c.shown);
        if (c.field == Field::Text && !c.still_editing) {
            EXPECT_EQ(text_var, c.shown);
        }
        EXPECT_EQ(spin_var, c.spin_after);
        EXPECT_EQ(count_var, c.count_after);
        // Nothing is left to call back later: the next commit of the user
        // (if the field can still take one) stores only what is typed then.
        group->enable();
        group->show();
        text->enable();
        text->show();
        roll->open();
        ui.show();
        ui.ensure_layout();
        host.calls.clear();
        if (c.still_editing) {
            key(GLUI_Internal::KEY_ENTER);
            EXPECT_EQ(callbacks(), 1);
            EXPECT_EQ(host.callback_ids(), std::vector<int>{field->get_id()});
        } else {
            ui.set_focus(field);
            key(GLUI_Internal::KEY_ENTER);
            ui.set_focus(nullptr);
            EXPECT_EQ(callbacks(), 0);
        }
    }
}

// --- The selections ---------------------------------------------------------

TEST_F(EditTextTest, AMiddleClickPastesPrimaryWhereThePointerIsAndFocusesTheField)
{
    ui.set_focus(other);
    host.other_owner(GLUI_Internal::Selection::primary, "XY");
    host.calls.clear();
    const GLUI_Internal::Rect f = text->field_rect();
    // Between "a" and "bc".
    send(GLUI_Internal::Event::press(f.x + 3 + metrics.char_w(), center_y(f),
                                     GLUT_MIDDLE_BUTTON));
    EXPECT_EQ(ui.focus(), text);
    EXPECT_EQ(ui.capture(), nullptr);  // a paste holds nothing
    host.answer_paste();
    EXPECT_STREQ(text->get_text(), "aXYbc");
    EXPECT_EQ(text_var, "abc");  // not stored until committed
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(text_var, "aXYbc");
    EXPECT_EQ(seen, std::vector<std::string>{"aXYbc"});
}

TEST_F(EditTextTest, ASelectionMeetsTheProgramsWrites)
{
    const GLUI_Internal::Modifiers shift{true, false, false};
    // A Shift selection, then the program writes the variable: the field
    // shows the new text, all selected, and typing replaces it.
    select(text);
    special(GLUT_KEY_END);
    send(GLUI_Internal::Event::special(GLUT_KEY_LEFT, shift));
    EXPECT_EQ(host.selections[1], "c");
    text_var = "new";
    ui.sync_live();
    EXPECT_STREQ(text->get_text(), "new");
    type("x");
    EXPECT_STREQ(text->get_text(), "x");
    // set_text ends the edit and its selection.
    send(GLUI_Internal::Event::special(GLUT_KEY_LEFT, shift));
    text->set_text("set");
    EXPECT_FALSE(text->editing());
    type("y");
    EXPECT_STREQ(text->get_text(), "sety");
    // A paste on its way when the program writes is dropped.
    host.other_owner(GLUI_Internal::Selection::clipboard, "late");
    key(22, GLUI_Internal::Modifiers{false, true, false});
    text->set_text("again");
    host.answer_paste();
    EXPECT_STREQ(text->get_text(), "again");
}

TEST_F(EditTextTest, PastedTextBeyondAsciiIsStoredAsUtf8AndANumberFieldRefusesIt)
{
    host.other_owner(GLUI_Internal::Selection::clipboard, "d\xC3\xA9j\xC3\xA0");
    select(text);
    key(22, GLUI_Internal::Modifiers{false, true, false});
    host.answer_paste();
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(text_var, "d\xC3\xA9j\xC3\xA0");
    select(size);
    key(22, GLUI_Internal::Modifiers{false, true, false});
    host.answer_paste();
    EXPECT_TRUE(size->key_refused());
    EXPECT_STREQ(size->get_text(), "1.5");
    // The program's text beyond ASCII shows too.
    text_var = "\xC3\xA9t\xC3\xA9";
    ui.sync_live();
    EXPECT_STREQ(text->get_text(), "\xC3\xA9t\xC3\xA9");
}

}  // namespace
