// Int controls over the whole int range: an int text field and an int
// spinner keep every int their variable can hold exactly, whichever way it
// arrives (typed, pasted, set by the program, written to the variable,
// stepped), and clamp what lies beyond the range to INT_MIN / INT_MAX.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"

namespace {

using namespace glui_testing;

constexpr int kFieldId = 1, kSpinId = 2;

class IntRangeTest : public PanelTest {
public:
    IntRangeTest()
    {
        field = ui.add_edittext("Field", GLUI_EDITTEXT_INT, &field_var, kFieldId,
                                Callbacks::record);
        spin = ui.add_spinner("Spin", GLUI_SPINNER_INT, &spin_var, kSpinId, Callbacks::record);
        fit(kRoom);
        Callbacks::probe = [this](int id) { seen.push_back(id == kFieldId ? field_var : spin_var); };
    }

    // Both controls, as the tables go over them.
    struct Control {
        const char *name;
        GLUI_Control *control;
        int *var;
        int id;
    };
    std::vector<Control> controls()
    {
        return {{"text field", field, &field_var, kFieldId}, {"spinner", spin, &spin_var, kSpinId}};
    }

    // set_int_limits of the control (GLUI_LIMIT_NONE: none).
    void limit(const Control &c, int low, int high, int type = GLUI_LIMIT_CLAMP)
    {
        if (c.id == kFieldId)
            field->set_int_limits(low, high, type);
        else
            spin->set_int_limits(low, high, type);
    }
    // The program sets `v`; what follows is counted afresh.
    void start(const Control &c, int v)
    {
        c.control->set_int_val(v);
        ui.set_focus(nullptr);
        host.calls.clear();
        seen.clear();
    }
    // Focused with the whole text selected, so typing replaces it.
    void select(const Control &c)
    {
        ui.set_focus(nullptr);
        ui.set_focus(c.control, true);
        host.calls.clear();
        seen.clear();
    }
    // The control and its variable hold `v`, and the field shows it.
    void expect_value(const Control &c, int v)
    {
        EXPECT_EQ(*c.var, v);
        EXPECT_EQ(c.control->get_int_val(), v);
        EXPECT_EQ(c.control->get_text(), std::to_string(v));
    }

