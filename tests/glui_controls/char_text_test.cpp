// A text field on a char buffer, as classic programs give one: the library
// never writes past the buffer (an array is seen whole, a bare char * is
// taken to hold GLUI_EditText::assumed_buffer_size bytes), typing past its
// room is refused where the user sees it, what it writes always ends in a
// NUL, and a buffer the program writes shows in the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"

namespace {

using namespace glui_testing;

// A buffer with guard bytes after it: what the library writes past the
// buffer lands there, and what it reads past it would show them.
template <std::size_t N>
struct Guarded {
    char buf[N];
    char guard[16];
    Guarded(const char *initial)
    {
        std::memset(buf, 0, N);
        std::memcpy(buf, initial, std::min(N, std::strlen(initial)));
        std::memset(guard, 'G', sizeof guard);
    }
    bool guard_intact() const
    {
        for (char c : guard)
            if (c != 'G')
                return false;
        return true;
    }
};

class CharTextTest : public PanelTest {
public:
    void select(GLUI_EditText *field)
    {
        ui.set_focus(nullptr);
        ui.set_focus(field, true);
    }
};

// The ways a program binds a char array: each must see its whole size.
struct ArrayWay {
    const char *name;
    std::function<GLUI_EditText *(GLUI &, char (&)[8])> make;
};
const ArrayWay kArrayWays[] = {
    {"add_edittext", [](GLUI &ui, char (&b)[8]) { return ui.add_edittext("T", GLUI_EDITTEXT_TEXT, b, 1, Callbacks::record); }},
    {"add_edittext_to_panel", [](GLUI &ui, char (&b)[8]) { return ui.add_edittext_to_panel(ui.get_main_panel(), "T", GLUI_EDITTEXT_TEXT, b, 1, Callbacks::record); }},
    {"new, typed", [](GLUI &ui, char (&b)[8]) { return new GLUI_EditText(&ui, "T", b, 1, Callbacks::record); }},
    {"new, with the data type", [](GLUI &ui, char (&b)[8]) { return new GLUI_EditText(&ui, "T", GLUI_EDITTEXT_TEXT, b, 1, Callbacks::record); }},
};

TEST_F(CharTextTest, AnArrayIsSeenWholeAndTypingPastItIsRefusedVisibly)
{
    std::deque<Guarded<8>> buffers;  // each outlives its field
    for (const ArrayWay &way : kArrayWays) {
        SCOPED_TRACE(way.name);
        Guarded<8> &g = buffers.emplace_back("ab");
        GLUI_EditText *field = way.make(ui, g.buf);
        fit(kRoom);
        EXPECT_EQ(field->text_room(), 7u);
        EXPECT_STREQ(field->get_text(), "ab");
        select(field);
        type("1234567");
        EXPECT_FALSE(field->key_refused());
        key('8');
        EXPECT_TRUE(field->key_refused()) << "the eighth character has no room";
        EXPECT_STREQ(field->get_text(), "1234567");
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_FALSE(field->key_refused()) << "the refusal shows until the next key";
        EXPECT_STREQ(g.buf, "1234567");
        EXPECT_TRUE(g.guard_intact());
        EXPECT_EQ(host.callback_ids(), std::vector<int>{1});
        field->hide();  // out of the next round's way
    }
}

TEST_F(CharTextTest, ABarePointerIsTakenToHoldTheAssumedSize)
{
    constexpr std::size_t kSize = GLUI_EditText::assumed_buffer_size;
    Guarded<kSize> g("");
    char *bare = g.buf;
    for (GLUI_EditText *field :
         {ui.add_edittext("A", GLUI_EDITTEXT_TEXT, bare), new GLUI_EditText(&ui, "B", bare)}) {
        fit(kRoom);
        EXPECT_EQ(field->text_room(), kSize - 1);
        select(field);
        type(std::string(kSize + 20, 'w'));
        EXPECT_TRUE(field->key_refused());
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_EQ(std::string(g.buf), std::string(kSize - 1, 'w'));
        EXPECT_EQ(g.buf[kSize - 1], '\0');
        EXPECT_TRUE(g.guard_intact());
    }
}

TEST_F(CharTextTest, WhatTheLibraryWritesEndsInItsNul)
{
    Guarded<16> g("a long text here");  // fills 16 bytes: no NUL of its own
    GLUI_EditText *field = ui.add_edittext("T", GLUI_EDITTEXT_TEXT, g.buf, 1, Callbacks::record);
    fit(kRoom);
    // Read up to the room, not into the guard.
    EXPECT_STREQ(field->get_text(), "a long text her");
    select(field);
    type("xy");
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_STREQ(g.buf, "xy");
    field->set_text("from the program");  // 16 characters: more than the room
    EXPECT_STREQ(g.buf, "xy") << "too long: nothing changes";
    field->set_text("set");
    EXPECT_STREQ(g.buf, "set");
    EXPECT_STREQ(field->get_text(), "set");
    EXPECT_TRUE(g.guard_intact());
    EXPECT_EQ(callbacks(), 1) << "only the user's change calls back";
}

TEST_F(CharTextTest, ABufferTheProgramWritesIsFollowed)
{
    char text[200] = "start";
    GLUI_EditText *field = ui.add_edittext("T", GLUI_EDITTEXT_TEXT, text, 1, Callbacks::record);
    fit(kRoom);
    std::strcpy(text, "written");
    ui.sync_live();
    EXPECT_STREQ(field->get_text(), "written");
    std::strcpy(text, "tab\there");  // not printable: kept out
    ui.sync_live();
    EXPECT_STREQ(field->get_text(), "written");
    EXPECT_STREQ(text, "tab\there") << "following never writes the variable";
    // While the user edits, the typing stays; the buffer is followed after.
    select(field);
    type("typing");
    std::strcpy(text, "meanwhile");
    ui.sync_live();
    EXPECT_STREQ(field->get_text(), "typing");
    EXPECT_EQ(callbacks(), 0);
}

// The program that crashed: a key in a field on `char text[200]`, which
// the library read as a std::string.
TEST_F(CharTextTest, AKeyInAFieldOnACharArrayIsTyped)
{
    char text[200] = "Hello World!";
    char other[200] = "Hello World!";
    GLUI_EditText *by_add = ui.add_edittext("Text", GLUI_EDITTEXT_TEXT, text, 1, Callbacks::record);
    GLUI_EditText *by_new = new GLUI_EditText(&ui, "Other", other, 2, Callbacks::record);
    fit(kRoom);
    for (GLUI_EditText *field : {by_add, by_new}) {
        const GLUI_Internal::Rect f = field->field_rect();
        click_at(f.x + f.w - 2, center_y(f));  // the caret after the text
        type("?");
        key(GLUI_Internal::KEY_ENTER);
    }
    EXPECT_STREQ(text, "Hello World!?");
    EXPECT_STREQ(other, "Hello World!?");
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{1, 2}));
}

