// Disabled and hidden controls, set_w, set_name and static text: what takes
// input, what keeps the focus and the pointer, and what room each takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"

namespace {

using GLUI_Internal::Event;
using glui_testing::Call;
using glui_testing::Callbacks;
using glui_testing::center_x;
using glui_testing::center_y;
using glui_testing::PanelTest;

class EnableTest : public PanelTest {
protected:
    EnableTest()
    {
        panel = ui.add_panel("Group");
        check = ui.add_checkbox_to_panel(panel, "Check", &check_var, 1, Callbacks::record);
        button = ui.add_button_to_panel(panel, "Button", 2, Callbacks::record);
        group = ui.add_radiogroup_to_panel(panel, &radio_var, 3, Callbacks::record);
        for (const char *n : {"One", "Two"})
            radios.push_back(ui.add_radiobutton_to_group(group, n));
        list = ui.add_listbox("List", &list_var, 4, Callbacks::record);
        list->add_item(1, "First");
        list->add_item(2, "Second");
        spin = ui.add_spinner("Spin", GLUI_SPINNER_INT, &spin_var, 5, Callbacks::record);
        field = ui.add_edittext("Field", GLUI_EDITTEXT_TEXT, &text_var, 6, Callbacks::record);
        pad = ui.add_translation("Pad", GLUI_TRANSLATION_X, &pad_var, 7, Callbacks::record);
        last = ui.add_button("Last", 8, Callbacks::record);
        fit();
    }

    // Tab from nothing through every focusable control, in order.
    std::vector<GLUI_Control *> tab_order()
    {
        std::vector<GLUI_Control *> order;
        ui.set_focus(nullptr);
        for (int i = 0; i < 20; ++i) {
            key(GLUI_Internal::KEY_TAB);
            if (!order.empty() && ui.focus() == order.front())
                break;
            order.push_back(ui.focus());
        }
        ui.set_focus(nullptr);
        return order;
    }

