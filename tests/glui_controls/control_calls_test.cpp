// The calls programs make on controls, on the recording host: none calls
// back, each stores in the live variable what the control shows. Listbox
// items deleted and sorted, radio buttons chosen, translation axes and array
// values set, whole values as floats, spinner speeds and wrapping limits,
// the arcball's spin, heights, ids and fonts, whole windows disabled.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"
#include "glui_testing/values.h"
#include "look.h"
#include "metrics.h"

namespace {

using namespace glui_testing;

// Another fixture of the kind, for one case of a table.
template <class F>
struct Fresh : F {
    // Gives googletest's pure virtual TestBody a body, so a fixture can be built as a plain local.
    // Each case of a table then starts from its own fixture, and nothing one case did to the
    // controls carries over to the next.
    void TestBody() override {}
};

using GLUI_Internal::Event;
using GLUI_Internal::Rect;

// --- Listbox --------------------------------------------------------------------

class ListboxCalls : public PanelTest {
public:
    // The set-up sits in the constructor because googletest calls SetUp only on the tests it runs
    // itself, not on the Fresh locals built inside a case.
    ListboxCalls()
    {
        list = ui.add_listbox("Colour", &colour, 3, Callbacks::record);
        for (const Item &i : std::vector<Item>{{1, "red"}, {2, "green"}, {3, "blue"}, {4, "cyan"}})
            list->add_item(i.id, i.text.c_str());
        fit(kRoom);
    }
    using Item = GLUI_Listbox::Item;
    // The items in list order as "id:text ", with a space after the last one too, so the expected
    // strings end in a space.
    std::string listing() const
    {
        std::string out;
        for (const Item &i : list->items())
            out += std::to_string(i.id) + ":" + i.text + " ";
        return out;
    }
    // Starts on an id that is in the list but is not the first, so "green" is what the box shows
    // until a test changes it.
    int colour = 2;
    GLUI_Listbox *list = nullptr;
};

TEST_F(ListboxCalls, DeleteItemByIdOrTextMovesTheBoxToTheItemThatTookItsPlace)
{
    struct Case {
        const char *what;
        int show;          // set_int_val first
        int id;            // delete by id, or
        // When null, the item is deleted by id; the cases that give a text leave the id at 0,
        // unused.
        const char *text;  // by text when given
        bool deleted;
        const char *items_after;
        int shown_after;  // the value and the variable
        const char *box_after;
    };
    // With 4 shown and deleted there is no next item, so the box falls back to 3, "blue". With 2
    // shown and 3 deleted the value stays 2. A missing id or text returns false and changes
    // nothing.
    const Case cases[] = {
        {"the shown item: the next one", 2, 2, nullptr, true, "1:red 3:blue 4:cyan ", 3, "blue"},
        {"the last item shown: the one before", 4, 4, nullptr, true, "1:red 2:green 3:blue ", 3,
         "blue"},
        {"another item: the box stays", 2, 3, nullptr, true, "1:red 2:green 4:cyan ", 2, "green"},
        {"by text", 1, 0, "red", true, "2:green 3:blue 4:cyan ", 2, "green"},
        {"a missing id", 2, 9, nullptr, false, "1:red 2:green 3:blue 4:cyan ", 2, "green"},
        {"a missing text", 2, 0, "mauve", false, "1:red 2:green 3:blue 4:cyan ", 2, "green"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fresh<ListboxCalls> t;
        t.list->set_int_val(c.show);
        // Drops what the set-up and set_int_val recorded, so the count at the end of the case
        // covers the deletion alone.
        t.host.calls.clear();
        EXPECT_EQ(c.text ? t.list->delete_item(c.text) : t.list->delete_item(c.id), c.deleted);
        EXPECT_EQ(t.listing(), c.items_after);
        EXPECT_EQ(t.list->get_int_val(), c.shown_after);
        EXPECT_EQ(t.colour, c.shown_after);
        EXPECT_STREQ(t.list->current_text(), c.box_after);
        EXPECT_EQ(t.callbacks(), 0);
    }
}

TEST_F(ListboxCalls, DeletingEveryItemLeavesTheBoxEmptyAndTheVariableAlone)
{
    // The box starts on 2. Deleting 1 leaves it there, deleting 2 moves it to 3, deleting 3 moves
    // it to 4, and deleting 4 leaves nothing to move to, so the variable keeps 4.
    for (int id : {1, 2, 3, 4})
        EXPECT_TRUE(list->delete_item(id));
    EXPECT_EQ(list->item_count(), 0);
    EXPECT_STREQ(list->current_text(), "");
    EXPECT_EQ(colour, 4);  // the last item the box showed
    // An item with that id shows again.
    list->add_item(4, "cyan");
    EXPECT_STREQ(list->current_text(), "cyan");
}

TEST_F(ListboxCalls, DeleteClosesAnOpenList)
{
    click_in(list->box_rect());
    // An assertion that ends the test: if the list had never opened, the checks after the deletion
    // would pass without showing anything.
    ASSERT_TRUE(list->is_open());
    // Item 1 is not the one shown, so the list closes even when the deletion leaves the value as
    // it was.
    list->delete_item(1);
    EXPECT_FALSE(list->is_open());
    // Both must be given up: the pop-up itself and the hold on the pointer. A hold left behind
    // would keep sending pointer events to a closed list.
    EXPECT_EQ(host.popup, nullptr);
    EXPECT_EQ(host.holder, nullptr);
}

TEST_F(ListboxCalls, SortItemsOrdersByTextKeepingIdsAndTheShownItem)
{
    list->add_item(5, "blue");  // equal texts keep their order
    list->add_item(6, "Zinc");  // byte order: capitals first
    host.calls.clear();
    list->sort_items();
    // The two blues stay in the order they were added, 3 before 5. "Zinc" leads because 'Z' has a
    // lower character code than any small letter.
    EXPECT_EQ(listing(), "6:Zinc 3:blue 5:blue 4:cyan 2:green 1:red ");
    // The value is an id, not a position: green moves from second place to fifth and is still 2.
    EXPECT_EQ(list->get_int_val(), 2);
    EXPECT_STREQ(list->current_text(), "green");
    EXPECT_EQ(callbacks(), 0);
    // Down now moves along the sorted order.
    ui.set_focus(list);
    // After green the sorted list has red, id 1. In the order the items were added, the next one
    // would have been blue, id 3.
    special(GLUT_KEY_DOWN);
    EXPECT_EQ(colour, 1);
}

// --- Radio group -------------------------------------------------------------

TEST_F(PanelTest, RadioGroupTakesOnlyAButtonsNumberFromTheProgram)
{
    int shape = 0;
    GLUI_RadioGroup *group = ui.add_radiogroup(&shape, 8, Callbacks::record);
    // Buttons are numbered from 0 in the order they are added, so 0, 1 and 2 are the numbers the
    // group accepts.
    for (const char *name : {"cube", "ball", "cone"})
        ui.add_radiobutton_to_group(group, name);
    fit();
    struct Case {
        const char *call;
        int v;
        int after;
    };
    // The cases run in order on one group, so a refused number leaves the result of the case
    // before it: 3 and -1 leave the 2 set first, and 7 leaves the 1 set by set_selected.
    const Case cases[] = {{"set_int_val", 2, 2},  {"set_int_val", 3, 2},  {"set_int_val", -1, 2},
                          {"set_selected", 1, 1}, {"set_selected", 7, 1}, {"set_float_val", 0, 0},
                          {"set_float_val", 2, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.call << "(" << c.v << ")");
        // The float calls get 0.4 added to the number, so 0.4 must be taken as button 0 and 2.4 as
        // button 2.
        if (std::string(c.call) == "set_selected")
            group->set_selected(c.v);
        else if (std::string(c.call) == "set_float_val")
            group->set_float_val(static_cast<float>(c.v) + 0.4f);
        else
            group->set_int_val(c.v);
        EXPECT_EQ(group->get_int_val(), c.after);
        EXPECT_EQ(shape, c.after);
        EXPECT_EQ(group->get_float_val(), static_cast<float>(c.after));
    }
    EXPECT_EQ(callbacks(), 0);
}

// --- Whole values as floats --------------------------------------------------

TEST_F(PanelTest, WholeValuesTakeTheNearestIntOfAFloatAndGiveTheirValueAsOne)
{
    int ticked = 0, colour = 1;
    GLUI_Checkbox *box = ui.add_checkbox("Tick", &ticked);
    GLUI_Listbox *list = ui.add_listbox("Colour", &colour);
    list->add_item(1, "one");
    list->add_item(2, "two");
    fit();
    // 0.7 is nearer to 1 and 0.2 below is nearer to 0. Cutting off the fraction would leave the
    // box unticked both times.
    box->set_float_val(0.7f);
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(box->get_float_val(), 1.0f);
    box->set_float_val(0.2f);
    EXPECT_EQ(ticked, 0);
    // 1.6 gives 2, which is the id of an item in the list; cutting it to 1 would leave the
    // variable unchanged.
    list->set_float_val(1.6f);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(list->get_float_val(), 2.0f);
    list->set_float_val(NAN);  // nothing
    // Far beyond what an int holds, and C++ leaves such a conversion undefined, so the value has
    // to be turned away before it is converted. The 2 set above stays.
    list->set_float_val(1e20f);
    EXPECT_EQ(colour, 2);
    EXPECT_EQ(callbacks(), 0);
}

// --- Translation -------------------------------------------------------------

TEST_F(PanelTest, TranslationAxesAreSetAndReadOnlyWhereThePadMovesThem)
{
    struct Case {
        int type;
        float x, y, z;   // what get_x, get_y, get_z give after set_x(1), set_y(2), set_z(3)
        float var0, var1;  // the live variable
    };
    const Case cases[] = {
        {GLUI_TRANSLATION_XY, 1, 2, 0, 1, 2},
        {GLUI_TRANSLATION_X, 1, 0, 0, 1, -7},
        {GLUI_TRANSLATION_Y, 0, 2, 0, 2, -7},
        {GLUI_TRANSLATION_Z, 0, 0, 3, 3, -7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        Fresh<PanelTest> t;
        // The -7 is a marker. A pad with a single axis writes only the first float, so the marker
        // must survive; the XY pad replaces it with 2.
        float var[2] = {0, -7};
        GLUI_Translation *pad = t.ui.add_translation("T", c.type, var, 2, Callbacks::record);
        t.fit();
        // All three setters are called on every kind of pad. On an axis the pad does not move, the
        // call is ignored and the getter gives 0.
        pad->set_x(1);
        pad->set_y(2);
        pad->set_z(3);
        EXPECT_EQ(pad->get_x(), c.x);
        EXPECT_EQ(pad->get_y(), c.y);
        EXPECT_EQ(pad->get_z(), c.z);
        EXPECT_EQ(var[0], c.var0);
        EXPECT_EQ(var[1], c.var1);
        pad->set_x(NAN);
        EXPECT_EQ(pad->get_x(), c.x);
        EXPECT_EQ(t.callbacks(), 0);
    }
}

TEST_F(PanelTest, ATranslationYPadsValueIsItsY)
{
    float y = 4.5f;
    GLUI_Translation *pad = ui.add_translation("Y", GLUI_TRANSLATION_Y, &y);
    fit();
    // Read before anything is set: the pad took its starting value from the variable it was given.
    EXPECT_EQ(pad->get_y(), 4.5f);
    EXPECT_EQ(pad->get_float_val(), 4.5f);
    pad->set_int_val(3);
    EXPECT_EQ(y, 3.0f);
    EXPECT_EQ(pad->get_int_val(), 3);
}

TEST_F(PanelTest, FloatArraysOfTheXyPadAndTheRotation)
{
    float xy[2] = {0, 0};
    float rot[16];
    GLUI_Translation *pad = ui.add_translation("XY", GLUI_TRANSLATION_XY, xy);
    GLUI_Rotation *ball = ui.add_rotation("Ball", rot);
    GLUI_Checkbox *box = ui.add_checkbox("Tick");
    fit();
    const float in[2] = {1.5f, -2.5f};
    pad->set_float_array_val(in);
    float out[16] = {};
    pad->get_float_array_val(out);
    EXPECT_EQ(out[0], 1.5f);
    EXPECT_EQ(out[1], -2.5f);
    EXPECT_EQ(xy[1], -2.5f);

    // A quarter turn about z is taken, and stored; a scaling is refused.
    const float quarter[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // The first four floats say where the x axis goes, here onto y. Lengths and right angles are
    // kept, which the scaling by 2 below does not do.
    ball->set_float_array_val(quarter);
    ball->get_float_array_val(out);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(out[i], quarter[i]) << i;
        EXPECT_EQ(rot[i], quarter[i]) << i;
    }
    const float scaled[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    ball->set_float_array_val(scaled);
    // Still the first column of the quarter turn. Had the scaling been stored, these two would
    // read 2 and 0.
    EXPECT_EQ(rot[0], 0.0f);
    EXPECT_EQ(rot[1], 1.0f);
    // A control with no array leaves the floats alone.
    out[0] = 42;
    box->get_float_array_val(out);
    box->set_float_array_val(in);
    EXPECT_EQ(out[0], 42.0f);
    EXPECT_EQ(callbacks(), 0);
}

// --- Spinner: speed and wrapping limits ------------------------------------------

TEST_F(PanelTest, SpinnerSpeedScalesItsArrowSteps)
{
    struct Case {
        int type;
        float speed;
        float from, after_click_up;
    };
    // A click moves a float spinner by 0.1 times the speed, so speed 2 takes 1.0 to 1.2. An int
    // spinner moves by the speed itself, 5 to 8 at speed 3, but by no less than 1, so speed 0.2
    // gives 6. A negative speed is refused and the step stays 0.1.
    const Case cases[] = {
        {GLUI_SPINNER_FLOAT, 1.0f, 1.0f, 1.1f},  {GLUI_SPINNER_FLOAT, 2.0f, 1.0f, 1.2f},
        {GLUI_SPINNER_FLOAT, 0.5f, 1.0f, 1.05f}, {GLUI_SPINNER_INT, 3.0f, 5.0f, 8.0f},
        {GLUI_SPINNER_INT, 0.2f, 5.0f, 6.0f},    {GLUI_SPINNER_FLOAT, -1.0f, 1.0f, 1.1f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " speed " << c.speed);
        Fresh<PanelTest> t;
        float f = c.from;
        int i = static_cast<int>(c.from);
        // The spinner gets an untyped pointer, so it has to point at the variable that matches the
        // type: the int for an int spinner, the float otherwise.
        void *var = c.type == GLUI_SPINNER_INT ? static_cast<void *>(&i) : &f;
        GLUI_Spinner *s = t.ui.add_spinner("S", c.type, var, 1, Callbacks::record);
        s->set_speed(c.speed);
        t.fit();
        t.click_in(s->up_rect());
        EXPECT_EQ(s->get_float_val(), c.after_click_up);
        EXPECT_EQ(s->get_speed(), c.speed > 0 ? c.speed : 1.0f);
    }
}

TEST_F(PanelTest, WrappingLimitsOnSpinnersAndNumberFieldsGoRoundAsAnAngle)
{
    float angle = 359.95f;
    int degrees = 0;
    float heading = 0.0f;
    GLUI_Spinner *a = ui.add_spinner("Angle", GLUI_SPINNER_FLOAT, &angle, 1, Callbacks::record);
    // A float range from 0 to 360 goes round every 360, its two ends being the same angle.
    a->set_float_limits(0, 360, GLUI_LIMIT_WRAP);
    GLUI_Spinner *d = ui.add_spinner("Degrees", GLUI_SPINNER_INT, &degrees, 2, Callbacks::record);
    // An int range counts both ends, so 0 to 359 goes round every 360 as well.
    d->set_int_limits(0, 359, GLUI_LIMIT_WRAP);
    GLUI_EditText *h =
        ui.add_edittext("Heading", GLUI_EDITTEXT_FLOAT, &heading, 3, Callbacks::record);
    h->set_float_limits(-180, 180, GLUI_LIMIT_WRAP);
    fit(kRoom);

    click_in(a->up_rect());  // 359.95 + 0.1
    // The sum is 360.05, which wraps to 0.05. The comparison is exact, so a remainder left by
    // float arithmetic near 360 would fail here.
    EXPECT_EQ(angle, 0.05f);
    click_in(d->down_rect());  // 0 - 1
    EXPECT_EQ(degrees, 359);
    click_in(d->up_rect());
    EXPECT_EQ(degrees, 0);

    // Typing replaces the old text because all of it is selected, and Enter makes the field take
    // the number.
    auto type_into = [this](GLUI_Control *c, const char *text) {
        ui.set_focus(c, true);  // as by Tab: all the text selected
        type(text);
        key(GLUI_Internal::KEY_ENTER);
    };
    // 190 - 360 is -170. The next one needs two turns: -540.5 + 720 is 179.5.
    type_into(h, "190");
    EXPECT_EQ(heading, -170.0f);
    type_into(h, "-540.5");
    EXPECT_EQ(heading, 179.5f);
    type_into(a, "725");
    EXPECT_EQ(angle, 5.0f);
    type_into(d, "-1");
    EXPECT_EQ(degrees, 359);
    // One callback for each user action, in order: the click on the angle, two clicks on the
    // degrees, two headings typed, then one number typed into each spinner.
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{1, 2, 2, 3, 3, 1, 2}));

    // The program's own numbers, written or set, wrap too.
    a->set_float_val(-90);
    EXPECT_EQ(angle, 270.0f);
    degrees = 1000;
    ui.sync_live();
    // 1000 - 2 * 360 is 280.
    EXPECT_EQ(d->get_int_val(), 280);
    EXPECT_EQ(degrees, 1000);  // the variable keeps what the program wrote
}

// --- Rotation: spin after a flick ----------------------------------------------

class SpinTest : public PanelTest {
public:
    SpinTest()
    {
        ball = ui.add_rotation("Ball", rot, 4, Callbacks::record);
        fit(kRoom);
    }
    // A drag across the ball, one motion every hundredth of a second, the
    // release `pause` seconds after the last motion.
    void flick(double pause = 0.0)
    {
        // The drag starts a quarter of the way across the ball and goes 32 pixels right in 0.08
        // seconds. The release is at the place of the last motion, so it adds no movement of its
        // own.
        const Rect r = ball->ball_rect();
        const int y = center_y(r);
        press(r.x + r.w / 4, y);
        for (int k = 1; k <= 8; ++k) {
            host.clock += 0.01;
            send(Event::motion(r.x + r.w / 4 + 4 * k, y));
        }
        // Time passes with no motion, as when the user holds the ball still before letting go.
        host.clock += pause;
        release(r.x + r.w / 4 + 32, y);
    }
    // Idle calls every sixtieth of a second for `frames` frames.
    void frames(int n)
    {
        for (int k = 0; k < n; ++k) {
            // The clock has to advance before the idle call, since a call at an unchanged time
            // turns nothing.
            host.clock += 1.0 / 60.0;
            ui.idle();
        }
    }
    // A copy that can be kept and compared with ==, which on plain arrays would compare addresses.
    std::array<float, 16> matrix() const
    {
        std::array<float, 16> m;
        std::copy(rot, rot + 16, m.begin());
        return m;
    }
    float rot[16];
    GLUI_Rotation *ball = nullptr;
};

TEST_F(SpinTest, WithoutSpinTheBallStopsAtTheRelease)
{
    // set_spin is not called here, so this checks what a new ball does by default.
    flick();
    EXPECT_FALSE(ball->spinning());
    EXPECT_EQ(host.idle_balance, 0);
}

TEST_F(SpinTest, AFlickSpinsOnCallingBackAndAPressStopsIt)
{
    ball->set_spin(1.0f);
    flick();
    ASSERT_TRUE(ball->spinning());
    // One request for idle calls is outstanding; every stop has to bring the balance back to 0.
    EXPECT_EQ(host.idle_balance, 1);
    host.calls.clear();
    std::array<float, 16> before = matrix();
    for (int k = 0; k < 5; ++k) {
        frames(1);
        EXPECT_NE(matrix(), before) << "frame " << k;
        // An empty text means no problem was found. Many small turns multiplied together can
        // drift, so the matrix is checked after each frame.
        EXPECT_EQ(rotation_problem(rot, 1e-5), "");
        before = matrix();
    }
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{4, 4, 4, 4, 4}));
    // Idle calls between frames turn nothing.
    ui.idle();
    EXPECT_EQ(matrix(), before);

