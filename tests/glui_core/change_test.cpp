// Live variables and callbacks: what a control shows when it is made, the
// order of store, redisplay and callback on a change, and the cases that
// call nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"

namespace {

using GLUI_Internal::Event;
using glui_testing::Call;
using glui_testing::Callbacks;
using glui_testing::kMainWindow;
using glui_testing::kPanelWindow;
using glui_testing::PanelTest;

// The calls of one change, as the viewer relies on them: the main window's
// redisplay, the main window made current, the callback (which already sees
// the new value). The main window is left current: GLUT makes the panel's
// window current again before the panel's next event.
std::vector<Call> change_calls(int id, int value)
{
    return {{Call::Redisplay, kMainWindow},
            {Call::SetCurrent, kMainWindow},
            {Call::Callback, id, value}};
}

class Changes : public PanelTest {
protected:
    Changes()
    {
        check = ui.add_checkbox("Check", &check_var, 1, Callbacks::record);
        group = ui.add_radiogroup(&radio_var, 2, Callbacks::record);
        for (const char *n : {"One", "Two", "Three"})
            radios.push_back(ui.add_radiobutton_to_group(group, n));
        button = ui.add_button("Button", 3, Callbacks::record);
        silent_check = ui.add_checkbox("Silent", &silent_var);
        silent_group = ui.add_radiogroup(&silent_radio_var);
        ui.add_radiobutton_to_group(silent_group, "A");
        silent_b = ui.add_radiobutton_to_group(silent_group, "B");
        fit();
    }

    // The calls made since the last clear, less the panel's own redraws
    // (which may come at any point).
    std::vector<Call> calls() const { return host.without({{Call::Redisplay, kPanelWindow}}); }

    int check_var = 1;
    int radio_var = 2;
    int silent_var = 0;
    int silent_radio_var = 0;
    GLUI_Checkbox *check;
    GLUI_RadioGroup *group;
    std::vector<GLUI_RadioButton *> radios;
    GLUI_Button *button;
    GLUI_Checkbox *silent_check;
    GLUI_RadioGroup *silent_group;
    GLUI_RadioButton *silent_b;
};

// --- The one path between a value and its live variable -----------------------

TEST(LiveValue, TableOfCalls)
{
    // Same type: made from the variable, set writes it, take does not.
    int var = 7;
    GLUI_Internal::LiveValue<int> v(&var);
    EXPECT_EQ(v.get(), 7);
    v.take(1);
    EXPECT_EQ(v.get(), 1);
    EXPECT_EQ(var, 7);
    EXPECT_EQ(v.variable(), 7);
    v.set(3);
    EXPECT_EQ(var, 3);
    EXPECT_EQ(v.get(), 3);

    // A float kept in an int: the nearest int, halves away from zero.
    struct Case {
        float value;
        int stored;
    };
    const Case cases[] = {{2.0f, 2}, {2.4f, 2}, {2.5f, 3}, {-2.5f, -3}, {-0.4f, 0}, {1e9f, 1000000000}};
    int whole = 5;
    GLUI_Internal::LiveValue<float> f(&whole);
    EXPECT_EQ(f.get(), 5.0f);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        f.set(c.value);
        EXPECT_EQ(whole, c.stored);
        EXPECT_EQ(f.get(), c.value);
        EXPECT_EQ(f.variable(), static_cast<float>(c.stored));
    }

    // An array in the floats it points at, and nothing past them.
    float floats[3] = {9.0f, 9.0f, 9.0f};
    GLUI_Internal::LiveValue<std::array<float, 2>> a(floats, {1.0f, 2.0f});
    EXPECT_EQ(floats[0], 9.0f) << "made with a value: the variable is left alone";
    a.set({4.0f, 5.0f});
    EXPECT_EQ(floats[0], 4.0f);
    EXPECT_EQ(floats[1], 5.0f);
    EXPECT_EQ(floats[2], 9.0f);

    // No variable: the value is kept all the same.
    GLUI_Internal::LiveValue<int> none(static_cast<int *>(nullptr));
    none.set(4);
    EXPECT_EQ(none.get(), 4);
    EXPECT_EQ(none.variable(), 4);
}