    int field_var = 5;
    int spin_var = 5;
    GLUI_EditText *field = nullptr;
    GLUI_Spinner *spin = nullptr;
    std::vector<int> seen;  // the variable at each callback
};

// Typed text, committed by Enter, with and without limits: every int is
// kept, numbers past the range or the limits are the nearer end.
TEST_F(IntRangeTest, TypedIntsAreKeptExactlyAndClampedToTheRangeOrTheLimits)
{
    struct Case {
        const char *typed;
        bool limited;  // set_int_limits(0, 2000000000)
        int stored;
    };
    const Case cases[] = {
        {"16777216", false, 16777216},
        {"16777217", false, 16777217},
        {"123456789", false, 123456789},
        {"-16777217", false, -16777217},
        {"2147483646", false, 2147483646},
        {"2147483647", false, INT_MAX},
        {"2147483648", false, INT_MAX},
        {"99999999999999", false, INT_MAX},
        {"1e30", false, INT_MAX},
        {"-2147483647", false, -2147483647},
        {"-2147483648", false, INT_MIN},
        {"-2147483649", false, INT_MIN},
        {"-99999999999999", false, INT_MIN},
        {"16777217.4", false, 16777217},
        {"1999999999", true, 1999999999},
        {"2000000000", true, 2000000000},
        {"2000000001", true, 2000000000},
        {"99999999999999", true, 2000000000},
        {"-1", true, 0},
    };
    for (const Control &c : controls()) {
        for (const Case &k : cases) {
            SCOPED_TRACE(std::string(c.name) + ": \"" + k.typed + "\"" +
                         (k.limited ? " within 0 .. 2000000000" : ""));
            if (k.limited)
                limit(c, 0, 2000000000);
            else
                limit(c, 0, 0, GLUI_LIMIT_NONE);
            start(c, 5);
            select(c);
            type(k.typed);
            key(GLUI_Internal::KEY_ENTER);
            expect_value(c, k.stored);
            EXPECT_EQ(host.callback_ids(), std::vector<int>{c.id});
            EXPECT_EQ(seen, std::vector<int>{k.stored});
        }
    }
}

// Pasted text is typed text: the clipboard's int goes in whole.
TEST_F(IntRangeTest, PastedIntsAreKeptExactly)
{
    for (const Control &c : controls()) {
        for (const char *pasted : {"123456789", "2147483647", "-2147483648"}) {
            SCOPED_TRACE(std::string(c.name) + ": \"" + pasted + "\"");
            start(c, 5);
            host.other_owner(GLUI_Internal::Selection::clipboard, pasted);
            select(c);
            key(22, GLUI_Internal::Modifiers{false, true, false});
            host.answer_paste();
            key(GLUI_Internal::KEY_ENTER);
            expect_value(c, std::stoi(pasted));
        }
    }
}

// The program's ints, by set_int_val and by writing the variable, and
// large limits: all exact, without a callback.
TEST_F(IntRangeTest, TheProgramsIntsAndLimitsAreKeptExactly)
{
    const int values[] = {16777217, 123456789, -123456789, 2147483646, INT_MAX, INT_MIN};
    for (const Control &c : controls()) {
        for (int v : values) {
            SCOPED_TRACE(::testing::Message() << c.name << ": " << v);
            start(c, 5);
            c.control->set_int_val(v);
            expect_value(c, v);
            *c.var = v - (v > 0 ? 1 : -1);
            ui.sync_live();
            expect_value(c, v - (v > 0 ? 1 : -1));
            EXPECT_EQ(callbacks(), 0);
        }
        // Limits between floats: the number stops at the limit itself.
        SCOPED_TRACE(c.name);
        limit(c, -16777217, 2000000001);
        c.control->set_int_val(INT_MAX);
        expect_value(c, 2000000001);
        *c.var = INT_MIN;
        ui.sync_live();
        EXPECT_EQ(*c.var, INT_MIN) << "the variable keeps what the program wrote";
        EXPECT_EQ(c.control->get_int_val(), -16777217);
        EXPECT_STREQ(c.control->get_text(), "-16777217");
        EXPECT_EQ(callbacks(), 0);
    }
}

// The arrows and the wheel step one int at a time across 2^24 and stop at
// the ends of the range and at large limits.
TEST_F(IntRangeTest, ArrowsAndTheWheelStepExactlyUpToTheEndsOfTheRange)
{
    const GLUI_Internal::Modifiers none, shift{true, false, false};
    struct Case {
        bool limited;  // set_int_limits(0, 2000000000)
        int from;
        bool up;
        GLUI_Internal::Modifiers mods;
        int to;
    };
    const Case cases[] = {
        {false, 16777215, true, none, 16777216},
        {false, 16777216, true, none, 16777217},
        {false, 16777217, true, none, 16777218},
        {false, 16777218, false, none, 16777217},
        {false, -16777216, false, none, -16777217},
        {false, 2147483646, true, none, INT_MAX},
        {false, INT_MAX, true, none, INT_MAX},
        {false, INT_MAX, false, none, 2147483646},
        {false, 2147483640, true, shift, INT_MAX},
        {false, INT_MIN + 1, false, none, INT_MIN},
        {false, INT_MIN, false, shift, INT_MIN},
        {false, INT_MIN, true, none, INT_MIN + 1},
        {true, 1999999999, true, none, 2000000000},
        {true, 2000000000, true, none, 2000000000},
        {true, 1999999995, true, shift, 2000000000},
    };
    const Control c = controls()[1];
    for (bool by_wheel : {false, true}) {
        for (const Case &k : cases) {
            SCOPED_TRACE(::testing::Message()
                         << k.from << (k.up ? " up" : " down") << (k.mods.shift ? ", Shift" : "")
                         << (k.limited ? " within 0 .. 2000000000" : "")
                         << (by_wheel ? ", the wheel" : ", the arrow"));
            if (k.limited)
                spin->set_int_limits(0, 2000000000);
            else
                spin->set_int_limits(0, 0, GLUI_LIMIT_NONE);
            start(c, k.from);
            if (by_wheel) {
                const GLUI_Internal::Rect r = spin->field_rect();
                const int button = k.up ? 3 : 4;
                send(GLUI_Internal::Event::press(center_x(r), center_y(r), button, k.mods));
                send(GLUI_Internal::Event::release(center_x(r), center_y(r), button));
            } else {
                click_in(k.up ? spin->up_rect() : spin->down_rect(), k.mods);
            }
            expect_value(c, k.to);
            EXPECT_EQ(seen, k.to == k.from ? std::vector<int>{} : std::vector<int>{k.to});
        }
    }
}

}  // namespace

namespace {

// Limits that are not whole (set_float_limits on an int control) stop at
// the whole numbers within them: at such a limit a step changes nothing
// and calls nothing back, and typing past it stores the whole number.
TEST_F(IntRangeTest, FloatLimitsOfAnIntControlStopAtTheWholeNumbersWithinThem)
{
    struct Case {
        float low, high;
        int from;
        bool up;
        int to;
    };
    const Case cases[] = {
        {-8.0625f, 4.5f, -8, false, -8},
        {-8.0625f, 4.5f, 4, true, 4},
        {-8.0625f, 4.5f, -7, false, -8},
        {0.5f, 9.7f, 9, true, 9},
        {0.5f, 9.7f, 1, false, 1},
        {9.2f, 9.7f, 9, true, 9},  // no whole number inside: the nearest to both
    };
    const Control c = controls()[1];
    for (const Case &k : cases) {
        SCOPED_TRACE(::testing::Message() << k.from << (k.up ? " up" : " down") << " within "
                                          << k.low << " .. " << k.high);
        spin->set_float_limits(k.low, k.high);
        start(c, k.from);
        click_in(k.up ? spin->up_rect() : spin->down_rect());
        expect_value(c, k.to);
        EXPECT_EQ(seen, k.to == k.from ? std::vector<int>{} : std::vector<int>{k.to});
    }
    for (const Control &f : controls()) {
        SCOPED_TRACE(f.name);
        if (f.id == kFieldId)
            field->set_float_limits(0.5f, 9.7f);
        else
            spin->set_float_limits(0.5f, 9.7f);
        start(f, 5);
        select(f);
        type("12\r");
        expect_value(f, 9);
    }
}

}  // namespace