    int check_var = 0, radio_var = 0, list_var = 1, spin_var = 0;
    float pad_var = 0.0f;
    std::string text_var = "text";
    GLUI_Panel *panel;
    GLUI_Checkbox *check;
    GLUI_Button *button;
    GLUI_RadioGroup *group;
    std::vector<GLUI_RadioButton *> radios;
    GLUI_Listbox *list;
    GLUI_Spinner *spin;
    GLUI_EditText *field;
    GLUI_Translation *pad;
    GLUI_Button *last;
};

// A user's ways into each control: none does anything while it is disabled,
// and each works again once it is enabled.
TEST_F(EnableTest, ADisabledControlTakesNoClickKeyOrDrag)
{
    struct Way {
        const char *what;
        GLUI_Control *control;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"click the check box", check, [&] { click(check); }},
        {"click the button", button, [&] { click(button); }},
        {"click a radio button", radios[1], [&] { click(radios[1]); }},
        {"click the listbox, choose with Down", list,
         [&] {
             click(list);
             special(GLUT_KEY_DOWN);
             key(GLUI_Internal::KEY_ENTER);
         }},
        {"click the spinner's up arrow", spin,
         [&] { click_at(center_x(spin->up_rect()), center_y(spin->up_rect())); }},
        {"click in the text field and type", field,
         [&] {
             click_at(center_x(field->field_rect()), center_y(field->field_rect()));
             key('!');
             key(GLUI_Internal::KEY_ENTER);
         }},
        {"drag the pad", pad,
         [&] {
             const GLUI_Internal::Rect r = pad->pad_rect();
             send(Event::press(center_x(r), center_y(r)));
             send(Event::motion(center_x(r) + 20, center_y(r)));
             send(Event::release(center_x(r) + 20, center_y(r)));
         }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        w.control->disable();
        EXPECT_FALSE(w.control->enabled());
        host.calls.clear();
        w.act();
        EXPECT_EQ(callbacks(), 0);
        EXPECT_EQ(ui.focus(), nullptr);
        EXPECT_EQ(ui.capture(), nullptr);
        EXPECT_FALSE(list->is_open());
        w.control->enable();
        ui.set_focus(nullptr);
        host.calls.clear();
        w.act();
        EXPECT_EQ(callbacks(), 1) << "enabled again, it works";
        ui.set_focus(nullptr);
    }
}

TEST_F(EnableTest, TabPassesDisabledControlsByAndDisablingTakesTheFocus)
{
    const std::vector<GLUI_Control *> all = tab_order();
    ASSERT_EQ(all, (std::vector<GLUI_Control *>{check, button, group, list, spin, field, last}));
    spin->disable();
    group->disable();
    EXPECT_EQ(tab_order(), (std::vector<GLUI_Control *>{check, button, list, field, last}));
    spin->enable();
    group->enable();

    // The focused control loses the focus; a field being edited ends its
    // edit and stores what was typed, but the program's call calls nothing
    // back.
    ui.set_focus(field, true);
    key('z');
    host.calls.clear();
    field->disable();
    EXPECT_EQ(ui.focus(), nullptr);
    EXPECT_FALSE(field->editing());
    EXPECT_EQ(text_var, "z");
    EXPECT_EQ(host.count(Call::Callback), 0);
    // Keys reach nothing now.
    key('q');
    EXPECT_EQ(text_var, "z");
    ui.set_focus(field);  // not even by the program
    EXPECT_EQ(ui.focus(), nullptr);
}

TEST_F(EnableTest, ADisabledContainerDisablesWhatItHolds)
{
    panel->disable();
    for (GLUI_Control *c : std::vector<GLUI_Control *>{check, button, group, radios[0]})
        EXPECT_FALSE(c->enabled());
    EXPECT_TRUE(list->enabled());
    click(check);
    click(button);
    click(radios[1]);
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(tab_order(), (std::vector<GLUI_Control *>{list, spin, field, last}));
    // Enabled again, the controls are as they were: their own state was
    // never changed.
    panel->enable();
    EXPECT_TRUE(check->enabled());
    click(check);
    EXPECT_EQ(check_var, 1);
    // A control disabled itself stays disabled in an enabled container.
    check->disable();
    panel->disable();
    panel->enable();
    EXPECT_FALSE(check->enabled());
}

// Disabled with the pointer held: the hold ends as when the window is
// hidden, and the release after it is nobody's.
TEST_F(EnableTest, DisablingMidDragOrHoldEndsIt)
{
    const GLUI_Internal::Rect r = pad->pad_rect();
    send(Event::press(center_x(r), center_y(r)));
    send(Event::motion(center_x(r) + 10, center_y(r)));
    ASSERT_EQ(ui.capture(), pad);
    ASSERT_TRUE(pad->dragging());
    const float at_disable = pad_var;
    const int calls_before = callbacks();
    pad->disable();
    EXPECT_EQ(ui.capture(), nullptr);
    EXPECT_FALSE(pad->dragging());
    send(Event::motion(center_x(r) + 40, center_y(r)));
    send(Event::release(center_x(r) + 40, center_y(r)));
    EXPECT_EQ(pad_var, at_disable);
    EXPECT_EQ(callbacks(), calls_before);

    // A button held when its container is disabled does not fire.
    send(Event::press(center_x(last->get_rect()), center_y(last->get_rect())));
    ASSERT_TRUE(last->pressed());
    ui.get_main_panel()->disable();
    EXPECT_FALSE(last->pressed());
    send(Event::release(center_x(last->get_rect()), center_y(last->get_rect())));
    EXPECT_EQ(callbacks(), calls_before);

    // A spinner's held arrow stops repeating.
    ui.get_main_panel()->enable();
    send(Event::press(center_x(spin->up_rect()), center_y(spin->up_rect())));
    ASSERT_EQ(ui.capture(), spin);
    host.calls.clear();
    spin->disable();
    EXPECT_EQ(ui.capture(), nullptr);
    EXPECT_EQ(host.count(Call::WantIdle), 1) << "the repeat lets go of the idle calls";
}

TEST_F(EnableTest, AHiddenControlTakesNoRoomAndNoInput)
{
    const GLUI_Internal::Rect list_at = list->get_rect(), spin_at = spin->get_rect();
    const GLUI_Internal::Rect last_at = last->get_rect();
    list->hide();
    ui.ensure_layout();
    EXPECT_TRUE(list->hidden());
    EXPECT_FALSE(list->is_visible());
    // What followed moves up into its place.
    EXPECT_EQ(spin->get_rect().y, list_at.y);
    EXPECT_EQ(last->get_rect().y, last_at.y - (spin_at.y - list_at.y));
    EXPECT_EQ(tab_order(), (std::vector<GLUI_Control *>{check, button, group, spin, field, last}));
    // Where it was, a click reaches the spinner now or nothing of the list.
    click_at(center_x(list_at), center_y(list_at));
    EXPECT_FALSE(list->is_open());

    // The focused control loses the focus when hidden; a hidden container
    // hides what it holds.
    ui.set_focus(check);
    panel->hide();
    ui.ensure_layout();
    EXPECT_EQ(ui.focus(), nullptr);
    EXPECT_TRUE(check->hidden());
    EXPECT_FALSE(check->is_visible());
    EXPECT_EQ(spin->get_rect().y, panel->get_rect().y);

    // Shown again, everything is back where it was.
    panel->show();
    list->show();
    ui.ensure_layout();
    EXPECT_EQ(list->get_rect(), list_at);
    EXPECT_EQ(last->get_rect(), last_at);
}

TEST_F(EnableTest, SetWWidensAControlAndItsFieldAndSetNameLaysOutAgain)
{
    const GLUI_Internal::Rect field_before = spin->field_rect();
    host.calls.clear();
    spin->set_w(spin->get_rect().w + 50);
    EXPECT_EQ(host.count(Call::LayoutChanged), 1);
    fit();
    EXPECT_EQ(spin->field_rect().w, field_before.w + 50);
    // Never narrower than it needs.
    const int natural = button->get_rect().w;
    button->set_w(5);
    fit();
    EXPECT_EQ(button->get_rect().w, natural);
    // A container too.
    panel->set_w(400);
    fit();
    EXPECT_EQ(panel->get_rect().w, 400);
    EXPECT_GE(ui.content_size().w, 400);

    // A longer label: the control grows by its length.
    const int w = check->get_rect().w;
    host.calls.clear();
    check->set_name("Check box");
    EXPECT_STREQ(check->get_name(), "Check box");
    EXPECT_EQ(host.count(Call::LayoutChanged), 1);
    fit();
    EXPECT_EQ(check->get_rect().w, w + 4 * metrics.text_width("x"));
}

TEST_F(EnableTest, StaticTextTakesTheRoomOfItsTextAndTakesNoInput)
{
    GLUI_StaticText *note = ui.add_statictext_to_panel(panel, "Note");
    fit();
    EXPECT_STREQ(note->get_text(), "Note");
    const int w = note->get_rect().w;
    host.calls.clear();
    note->set_text("A longer note");
    EXPECT_EQ(host.count(Call::LayoutChanged), 1);
    fit();
    EXPECT_EQ(note->get_rect().w - w, metrics.text_width("A longer note") - metrics.text_width("Note"));
    note->set_text("A longer note");  // the same: nothing to lay out
    EXPECT_EQ(host.count(Call::LayoutChanged), 0);
    click(note);
    EXPECT_EQ(ui.focus(), nullptr);
    EXPECT_EQ(callbacks(), 0);
}

}  // namespace