TEST_F(Changes, ControlsShowTheirVariablesWhenMade)
{
    EXPECT_EQ(check->get_int_val(), 1);
    EXPECT_EQ(group->get_int_val(), 2);
    EXPECT_FALSE(radios[0]->selected());
    EXPECT_TRUE(radios[2]->selected());
    EXPECT_EQ(silent_check->get_int_val(), 0);
    // Making them stored nothing and called nothing.
    EXPECT_EQ(check_var, 1);
    EXPECT_EQ(radio_var, 2);
    EXPECT_EQ(callbacks(), 0);

    int off = 0, on = 7, pick = 1;
    EXPECT_EQ(ui.add_checkbox("Off", &off)->get_int_val(), 0);
    EXPECT_EQ(ui.add_checkbox("On", &on)->get_int_val(), 1);  // any non-zero is ticked
    EXPECT_EQ(ui.add_checkbox("Unbound")->get_int_val(), 0);
    GLUI_RadioGroup *g = ui.add_radiogroup(&pick);
    ui.add_radiobutton_to_group(g, "a");
    GLUI_RadioButton *b = ui.add_radiobutton_to_group(g, "b");
    EXPECT_EQ(g->get_int_val(), 1);
    EXPECT_TRUE(b->selected());
}

enum class Act { Click, Key, Special };
enum class Target { Check, FirstRadio, Group, Button };

struct ChangeCase {
    const char *name;
    Act act;
    Target target;
    int key;
    int id;
    int value;  // the watched variable as the callback must see it
};

