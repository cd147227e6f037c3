// A control kind that is none of the library's (tally.h, the example of
// docs/panel-library.md's Adding a control): made on the internal
// interface alone, it takes its place in the layout and the printout,
// the focus, the pointer, the keys and the change order as the library's
// own controls do, with no list of kinds anywhere to add it to.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "glui_testing/layout_print.h"
#include "glui_testing/panel_test.h"
#include "tally.h"

namespace {

using GLUI_Internal::Event;
using glui_testing::Call;
using glui_testing::Callbacks;
using glui_testing::kMainWindow;
using glui_testing::kPanelWindow;
using glui_testing::PanelTest;

constexpr int kTallyId = 7;

class OwnControl : public PanelTest {
public:
    OwnControl()
    {
        check = ui.add_checkbox("Before", &check_var);
        roll = ui.add_rollout("Roll");
        tally = new Tally(roll, "Count", &count, kTallyId, Callbacks::record);
        Callbacks::watched = &count;
        fit(kRoom);
    }

    // The calls since the last clear, less the panel's own redraws.
    std::vector<Call> calls() const { return host.without({{Call::Redisplay, kPanelWindow}}); }

    int check_var = 0;
    int count = 3;
    GLUI_Checkbox *check;
    GLUI_Rollout *roll;
    Tally *tally;
};

TEST_F(OwnControl, IsLaidOutAndPrintedWithItsPartsAndFoldedAway)
{
    const GLUI_Rect r = tally->get_rect();
    EXPECT_FALSE(r.empty());
    EXPECT_GE(r.y, check->get_rect().y + check->get_rect().h);  // after the check box
    const GLUI_Rect box = tally->box_rect();
    EXPECT_EQ(box.x + box.w, r.x + r.w);  // the box at its right end
    char line[160];
    std::snprintf(line, sizeof line,
                  "kind=tally name=\"Count\" shown=1 x=%d y=%d w=%d h=%d box=%d,%d,%d,%d\n", r.x,
                  r.y, r.w, r.h, box.x, box.y, box.w, box.h);
    EXPECT_NE(glui_testing::controls_text(&ui).find(line), std::string::npos)
        << glui_testing::controls_text(&ui);
    // In a closed rollout its rectangle and parts are empty, as every
    // control's are.
    roll->close();
    ui.ensure_layout();
    EXPECT_TRUE(tally->get_rect().empty());
    EXPECT_TRUE(tally->box_rect().empty());
    const std::string text = glui_testing::controls_text(&ui);
    const std::size_t at = text.find("kind=tally name=\"Count\" shown=0 ");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find(" box=", at), 13), " box=0,0,0,0\n") << text;
}

// Each way the user adds one stores it, then redisplays the main window
// and calls back there; the box holds the pointer from the press to the
// release, and a release off the box adds nothing.
TEST_F(OwnControl, AClickOrAnActivationKeyAddsOneInTheChangeOrder)
{
    const std::vector<Call> one_change{{Call::Redisplay, kMainWindow},
                                       {Call::SetCurrent, kMainWindow},
                                       {Call::Callback, kTallyId, 4}};
    const GLUI_Rect box = tally->box_rect();
    struct Way {
        const char *what;
        std::function<void(OwnControl &)> act;
        bool adds;
    };
    const std::vector<Way> ways{
        {"a click on the box", [&](OwnControl &t) { t.click_in(box); }, true},
        {"a click on the label",
         [&](OwnControl &t) { t.click_at(t.tally->get_rect().x + 1, glui_testing::center_y(box)); },
         false},
        {"a press on the box, the release off it",
         [&](OwnControl &t) {
             t.press(glui_testing::center_x(box), glui_testing::center_y(box));
             t.release(box.x - 20, glui_testing::center_y(box));
         },
         false},
        {"Space with the focus",
         [](OwnControl &t) {
             t.ui.set_focus(t.tally, true);
             t.key(' ');
         },
         true},
        {"Enter with the focus",
         [](OwnControl &t) {
             t.ui.set_focus(t.tally, true);
             t.key(GLUI_Internal::KEY_ENTER);
         },
         true},
        {"a wheel click over the box",
         [&](OwnControl &t) {
             t.send(Event::press(glui_testing::center_x(box), glui_testing::center_y(box), 3));
             t.send(Event::release(glui_testing::center_x(box), glui_testing::center_y(box), 3));
         },
         false},
    };
    for (const Way &w : ways) {
        SCOPED_TRACE(w.what);
        count = 3;
        ui.sync_live();
        ui.set_focus(nullptr);
        host.calls.clear();
        w.act(*this);
        EXPECT_EQ(count, w.adds ? 4 : 3);
        EXPECT_EQ(tally->get_int_val(), count);
        EXPECT_EQ(calls(), w.adds ? one_change : std::vector<Call>{});
    }
}

TEST_F(OwnControl, TakesTheFocusByTabAndByAClickAndNotWhileDisabled)
{
    ui.set_focus(roll, true);  // the rollout's header, just before it
    key('\t');
    EXPECT_EQ(ui.focus(), tally);
    ui.set_focus(nullptr);
    click_in(tally->box_rect());
    EXPECT_EQ(ui.focus(), tally);
    EXPECT_EQ(count, 4);
    tally->disable();
    EXPECT_NE(ui.focus(), tally);
    host.calls.clear();
    click_in(tally->box_rect());
    EXPECT_EQ(count, 4);
    EXPECT_EQ(callbacks(), 0);
    ui.set_focus(roll, true);
    key('\t');
    EXPECT_NE(ui.focus(), tally);
}

// The program's calls and its writes to the variable change the count and
// call nothing back.
TEST_F(OwnControl, TheProgramSetsTheCountWithNoCallback)
{
    tally->set_int_val(10);
    EXPECT_EQ(count, 10);
    tally->set_float_val(11.6f);  // the nearest int, as every whole-valued control
    EXPECT_EQ(count, 12);
    EXPECT_EQ(tally->get_float_val(), 12.0f);
    count = 20;
    ui.sync_live();
    EXPECT_EQ(tally->get_int_val(), 20);
    EXPECT_EQ(calls(), std::vector<Call>{});  // no callback, no redisplay of the main window
}

}  // namespace