// A number data type with a char array, or a GLUI_String, says the
// program mixed them up: the field is a number field of its own and never
// reads or writes the variable.
TEST_F(CharTextTest, AVariableOfTheWrongKindIsLeftAlone)
{
    Guarded<8> g("abc");
    std::string s = "abc";
    GLUI_EditText *on_chars = ui.add_edittext("N", GLUI_EDITTEXT_INT, g.buf);
    GLUI_EditText *on_string = ui.add_edittext("F", GLUI_EDITTEXT_FLOAT, &s);
    fit(kRoom);
    for (GLUI_EditText *field : {on_chars, on_string}) {
        select(field);
        type("12");
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_EQ(field->get_int_val(), 12);
    }
    EXPECT_EQ(std::memcmp(g.buf, "abc\0\0\0\0\0", 8), 0);
    EXPECT_TRUE(g.guard_intact());
    EXPECT_EQ(s, "abc");
}

// GLUI_String binds through its own form, with the whole room.
TEST_F(CharTextTest, AGluiStringBindsThroughItsOwnForm)
{
    GLUI_String a = "one", b = "two", c = "three";
    GLUI_EditText *fields[] = {
        ui.add_edittext("A", a, 1, Callbacks::record),
        new GLUI_EditText(&ui, "B", b, 2, Callbacks::record),
        ui.add_edittext_to_panel(nullptr, "C", c, 3, Callbacks::record),
    };
    fit(kRoom);
    EXPECT_STREQ(fields[1]->get_text(), "two");
    for (GLUI_EditText *f : fields) {
        EXPECT_EQ(f->text_room(), GLUI_EditText::max_text);
        select(f);
        type("new");
        key(GLUI_Internal::KEY_ENTER);
    }
    EXPECT_EQ(a + b + c, "newnewnew");
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{1, 2, 3}));
}