    const Rect r = ball->ball_rect();
    press(center_x(r), center_y(r));
    // The press alone stops the spin, before any release.
    EXPECT_FALSE(ball->spinning());
    EXPECT_EQ(host.idle_balance, 0);
    release(center_x(r), center_y(r));  // no motion: no spin
    EXPECT_FALSE(ball->spinning());
    frames(3);
    EXPECT_EQ(matrix(), before);
}

TEST_F(SpinTest, ASpinSlowsByTheDampingAndGivesUpIdleCallsWhenItStops)
{
    ball->set_spin(0.5f);
    flick();
    ASSERT_TRUE(ball->spinning());
    // Half a second of frames, enough for a spin at 0.5 to die away completely.
    frames(30);
    EXPECT_FALSE(ball->spinning());
    EXPECT_EQ(host.idle_balance, 0);
    const std::array<float, 16> still = matrix();
    host.calls.clear();
    frames(3);
    EXPECT_EQ(matrix(), still);
    EXPECT_EQ(callbacks(), 0);
}

TEST_F(SpinTest, NoSpinAfterAPauseBeforeTheReleaseOrACancelAndResetStopsIt)
{
    ball->set_spin(1.0f);
    // The ball was moving during the drag, but 0.3 seconds of stillness before the release cancels
    // the spin.
    flick(0.3);
    EXPECT_FALSE(ball->spinning());
    flick();
    ASSERT_TRUE(ball->spinning());
    ball->reset();
    EXPECT_FALSE(ball->spinning());
    EXPECT_EQ(host.idle_balance, 0);
    // Every fifth element is on the diagonal of the 4 by 4 matrix, so this is the identity.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(rot[k], k % 5 == 0 ? 1.0f : 0.0f);
    // The window hidden mid-drag: a cancel, no spin.
    const Rect r = ball->ball_rect();
    press(r.x + 10, center_y(r));
    host.clock += 0.01;
    send(Event::motion(r.x + 30, center_y(r)));
    send(Event::cancel());
    EXPECT_FALSE(ball->spinning());
    // The program's orientation stops it too.
    flick();
    ASSERT_TRUE(ball->spinning());
    const float quarter[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Written straight into the live array, not through a call on the ball, so the ball learns of
    // it only at sync_live.
    std::copy(quarter, quarter + 16, rot);
    ui.sync_live();
    EXPECT_FALSE(ball->spinning());
    EXPECT_EQ(host.idle_balance, 0);
}

TEST_F(SpinTest, AWindowDestroyedWhileItsBallSpinsGivesUpItsIdleCalls)
{
    // Declared outside the block so that it outlives the window and its balance can be read after
    // the window's destructor has run.
    FakeHost other;
    {
        GLUI g(other, metrics, kPanelWindow);
        GLUI_Rotation *b = g.add_rotation("Ball");
        b->set_spin(1.0f);
        g.set_size(200, 200);
        g.ensure_layout();
        const Rect r = b->ball_rect();
        // Events go directly to this window, because the fixture's press and release helpers drive
        // its own panel.
        g.dispatch(Event::press(r.x + 10, center_y(r)));
        other.clock += 0.01;
        g.dispatch(Event::motion(r.x + 40, center_y(r)));
        g.dispatch(Event::release(r.x + 40, center_y(r)));
        ASSERT_TRUE(b->spinning());
        EXPECT_EQ(other.idle_balance, 1);
    }
    EXPECT_EQ(other.idle_balance, 0);
}

// --- Heights, ids, fonts, whole windows -------------------------------------------

TEST_F(PanelTest, SetHMakesAControlTallerAndItsPartsFollow)
{
    GLUI_Button *b = ui.add_button("Go", 1, Callbacks::record);
    float v = 0;
    GLUI_Spinner *s = ui.add_spinner("S", GLUI_SPINNER_FLOAT, &v);
    fit();
    // The height the layout picks by itself, the base for the checks below and the lower bound for
    // set_h.
    const int natural = b->get_rect().h;
    b->set_h(natural + 20);
    s->set_h(40);
    fit();
    EXPECT_EQ(b->get_h(), natural + 20);
    EXPECT_EQ(b->get_rect().h, natural + 20);
    EXPECT_EQ(s->get_rect().h, 40);
    EXPECT_EQ(s->field_rect().h, 40);
    // The two arrows share the new height between them with no gap or overlap.
    EXPECT_EQ(s->up_rect().h + s->down_rect().h, 40);
    // Smaller than natural: natural.
    b->set_h(1);
    fit();
    EXPECT_EQ(b->get_rect().h, natural);
}

TEST_F(PanelTest, SetIdChangesWhatTheCallbackReceives)
{
    GLUI_Button *b = ui.add_button("Go", 1, Callbacks::record);
    fit();
    b->set_id(17);
    EXPECT_EQ(b->get_id(), 17);
    click(b);
    EXPECT_EQ(host.callback_ids(), std::vector<int>{17});
}

TEST_F(PanelTest, ALabelIsMeasuredInItsFont)
{
    GLUI_StaticText *t = ui.add_statictext("Hello");
    GLUI_Checkbox *c = ui.add_checkbox("Tick");
    fit();
    const int w = t->get_rect().w, h = t->get_rect().h;
    EXPECT_EQ(t->get_font(), GLUT_BITMAP_HELVETICA_12);
    // Font 4 in the test metrics is 8 pixels a character wider and 16 higher.
    t->set_font(GLUT_BITMAP_TIMES_ROMAN_24);
    c->set_font(GLUT_BITMAP_TIMES_ROMAN_24);
    fit();
    EXPECT_EQ(t->get_font(), GLUT_BITMAP_TIMES_ROMAN_24);
    // "Hello" has five characters, each 8 pixels wider in the new font, so the label grows by 40.
    EXPECT_EQ(t->get_rect().w, w + 5 * 8);
    EXPECT_EQ(t->get_rect().h, h + 16);
    const GLUI_Internal::Metrics &big = metrics.in_font(GLUI_Internal::Font::TimesRoman24);
    EXPECT_GE(c->get_rect().h, big.line_height());
    // Not a GLUT font: nothing changes.
    static int not_a_font;
    // Only the address matters: it matches none of the GLUT fonts, so the font set before stays.
    t->set_font(&not_a_font);
    EXPECT_EQ(t->get_font(), GLUT_BITMAP_TIMES_ROMAN_24);
}

TEST_F(PanelTest, AWholeWindowDisabledTakesNoInputUntilEnabled)
{
    int ticked = 0;
    GLUI_Checkbox *c = ui.add_checkbox("Tick", &ticked, 1, Callbacks::record);
    fit();
    ui.disable();
    click(c);
    // Tried as well as the click, since a space could tick the box from the keyboard.
    key(' ');
    EXPECT_EQ(ticked, 0);
    EXPECT_FALSE(c->enabled());
    ui.enable();
    click(c);
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(host.callback_ids(), std::vector<int>{1});
}

TEST_F(PanelTest, RaisedPanelsShowNoNameAndRolloutsTakeAFrameType)
{
    GLUI_Panel *raised = ui.add_panel("Raised", GLUI_PANEL_RAISED);
    GLUI_Button *in_raised = ui.add_button_to_panel(raised, "A");
    GLUI_Panel *etched = ui.add_panel("Etched");
    GLUI_Button *in_etched = ui.add_button_to_panel(etched, "A");
    GLUI_Rollout *plain = ui.add_rollout("Plain", true, GLUI_PANEL_NONE);
    fit();
    EXPECT_EQ(raised->get_type(), GLUI_PANEL_RAISED);
    EXPECT_EQ(plain->get_type(), GLUI_PANEL_NONE);
    // An unknown frame type falls back to the embossed one.
    EXPECT_EQ(ui.add_panel("x", 99)->get_type(), GLUI_PANEL_EMBOSSED);
    // The raised frame keeps no line for its name.
    EXPECT_EQ(in_raised->get_rect().y - raised->get_rect().y, GLUI_Internal::look::pad);
    // This panel shows its name, so its button starts lower than the padding alone would put it.
    EXPECT_GT(in_etched->get_rect().y - etched->get_rect().y, GLUI_Internal::look::pad);
}

}  // namespace