// A callback run by the press itself (a spinner's arrow steps at once) that
// disables or hides its own control: the press must not then hold the
// pointer for a control that takes no input, nor keep it repeating.
TEST_F(EnableTest, ACallbackThatDisablesItsControlOnThePressEndsTheHold)
{
    struct Way {
        const char *what;
        std::function<void()> act, undo;
    };
    const Way ways[] = {
        {"disable", [&] { spin->disable(); }, [&] { spin->enable(); }},
        {"hide", [&] { spin->hide(); }, [&] { spin->show(); }},
        {"disable its container", [&] { ui.get_main_panel()->disable(); },
         [&] { ui.get_main_panel()->enable(); }},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        Callbacks::probe = [&](int id) {
            if (id == 5)
                w.act();
        };
        const GLUI_Internal::Rect up = spin->up_rect();
        host.idle_balance = 0;
        send(Event::press(center_x(up), center_y(up)));
        ASSERT_EQ(spin_var, 1);
        EXPECT_EQ(ui.capture(), nullptr);
        EXPECT_EQ(host.idle_balance, 0) << "the repeat lets go of the idle calls";
        // Time passes with the button still down: nothing repeats.
        host.clock += 5.0;
        ui.idle();
        EXPECT_EQ(spin_var, 1);
        send(Event::release(center_x(up), center_y(up)));
        Callbacks::probe = nullptr;
        w.undo();
        spin->set_int_val(0);
        fit();
    }
}