// set_text and get_text on every control that shows text, through the
// base class as a control callback reaches them.
TEST_F(CharTextTest, SetTextAndGetTextOnEveryControlThatShowsText)
{
    char buf[16] = "";
    float number = 1.0f;
    GLUI_Panel *panel = ui.add_panel("Panel");
    struct Case {
        GLUI_Control *control;
        const char *set;
        const char *shown;  // what get_text gives then
    };
    const Case cases[] = {
        {ui.add_button("Button"), "Pressed", "Pressed"},
        {ui.add_checkbox("Check"), "Ticked", "Ticked"},
        {panel, "Named", "Named"},
        {ui.add_rollout("Rollout"), "Rolled", "Rolled"},
        {ui.add_statictext("Note"), "Noted", "Noted"},
        {ui.add_edittext("Field", GLUI_EDITTEXT_TEXT, buf), "Typed", "Typed"},
        {ui.add_spinner("Spin", GLUI_SPINNER_FLOAT, &number), "2.5", "2.5"},
    };
    for (const Case &c : cases) {
        c.control->set_text(c.set);
        EXPECT_STREQ(c.control->get_text(), c.shown) << c.set;
        EXPECT_EQ(c.control->glui, &ui) << c.set;
    }
    EXPECT_STREQ(buf, "Typed");
    EXPECT_EQ(number, 2.5f);
    EXPECT_STREQ(cases[4].control->get_name(), "Noted");
    EXPECT_STREQ(cases[6].control->get_name(), "Spin") << "a spinner's text is its number";
    cases[6].control->set_text("not a number");
    EXPECT_EQ(number, 2.5f);
    EXPECT_EQ(callbacks(), 0);
}

// The room is in bytes: é takes two of a char buffer's, and a paste is cut
// there on a character's boundary, shown refused.
TEST_F(CharTextTest, TheRoomIsInBytesAndNeverSplitsACharacter)
{
    Guarded<6> g("");  // room for 5 bytes
    GLUI_EditText *t = ui.add_edittext("T", GLUI_EDITTEXT_TEXT, g.buf, 1, Callbacks::record);
    ui.ensure_layout();
    select(t);
    for (int k : {233, 233}) key(k);  // é é: 4 bytes
    EXPECT_FALSE(t->key_refused());
    key(233);  // a third would need 6
    EXPECT_TRUE(t->key_refused());
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_STREQ(g.buf, "\xC3\xA9\xC3\xA9");
    host.other_owner(GLUI_Internal::Selection::clipboard, std::string(1 << 20, 'x'));
    select(t);
    key(22, GLUI_Internal::Modifiers{false, true, false});
    host.answer_paste();
    EXPECT_TRUE(t->key_refused());
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_STREQ(g.buf, "xxxxx");
    EXPECT_TRUE(g.guard_intact());
}

}  // namespace
