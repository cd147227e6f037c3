// Live variables written by the program: every value control follows them
// on sync_live, without a callback, drawing again only when what it shows
// changed, and keeping its own value when the variable holds one it cannot
// take.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"

namespace {

using namespace glui_testing;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::array<float, 16> identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// A quarter turn about Z, column-major.
std::array<float, 16> quarter_turn_z()
{
    return {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// A subwindow with one of every control that holds a value, each bound to
// a variable of the program's.
class SyncTest : public PanelTest {
public:
    SyncTest()
    {
        check = ui.add_checkbox("Check", &check_var, 1, Callbacks::record);
        group = ui.add_radiogroup(&radio_var, 2, Callbacks::record);
        for (const char *n : {"One", "Two", "Three"})
            ui.add_radiobutton_to_group(group, n);
        list = ui.add_listbox("List", &list_var, 3, Callbacks::record);
        for (int id : {10, 20, 30})
            list->add_item(id, ("Item " + std::to_string(id)).c_str());
        spin = ui.add_spinner("Spin", GLUI_SPINNER_FLOAT, &spin_var, 4, Callbacks::record);
        spin->set_float_limits(-4.0f, 4.0f);
        ispin = ui.add_spinner("Int", GLUI_SPINNER_INT, &ispin_var, 5, Callbacks::record);
        text = ui.add_edittext("Text", GLUI_EDITTEXT_TEXT, &text_var, 6, Callbacks::record);
        inum = ui.add_edittext("Count", GLUI_EDITTEXT_INT, &inum_var, 7, Callbacks::record);
        inum->set_int_limits(0, 100);
        fnum = ui.add_edittext("Size", GLUI_EDITTEXT_FLOAT, &fnum_var, 8, Callbacks::record);
        pad = ui.add_translation("XY", GLUI_TRANSLATION_XY, xy_var, 9, Callbacks::record);
        ball = ui.add_rotation("Ball", rot_var.data(), 10, Callbacks::record);
        fit(kRoom);
        host.redisplays.clear();
    }

    int panel_redraws() const
    {
        return (int)std::count(host.redisplays.begin(), host.redisplays.end(), kPanelWindow);
    }
    int main_redraws() const
    {
        return (int)std::count(host.redisplays.begin(), host.redisplays.end(), kMainWindow);
    }
    std::array<float, 16> ball_matrix() const
    {
        std::array<float, 16> m;
        std::copy(ball->matrix(), ball->matrix() + 16, m.begin());
        return m;
    }

    int check_var = 0;
    int radio_var = 0;
    int list_var = 10;
    float spin_var = 1.0f;
    int ispin_var = 3;
    std::string text_var = "start";
    int inum_var = 5;
    float fnum_var = 0.5f;
    float xy_var[2] = {0.0f, 0.0f};
    std::array<float, 16> rot_var{};
    GLUI_Checkbox *check;
    GLUI_RadioGroup *group;
    GLUI_Listbox *list;
    GLUI_Spinner *spin;
    GLUI_Spinner *ispin;
    GLUI_EditText *text;
    GLUI_EditText *inum;
    GLUI_EditText *fnum;
    GLUI_Translation *pad;
    GLUI_Rotation *ball;
};

TEST_F(SyncTest, NothingWrittenNothingDrawn)
{
    for (int pass = 0; pass < 3; ++pass)
        ui.sync_live();
    EXPECT_TRUE(host.redisplays.empty());
    EXPECT_EQ(callbacks(), 0);
}

// What the program writes, and whether the control takes it: a value it
// takes shows with one redraw of the panel and no callback, and the
// variable is not written back; a value it refuses leaves the control as it
// was, with no redraw.
struct Write {
    const char *what;
    std::function<void(SyncTest &)> write;
    std::function<bool(SyncTest &)> shows;  // the control shows what was written
    bool taken;
};

const Write kWrites[] = {
    {"check box ticked", [](SyncTest &t) { t.check_var = 1; },
     [](SyncTest &t) { return t.check->get_int_val() == 1; }, true},
    {"check box: any number but 0 ticks", [](SyncTest &t) { t.check_var = 7; },
     [](SyncTest &t) { return t.check->get_int_val() == 1; }, true},
    {"radio group: a button's number", [](SyncTest &t) { t.radio_var = 2; },
     [](SyncTest &t) { return t.group->get_int_val() == 2; }, true},
    {"radio group: past the last button", [](SyncTest &t) { t.radio_var = 3; },
     [](SyncTest &t) { return t.group->get_int_val() == 0; }, false},
    {"radio group: negative", [](SyncTest &t) { t.radio_var = -1; },
     [](SyncTest &t) { return t.group->get_int_val() == 0; }, false},
    {"listbox: an item's id", [](SyncTest &t) { t.list_var = 30; },
     [](SyncTest &t) { return t.list->get_int_val() == 30 && std::string(t.list->current_text()) == "Item 30"; },
     true},
    {"listbox: no item's id", [](SyncTest &t) { t.list_var = 25; },
     [](SyncTest &t) { return t.list->get_int_val() == 10; }, false},
    {"spinner: a number", [](SyncTest &t) { t.spin_var = 2.5f; },
     [](SyncTest &t) { return t.spin->get_float_val() == 2.5f && std::string(t.spin->get_text()) == "2.5"; },
     true},
    {"spinner: past the limit shows the limit", [](SyncTest &t) { t.spin_var = 9.0f; },
     [](SyncTest &t) { return t.spin->get_float_val() == 4.0f && std::string(t.spin->get_text()) == "4.0"; },
     true},
    {"spinner: NaN", [](SyncTest &t) { t.spin_var = kNaN; },
     [](SyncTest &t) { return t.spin->get_float_val() == 1.0f && std::string(t.spin->get_text()) == "1.0"; },
     false},
    {"spinner: infinity", [](SyncTest &t) { t.spin_var = -kInf; },
     [](SyncTest &t) { return t.spin->get_float_val() == 1.0f; }, false},
    {"int spinner", [](SyncTest &t) { t.ispin_var = -12; },
     [](SyncTest &t) { return t.ispin->get_int_val() == -12 && std::string(t.ispin->get_text()) == "-12"; },
     true},
    {"text field", [](SyncTest &t) { t.text_var = "hello world"; },
     [](SyncTest &t) { return std::string(t.text->get_text()) == "hello world"; }, true},
    {"text field: empty", [](SyncTest &t) { t.text_var.clear(); },
     [](SyncTest &t) { return std::string(t.text->get_text()).empty(); }, true},
    {"text field: too long", [](SyncTest &t) { t.text_var.assign(GLUI_EditText::max_text + 1, 'x'); },
     [](SyncTest &t) { return std::string(t.text->get_text()) == "start"; }, false},
    {"text field: a tab in it", [](SyncTest &t) { t.text_var = "a\tb"; },
     [](SyncTest &t) { return std::string(t.text->get_text()) == "start"; }, false},
    {"int field", [](SyncTest &t) { t.inum_var = 42; },
     [](SyncTest &t) { return t.inum->get_int_val() == 42 && std::string(t.inum->get_text()) == "42"; }, true},
    {"int field: past its limit", [](SyncTest &t) { t.inum_var = 500; },
     [](SyncTest &t) { return t.inum->get_int_val() == 100 && std::string(t.inum->get_text()) == "100"; }, true},
    {"float field", [](SyncTest &t) { t.fnum_var = -0.125f; },
     [](SyncTest &t) { return t.fnum->get_float_val() == -0.125f && std::string(t.fnum->get_text()) == "-0.125"; },
     true},
    {"float field: NaN", [](SyncTest &t) { t.fnum_var = kNaN; },
     [](SyncTest &t) { return t.fnum->get_float_val() == 0.5f; }, false},
    {"translation", [](SyncTest &t) { t.xy_var[0] = 1.5f; t.xy_var[1] = -2.0f; },
     [](SyncTest &t) { return t.pad->get_x() == 1.5f && t.pad->get_y() == -2.0f; }, true},
    {"translation: NaN", [](SyncTest &t) { t.xy_var[1] = kNaN; },
     [](SyncTest &t) { return t.pad->get_y() == 0.0f; }, false},
    {"rotation: a rotation", [](SyncTest &t) { t.rot_var = quarter_turn_z(); },
     [](SyncTest &t) { return t.ball_matrix() == quarter_turn_z(); }, true},
    {"rotation: scaled", [](SyncTest &t) { for (int i : {0, 5, 10}) t.rot_var[(size_t)i] = 2.0f; },
     [](SyncTest &t) { return t.ball_matrix() == identity(); }, false},
    {"rotation: a mirror", [](SyncTest &t) { t.rot_var[0] = -1.0f; },
     [](SyncTest &t) { return t.ball_matrix() == identity(); }, false},
    {"rotation: NaN", [](SyncTest &t) { t.rot_var[5] = kNaN; },
     [](SyncTest &t) { return t.ball_matrix() == identity(); }, false},
};

// A panel of its own for each case.
struct Fresh : SyncTest {
    void TestBody() override {}
};

TEST(Sync, EachControlTakesWhatItCanShowAndRefusesTheRest)
{
    for (const Write &w : kWrites) {
        SCOPED_TRACE(w.what);
        Fresh fresh;  // each write from the start state
        w.write(fresh);
        // What the program wrote stays as written, taken or not.
        const int check_before = fresh.check_var;
        const std::string text_before = fresh.text_var;
        const float spin_before = fresh.spin_var;
        const int inum_before = fresh.inum_var;
        fresh.ui.sync_live();
        EXPECT_TRUE(w.shows(fresh));
        EXPECT_EQ(fresh.panel_redraws(), w.taken ? 1 : 0);
        EXPECT_EQ(fresh.main_redraws(), 0);
        EXPECT_EQ(fresh.callbacks(), 0);
        EXPECT_EQ(fresh.check_var, check_before);
        EXPECT_EQ(fresh.text_var, text_before);
        EXPECT_TRUE(std::isnan(spin_before) || fresh.spin_var == spin_before);
        EXPECT_EQ(fresh.inum_var, inum_before);
        // Followed once: the next passes draw nothing.
        fresh.host.redisplays.clear();
        fresh.ui.sync_live();
        fresh.ui.sync_live();
        EXPECT_EQ(fresh.panel_redraws(), 0);
        EXPECT_TRUE(w.shows(fresh));
    }
}

// The user's typing is not overwritten: while the text is edited, the
// field keeps it; the edit ends by the user's commit (which stores the
// user's number) or abandon (after which the program's shows).
TEST_F(SyncTest, AFieldBeingEditedKeepsTheUsersTextUntilTheEditEnds)
{
    struct Field {
        const char *what;
        GLUI_Control *control;
        std::function<void()> program_writes;
        std::function<std::string()> shown;
        const char *typed;
        const char *program_value;
        const char *committed;  // what the field shows of the user's value
    };
    const Field fields[] = {
        {"spinner", spin, [this] { spin_var = 2.0f; }, [this] { return spin->get_text(); }, "3",
         "2.0", "3.0"},
        {"text field", text, [this] { text_var = "program"; }, [this] { return text->get_text(); },
         "user", "program", "user"},
        {"int field", inum, [this] { inum_var = 9; }, [this] { return inum->get_text(); }, "8",
         "9", "8"},
    };
    for (const Field &f : fields) {
        SCOPED_TRACE(f.what);
        // Abandoned: the program's value shows at the next pass.
        ui.set_focus(nullptr);
        ui.set_focus(f.control, true);  // by Tab: all selected
        type(f.typed);
        f.program_writes();
        ui.sync_live();
        EXPECT_EQ(f.shown(), f.typed);
        key(GLUI_Internal::KEY_ESCAPE);
        ui.sync_live();
        EXPECT_EQ(f.shown(), f.program_value);
        // Committed: the user's value is stored and called back.
        ui.set_focus(nullptr);
        ui.set_focus(f.control, true);
        type(f.typed);
        f.program_writes();
        ui.sync_live();
        host.calls.clear();
        key(GLUI_Internal::KEY_ENTER);
        EXPECT_EQ(callbacks(), 1);
        ui.sync_live();
        EXPECT_EQ(f.shown(), f.committed);
    }
    EXPECT_EQ(spin_var, 3.0f);
    EXPECT_EQ(text_var, "user");
    EXPECT_EQ(inum_var, 8);
}

TEST_F(SyncTest, AFocusedFieldNotEditedFollowsAndStaysSelected)
{
    ui.set_focus(spin, true);
    ASSERT_TRUE(spin->editing());
    spin_var = -3.0f;
    ui.sync_live();
    EXPECT_STREQ(spin->get_text(), "-3.0");
    type("1");  // the selection is replaced by what is typed
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(spin_var, 1.0f);
}

TEST_F(SyncTest, ADragInProgressKeepsItsOwnValueThenFollows)
{
    const GLUI_Internal::Rect r = pad->pad_rect();
    press(center_x(r), center_y(r));
    send(GLUI_Internal::Event::motion(center_x(r) + 10, center_y(r)));
    const float dragged_x = xy_var[0];
    ASSERT_NE(dragged_x, 0.0f);
    xy_var[1] = 5.0f;  // the program writes mid-drag
    ui.sync_live();
    EXPECT_EQ(pad->get_y(), 0.0f);
    release(center_x(r) + 10, center_y(r));
    xy_var[1] = 5.0f;
    ui.sync_live();
    EXPECT_EQ(pad->get_y(), 5.0f);
    EXPECT_EQ(pad->get_x(), dragged_x);
}

// A rotation the program set is where the next drag starts from.
TEST_F(SyncTest, TheBallTurnsOnFromTheOrientationTheProgramWrote)
{
    rot_var = quarter_turn_z();
    ui.sync_live();
    const GLUI_Internal::Rect b = ball->ball_rect();
    // A drag that moves nothing: a press and a motion back to the press point.
    press(center_x(b), center_y(b));
    send(GLUI_Internal::Event::motion(center_x(b) + 1, center_y(b)));
    send(GLUI_Internal::Event::motion(center_x(b), center_y(b)));
    release(center_x(b), center_y(b));
    for (size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(rot_var[i], quarter_turn_z()[i], 1e-5f) << i;
}

}  // namespace