void PrintTo(const ChangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChangeOrder : public Changes, public ::testing::WithParamInterface<ChangeCase> {
protected:
    GLUI_Control *target(Target t) const
    {
        switch (t) {
        case Target::Check: return check;
        case Target::FirstRadio: return radios[0];
        case Target::Group: return group;
        case Target::Button: return button;
        }
        return nullptr;
    }
};

TEST_P(ChangeOrder, StoreThenRedisplayThenCallbackInTheMainWindow)
{
    const ChangeCase &c = GetParam();
    Callbacks::watched = c.id == 1 ? &check_var : &radio_var;
    GLUI_Control *t = target(c.target);
    if (c.act == Act::Click) {
        click(t);
    } else {
        ui.set_focus(t);
        host.calls.clear();
        if (c.act == Act::Key)
            key(c.key);
        else
            special(c.key);
    }
    EXPECT_EQ(calls(), change_calls(c.id, c.value));
    EXPECT_EQ(host.current, kMainWindow);
}

// The check box starts ticked and the radio group on Three, so every case
// is a real change; the button's callback sees the radio variable, unchanged.
const ChangeCase change_cases[] = {
    {"click_check_box", Act::Click, Target::Check, 0, 1, 0},
    {"space_on_check_box", Act::Key, Target::Check, GLUI_Internal::KEY_SPACE, 1, 0},
    {"click_radio_button", Act::Click, Target::FirstRadio, 0, 2, 0},
    {"up_on_radio_group", Act::Special, Target::Group, GLUT_KEY_UP, 2, 1},
    {"click_button", Act::Click, Target::Button, 0, 3, 2},
    {"space_on_button", Act::Key, Target::Button, GLUI_Internal::KEY_SPACE, 3, 2},
    {"enter_on_button", Act::Key, Target::Button, GLUI_Internal::KEY_ENTER, 3, 2},
};

INSTANTIATE_TEST_SUITE_P(Controls, ChangeOrder, ::testing::ValuesIn(change_cases),
                         [](const ::testing::TestParamInfo<ChangeCase> &i) {
                             return std::string(i.param.name);
                         });

// Every window switch costs the window system work, so a change makes only
// the one its callback needs: none when the main window is current already,
// as when a callback's own code or an earlier change left it so.
TEST_F(Changes, EachChangeSwitchesWindowsAtMostOnce)
{
    Callbacks::watched = &radio_var;
    ui.set_focus(group);
    host.calls.clear();
    const int steps = 4;
    for (int i = 0; i < steps; ++i)  // from Three up to One, then down to Three
        special(i < 2 ? GLUT_KEY_UP : GLUT_KEY_DOWN);
    EXPECT_EQ(callbacks(), steps);
    EXPECT_EQ(host.count(Call::SetCurrent), steps) << "one switch per change, none back";

    // The main window already current: the callback runs without a switch.
    host.calls.clear();
    host.current = kMainWindow;
    ui.dispatch(Event::special(GLUT_KEY_UP));
    EXPECT_EQ(radio_var, 1);
    const std::vector<Call> want = {{Call::Redisplay, kMainWindow}, {Call::Callback, 2, 1}};
    EXPECT_EQ(calls(), want);
    EXPECT_EQ(host.current, kMainWindow);
}

TEST_F(Changes, ControlWithoutCallbackOnlyUpdatesItsVariable)
{
    click(silent_check);
    EXPECT_EQ(silent_var, 1);
    EXPECT_EQ(silent_check->get_int_val(), 1);
    click(silent_b);
    EXPECT_EQ(silent_radio_var, 1);
    // The scene still learns of the change through its redisplay, but no
    // callback runs and the current window is left alone.
    const std::vector<Call> want = {{Call::Redisplay, kMainWindow},
                                    {Call::Redisplay, kMainWindow}};
    EXPECT_EQ(calls(), want);
    // The controls with callbacks were not touched.
    EXPECT_EQ(check_var, 1);
    EXPECT_EQ(radio_var, 2);
}

TEST_F(Changes, ClickingTheSelectedRadioButtonCallsNothing)
{
    click(radios[2]);
    EXPECT_EQ(radio_var, 2);
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(host.count(Call::SetCurrent), 0);
    for (const Call &c : host.calls)
        EXPECT_NE(c, (Call{Call::Redisplay, kMainWindow}));
    // A real change right after still calls back, once.
    click(radios[1]);
    EXPECT_EQ(radio_var, 1);
    EXPECT_EQ(callbacks(), 1);
}

TEST_F(Changes, SetIntValUpdatesControlAndVariableAndCallsNothing)
{
    check->set_int_val(0);
    EXPECT_EQ(check_var, 0);
    EXPECT_EQ(check->get_int_val(), 0);
    check->set_int_val(5);
    EXPECT_EQ(check->get_int_val(), 1);
    EXPECT_NE(check_var, 0);
    group->set_int_val(0);
    EXPECT_EQ(radio_var, 0);
    EXPECT_EQ(group->get_int_val(), 0);
    EXPECT_TRUE(radios[0]->selected());
    EXPECT_FALSE(radios[2]->selected());
    button->set_int_val(1);  // a button holds no value

    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(host.count(Call::SetCurrent), 0);
    for (const Call &c : host.calls)
        EXPECT_NE(c, (Call{Call::Redisplay, kMainWindow}));

    // The next user change starts from the value that was set: Down from
    // One goes to Two, a click on the check box unticks it.
    ui.set_focus(group);
    special(GLUT_KEY_DOWN);
    EXPECT_EQ(radio_var, 1);
    click(check);
    EXPECT_EQ(check_var, 0);
    EXPECT_EQ(callbacks(), 2);
}

TEST_F(Changes, UnboundControlsKeepTheirValueThemselves)
{
    Callbacks::host = nullptr;  // no live variable to read
    GLUI_Checkbox *loose = ui.add_checkbox("Loose", nullptr, 5, Callbacks::record);
    GLUI_RadioGroup *g = ui.add_radiogroup(nullptr, 6, Callbacks::record);
    ui.add_radiobutton_to_group(g, "a");
    GLUI_RadioButton *b = ui.add_radiobutton_to_group(g, "b");
    fit();
    click(loose);
    EXPECT_EQ(loose->get_int_val(), 1);
    click(b);
    EXPECT_EQ(g->get_int_val(), 1);
    EXPECT_TRUE(b->selected());
}

TEST_F(Changes, WithoutAMainWindowTheCallbackRunsWhereItIs)
{
    ui.set_main_gfx_window(-1);
    Callbacks::watched = &check_var;
    click(check);
    const std::vector<Call> want = {{Call::Callback, 1, 0}};
    EXPECT_EQ(calls(), want);
}

// A callback that ends the process, as the viewer's Quit does.
const int *exit_watched = nullptr;
void exit_callback(int id)
{
    std::fprintf(stderr, "callback %d sees %d\n", id, exit_watched ? *exit_watched : -1);
    std::fflush(stderr);
    std::exit(3);
}

TEST_F(Changes, CallbackMayEndTheProcessAfterTheValueWasStored)
{
    int var = 0;
    GLUI_Checkbox *ender = ui.add_checkbox("End", &var, 9, exit_callback);
    GLUI_Button *quit = ui.add_button("Quit", 8, exit_callback);
    fit();
    exit_watched = &var;
    EXPECT_EXIT(click(ender), ::testing::ExitedWithCode(3), "callback 9 sees 1");
    EXPECT_EXIT(
        {
            ui.set_focus(quit);
            key(GLUI_Internal::KEY_SPACE);
        },
        ::testing::ExitedWithCode(3), "callback 8 sees 0");
    exit_watched = nullptr;
}

}  // namespace
