// The scroll bar, the list and the file browser, display-free: a scroll
// bar's value under its arrows, trough, thumb and the wheel (int and
// float, clamped and wrapped, at a speed), the list's clicks by the host's
// clock, keys, type-ahead and the wheel, items going while it is scrolled
// or its bar is held, and the browser over a folder tree made for the test.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "directory.h"
#include "glui_testing/panel_test.h"
#include "look.h"
#include "scroll_bar.h"

namespace {

using namespace glui_testing;

using GLUI_Internal::Event;
using GLUI_Internal::Rect;
using Part = GLUI_Internal::ScrollBar::Part;

constexpr int kId = 9;

// The ASSERT leaves only this helper: the calling test goes on, marked as failed. The rectangle is
// looked up on each call, so a click after a step finds the part where it is by then.
void click_part(PanelTest &t, const GLUI_Internal::ScrollBar &bar, Part part)
{
    const Rect r = bar.part_rect(part);
    ASSERT_FALSE(r.empty());
    t.click_in(r);
}

// --- GLUI_Scrollbar ---------------------------------------------------------------

class ScrollbarTest : public PanelTest {};

enum class Act { Back, Forward, PageBack, PageForward, WheelUp, WheelDown };

// One row of the table, for int and float bars alike. Limits, start and result are floats even for
// an int bar, so the int rows keep to small whole numbers, which a float holds exactly.
struct BarCase {
    const char *what;
    bool is_float;
    float low, high;
    int limit;
    // Multiplies the step. Over 0 .. 2 a float step is 0.02, so speed 10 makes it 0.2 and one step
    // back from 1 gives 0.8.
    float speed;
    float start;
    Act act;
    int times;
    float expected;
    // Counts the changes over all `times` presses, not the presses: from 9, three steps forward
    // under a limit of 10 give 10, 10, 10 and one callback.
    int callbacks;
};

TEST_F(ScrollbarTest, ArrowsTroughAndWheelStepWithinTheLimits)
{
    // An int range that wraps counts both ends as separate values: 0 .. 359 has 360 of them, so
    // 355 + 10 = 365 becomes 5, and 10 + 1 over 0 .. 10 becomes 0. On a float range the two ends
    // are one place: 356.4 + 3.6 = 360 comes out as 0. An int step is at least 1, hence 50 to 49
    // at speed 0.3. Pages stop at the end even with wrapping on: 95 + 10 gives 100.
    const BarCase cases[] = {
        {"int arrow", false, 0, 10, GLUI_LIMIT_CLAMP, 1, 4, Act::Forward, 2, 6, 2},
        {"int stops at the top", false, 0, 10, GLUI_LIMIT_CLAMP, 1, 10, Act::Forward, 1, 10, 0},
        {"int stops at the bottom", false, 0, 10, GLUI_LIMIT_CLAMP, 1, 0, Act::Back, 3, 0, 0},
        {"limits in either order", false, 10, 0, GLUI_LIMIT_CLAMP, 1, 9, Act::Forward, 3, 10, 1},
        {"none clamps as well", false, 0, 10, GLUI_LIMIT_NONE, 1, 10, Act::Forward, 1, 10, 0},
        {"int wraps past the top", false, 0, 10, GLUI_LIMIT_WRAP, 1, 10, Act::Forward, 1, 0, 1},
        {"int wraps past the bottom", false, 0, 10, GLUI_LIMIT_WRAP, 1, 0, Act::Back, 1, 10, 1},
        {"int wraps a long step", false, 0, 359, GLUI_LIMIT_WRAP, 10, 355, Act::Forward, 1, 5, 1},
        {"speed 5", false, 0, 100, GLUI_LIMIT_CLAMP, 5, 50, Act::Forward, 2, 60, 2},
        {"slow int steps stay whole", false, 0, 100, GLUI_LIMIT_CLAMP, 0.3f, 50, Act::Back, 1, 49, 1},
        {"a page is a tenth", false, 0, 100, GLUI_LIMIT_CLAMP, 1, 0, Act::PageForward, 1, 10, 1},
        {"pages clamp, never wrap", false, 0, 100, GLUI_LIMIT_WRAP, 1, 95, Act::PageForward, 1, 100, 1},
        {"float a hundredth", true, 0, 2, GLUI_LIMIT_CLAMP, 1, 1, Act::Forward, 1, 1.02f, 1},
        {"float speed", true, 0, 2, GLUI_LIMIT_CLAMP, 10, 1, Act::Back, 1, 0.8f, 1},
        {"float wraps as an angle", true, 0, 360, GLUI_LIMIT_WRAP, 1, 356.4f, Act::Forward, 1, 0, 1},
        {"wheel down steps forward", false, 0, 10, GLUI_LIMIT_CLAMP, 1, 5, Act::WheelDown, 2, 7, 2},
        {"wheel up steps back", false, 0, 10, GLUI_LIMIT_CLAMP, 1, 5, Act::WheelUp, 1, 4, 1},
        {"wheel wraps as an arrow", false, 0, 10, GLUI_LIMIT_WRAP, 1, 0, Act::WheelUp, 1, 10, 1},
    };
    for (const BarCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a panel of its own, so no value, layout or held button carries over. The
        // host is shared by all of them, which is why its calls are cleared before the presses.
        GLUI ui2(host, metrics, kPanelWindow);
        ui2.set_main_gfx_window(kMainWindow);
        int ivar = 0;
        float fvar = 0;
        GLUI_Scrollbar *sb =
            c.is_float ? new GLUI_Scrollbar(&ui2, "bar", GLUI_SCROLL_VERTICAL, &fvar, kId, Callbacks::record)
                       : new GLUI_Scrollbar(&ui2, "bar", GLUI_SCROLL_VERTICAL, &ivar, kId, Callbacks::record);
        sb->set_h(200);
        if (c.is_float)
            sb->set_float_limits(c.low, c.high, c.limit);
        else
            sb->set_int_limits((int)c.low, (int)c.high, c.limit);
        sb->set_speed(c.speed);
        // The limits have to be in place before the start value: an int bar begins with an upper
        // limit of 100, so a start of 355 set earlier would be cut down to 100.
        sb->set_float_val(c.start);
        const GLUI_Internal::Size s = ui2.content_size();
        ui2.set_size(s.w + kRoom, s.h + kRoom);
        ui2.ensure_layout();
        host.calls.clear();
        const GLUI_Internal::ScrollBar &bar = sb->bar();
        for (int i = 0; i < c.times; ++i) {
            // Asked for again in each round, since the thumb and the troughs move with the value.
            // The wheel only needs a point on the bar, and the thumb's centre serves. A trough can
            // shrink to nothing when the thumb reaches an end, so an empty rectangle stops the
            // test before it presses in the wrong place.
            const Rect r = bar.part_rect(c.act == Act::Back          ? Part::BackArrow
                                         : c.act == Act::Forward     ? Part::ForwardArrow
                                         : c.act == Act::PageBack    ? Part::BackTrough
                                         : c.act == Act::PageForward ? Part::ForwardTrough
                                                                     : Part::Thumb);
            ASSERT_FALSE(r.empty());
            if (c.act == Act::WheelUp || c.act == Act::WheelDown) {
                // The wheel arrives as button presses: 3 is up and lowers the value, 4 is down and
                // raises it.
                const int button = c.act == Act::WheelUp ? 3 : 4;
                ui2.dispatch(Event::press(center_x(r), center_y(r), button));
                ui2.dispatch(Event::release(center_x(r), center_y(r), button));
            } else {
                ui2.dispatch(Event::press(center_x(r), center_y(r)));
                ui2.dispatch(Event::release(center_x(r), center_y(r)));
            }
        }
        EXPECT_FLOAT_EQ(sb->get_float_val(), c.expected);
        EXPECT_FLOAT_EQ(c.is_float ? fvar : (float)ivar, c.expected) << "the live variable";
        EXPECT_EQ(host.count(Call::Callback), c.callbacks);
        EXPECT_EQ(ui2.focus(), nullptr) << "a bar takes no focus";
    }
}

// The drag goes far past both ends, then a little way forward, then back to the pressed point,
// with the button down throughout.
TEST_F(ScrollbarTest, TheThumbDraggedReachesTheLimitsExactlyAndComesBackToItsStart)
{
    for (bool is_float : {false, true}) {
        SCOPED_TRACE(is_float ? "float" : "int");
        GLUI ui2(host, metrics, kPanelWindow);
        float fvar = 0;
        int ivar = 0;
        GLUI_Scrollbar *sb = is_float ? new GLUI_Scrollbar(&ui2, "h", GLUI_SCROLL_HORIZONTAL, &fvar)
                                      : new GLUI_Scrollbar(&ui2, "h", GLUI_SCROLL_HORIZONTAL, &ivar);
        if (is_float)
            sb->set_float_limits(-1.5f, 2.5f);
        else
            sb->set_int_limits(-7, 1000);
        sb->set_w(300);
        // Over -7 .. 1000 on a bar 300 pixels wide, one pixel stands for more than three ints. The
        // pointer's place alone could not tell 300 from its neighbours, so the return to x below
        // checks that the value at the start of the drag comes back, not one near it.
        sb->set_float_val(is_float ? 0.25f : 300.0f);
        ui2.set_size(400, 100);
        ui2.ensure_layout();
        const float start = sb->get_float_val();
        const Rect t = sb->bar().thumb();
        // Taken once, before the thumb moves: the motions below are offsets from the point
        // pressed, not from where the thumb has got to.
        const int x = center_x(t), y = center_y(t);
        ui2.dispatch(Event::press(x, y));
        ui2.dispatch(Event::motion(x + 1000, y));
        EXPECT_FLOAT_EQ(sb->get_float_val(), is_float ? 2.5f : 1000.0f);
        ui2.dispatch(Event::motion(x - 1000, y));
        EXPECT_FLOAT_EQ(sb->get_float_val(), is_float ? -1.5f : -7.0f);
        // Only the direction is checked, because the exact value after 40 pixels depends on the
        // length of the trough.
        ui2.dispatch(Event::motion(x + 40, y));
        EXPECT_GT(sb->get_float_val(), start);
        ui2.dispatch(Event::motion(x, y));
        EXPECT_FLOAT_EQ(sb->get_float_val(), start) << "back where the drag started";
        ui2.dispatch(Event::release(x, y));
        EXPECT_FLOAT_EQ(is_float ? fvar : (float)ivar, start);
    }
}

// No real time passes: the test moves the host's clock and calls idle itself. The press steps at
// once. Nothing more happens by 0.2 s, the first repeat has come by 0.45 s, and another comes
// within the next 0.06 s.
TEST_F(ScrollbarTest, AHeldArrowRepeatsByTheHostsClock)
{
    int v = 0;
    GLUI_Scrollbar *sb = new GLUI_Scrollbar(&ui, "v", GLUI_SCROLL_VERTICAL, &v);
    fit(kRoom);
    const Rect r = sb->bar().forward_arrow();
    press(center_x(r), center_y(r));
    EXPECT_EQ(v, 1);
    host.clock += 0.2;
    ui.idle();
    EXPECT_EQ(v, 1) << "before the repeat delay";
    host.clock += 0.25;
    ui.idle();
    EXPECT_EQ(v, 2);
    host.clock += 0.06;
    ui.idle();
    EXPECT_EQ(v, 3);
    release(center_x(r), center_y(r));
    host.clock += 1.0;
    ui.idle();
    EXPECT_EQ(v, 3) << "the release ends the repeat";
    // Back at zero once the repeat is over, so the bar leaves no idle request behind after the
    // release.
    EXPECT_EQ(host.idle_balance, 0);
}

// Follows one value through every way the program can change it: 5 from the variable, 500 cut to
// 100, then 50 by the new limits, 20 as written, and 90 taken as 50. The callback is connected all
// along, so the final count of zero covers each of these steps.
TEST_F(ScrollbarTest, ProgramCallsAndItsVariableCallNothingBack)
{
    int v = 5;
    GLUI_Scrollbar *sb = new GLUI_Scrollbar(&ui, "v", GLUI_SCROLL_VERTICAL, &v, kId, Callbacks::record);
    fit(kRoom);
    EXPECT_EQ(sb->get_int_val(), 5) << "the first value is the variable's";
    sb->set_int_val(500);
    EXPECT_EQ(v, 100) << "clamped to the default limits";
    sb->set_int_limits(0, 50);
    EXPECT_EQ(v, 50) << "new limits bring the value within";
    v = 20;
    ui.sync_live();
    EXPECT_EQ(sb->get_int_val(), 20);
    v = 90;
    ui.sync_live();
    EXPECT_EQ(sb->get_int_val(), 50) << "a written value is taken within the limits";
    // A negative speed does not take hold: 1 stays in force, so the arrows cannot be turned round
    // this way.
    sb->set_speed(-1);
    EXPECT_FLOAT_EQ(sb->get_speed(), 1.0f);
    EXPECT_EQ(callbacks(), 0);
}

// What the callbacks of a bar driving a list saw, in order.
std::vector<std::string> g_seen;
// Both callbacks write to one global log, so the order in which the bar calls them can be read
// from it. The test has to clear the log first.
void own_cb(GLUI_Control *c)
{
    g_seen.push_back("own " + std::to_string(c->get_int_val()));
}
// The casts hold only for a bar whose associated object is a list, as set_object_callback arranges
// below. It logs the list's first row rather than the bar's value, which shows that the list has
// already moved when the callback runs.
void object_cb(GLUI_Control *c)
{
    auto *bar = static_cast<GLUI_Scrollbar *>(c);
    auto *list = static_cast<GLUI_List *>(bar->associated_object);
    g_seen.push_back("object " + std::to_string(list->get_start()));
}

TEST_F(ScrollbarTest, ABarDrivesAListAndTheListKeepsItInStep)
{
    g_seen.clear();
    GLUI_List *list = new GLUI_List(&ui, true);
    for (int i = 0; i < 30; ++i)
        list->add_item(i, ("item " + std::to_string(i)).c_str());
    new GLUI_Column(&ui, false);
    GLUI_Scrollbar *sb = new GLUI_Scrollbar(&ui, "s", GLUI_SCROLL_VERTICAL, GLUI_SCROLL_INT, 3, own_cb);
    sb->set_object_callback(object_cb, list);
    fit(kRoom);
    EXPECT_EQ(sb->associated_object, list);
    // The largest first row that still fills the view: with 30 items and, say, 10 rows, it is 20.
    const int last = 30 - list->rows();
    click_part(*this, sb->bar(), Part::ForwardArrow);
    click_part(*this, sb->bar(), Part::ForwardArrow);
    EXPECT_EQ(list->get_start(), 2);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"own 1", "object 1", "own 2", "object 2"}));
    // The list scrolled by its own wheel: the bar follows, calling nothing.
    g_seen.clear();
    const Rect r = list->get_rect();
    // The press alone scrolls by one row, from 2 to 3, and the bar takes over the new position.
    ui.dispatch(Event::press(center_x(r), center_y(r), 4));
    EXPECT_EQ(sb->get_int_val(), 3);
    // Far past the end on purpose. The bar was given no limits here, so stopping at `last` shows
    // that the list set them; the list follows the bar although the program moved it, and neither
    // callback runs.
    sb->set_int_val(1000);
    EXPECT_EQ(list->get_start(), last) << "the bar's range is the list's";
    EXPECT_TRUE(g_seen.empty());
}

// An int bar keeps every int its variable can hold: the arrows, the wheel,
// the trough and the thumb over limits as wide as the int range, clamped
// and wrapped, give exactly the int stepped or dragged to, in the variable,
// get_int_val and the callback alike.
class IntBarTest : public PanelTest {
public:
    // A vertical bar on `var` in panel window `g`, 200 pixels long, within
    // the limits, at `start`, laid out with the calls made so far forgotten.
    GLUI_Scrollbar *make(GLUI &g, int low, int high, int limit, int start)
    {
        GLUI_Scrollbar *sb =
            new GLUI_Scrollbar(&g, "bar", GLUI_SCROLL_VERTICAL, &var, kId, Callbacks::record);
        sb->set_h(200);
        // Limits first, then the value: a start such as INT_MAX would otherwise be clamped to the
        // bar's initial limits.
        sb->set_int_limits(low, high, limit);
        sb->set_int_val(start);
        const GLUI_Internal::Size s = g.content_size();
        g.set_size(s.w + kRoom, s.h + kRoom);
        g.ensure_layout();
        host.calls.clear();
        seen.clear();
        // The probe keeps a pointer to this bar, and a later call of make replaces it, so only the
        // bar made last is watched. It reads the variable and the getter during the callback,
        // which shows that both are already up to date by then.
        Callbacks::probe = [this, sb](int) { seen.push_back({var, sb->get_int_val()}); };
        return sb;
    }

    // One variable serves every bar a test makes. make overwrites what the bar before it left
    // there.
    int var = 0;
    // The variable and get_int_val at each callback.
    std::vector<std::pair<int, int>> seen;
};

enum class IntAct { Back, Forward, PageBack, PageForward, WheelDown, ThumbToEnd, ThumbToStart };

TEST_F(IntBarTest, StepsPagesAndDragsKeepTheIntExactlyOverTheWholeRange)
{
    // Start and result are ints here, unlike in BarCase: a float has 24 bits of precision and
    // cannot hold 16777217, the very value several rows depend on.
    struct Case {
        const char *what;
        int low, high, limit;
        int start;
        IntAct act;
        int expected;
    };
    constexpr int C = GLUI_LIMIT_CLAMP, W = GLUI_LIMIT_WRAP;
    // The whole range is 4294967295 wide, more than an int can hold, and several rows step past an
    // end, as 2000000000 + 214748364 does. Steps, pages and wrapping therefore have to be worked
    // out in something wider than int. Expected pages, for example: 2147483647 - 214748364 =
    // 1932735283, and -2147483648 + 429496729 = -1717986919.
    const Case cases[] = {
        {"a step past 2^24", 0, INT_MAX, C, 16777216, IntAct::Forward, 16777217},
        {"a step past 2^24, wrapping", INT_MIN, INT_MAX, W, 16777216, IntAct::Forward, 16777217},
        {"a step past -2^24", INT_MIN, INT_MAX, C, -16777216, IntAct::Back, -16777217},
        {"a step back from INT_MAX", 0, INT_MAX, C, INT_MAX, IntAct::Back, INT_MAX - 1},
        {"the wheel steps by one", INT_MIN, INT_MAX, C, INT_MAX - 1, IntAct::WheelDown, INT_MAX},
        {"clamped at INT_MAX", 0, INT_MAX, C, INT_MAX, IntAct::Forward, INT_MAX},
        {"clamped at INT_MAX, whole range", INT_MIN, INT_MAX, C, INT_MAX, IntAct::Forward, INT_MAX},
        {"clamped at INT_MIN", INT_MIN, INT_MAX, C, INT_MIN, IntAct::Back, INT_MIN},
        {"INT_MAX wraps to 0", 0, INT_MAX, W, INT_MAX, IntAct::Forward, 0},
        {"INT_MAX wraps to INT_MIN", INT_MIN, INT_MAX, W, INT_MAX, IntAct::Forward, INT_MIN},
        {"INT_MIN wraps to INT_MAX", INT_MIN, INT_MAX, W, INT_MIN, IntAct::Back, INT_MAX},
        {"0 wraps to INT_MAX", 0, INT_MAX, W, 0, IntAct::Back, INT_MAX},
        {"the thumb to the end", 0, INT_MAX, C, 5, IntAct::ThumbToEnd, INT_MAX},
        {"the thumb to the end, wrapping", INT_MIN, INT_MAX, W, 5, IntAct::ThumbToEnd, INT_MAX},
        {"the thumb to the start", INT_MIN, INT_MAX, C, 5, IntAct::ThumbToStart, INT_MIN},
        // A page is a tenth of the range, rounded down: 214748364 and 429496729.
        {"a page back from INT_MAX", 0, INT_MAX, C, INT_MAX, IntAct::PageBack, 1932735283},
        {"a page back from INT_MAX, whole range", INT_MIN, INT_MAX, C, INT_MAX, IntAct::PageBack,
         1717986918},
        {"a page forward from INT_MIN", INT_MIN, INT_MAX, W, INT_MIN, IntAct::PageForward,
         -1717986919},
        {"a page stops at INT_MAX", 0, INT_MAX, W, 2000000000, IntAct::PageForward, INT_MAX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GLUI g(host, metrics, kPanelWindow);
        g.set_main_gfx_window(kMainWindow);
        GLUI_Scrollbar *sb = make(g, c.low, c.high, c.limit, c.start);
        // If the start value itself arrived altered, the result of the step would mean nothing, so
        // the test stops here instead.
        ASSERT_EQ(var, c.start);
        ASSERT_EQ(sb->get_int_val(), c.start);
        const GLUI_Internal::ScrollBar &bar = sb->bar();
        const Part part = c.act == IntAct::Back          ? Part::BackArrow
                          : c.act == IntAct::Forward     ? Part::ForwardArrow
                          : c.act == IntAct::PageBack    ? Part::BackTrough
                          : c.act == IntAct::PageForward ? Part::ForwardTrough
                                                         : Part::Thumb;
        const Rect r = bar.part_rect(part);
        // Matters most for the page forward from 2000000000: the thumb is then near its end, and
        // only a short piece of trough is left to press.
        ASSERT_FALSE(r.empty());
        const int x = center_x(r), y = center_y(r);
        if (c.act == IntAct::WheelDown) {
            g.dispatch(Event::press(x, y, 4));
            g.dispatch(Event::release(x, y, 4));
        } else if (part == Part::Thumb) {
            // The bar is 200 pixels long, so 1000 pixels either way is past the end wherever the
            // thumb starts.
            const int to = y + (c.act == IntAct::ThumbToEnd ? 1000 : -1000);
            g.dispatch(Event::press(x, y));
            g.dispatch(Event::motion(x, to));
            g.dispatch(Event::release(x, to));
        } else {
            g.dispatch(Event::press(x, y));
            g.dispatch(Event::release(x, y));
        }
        EXPECT_EQ(var, c.expected) << "the live variable";
        EXPECT_EQ(sb->get_int_val(), c.expected);
        // The float getter can only give the nearest float, 16777216 for 16777217. The expected
        // int is therefore rounded in the same way before the two are compared.
        EXPECT_FLOAT_EQ(sb->get_float_val(), static_cast<float>(c.expected));
        if (c.expected == c.start)
            EXPECT_TRUE(seen.empty()) << "nothing changed, nothing called back";
        else
            EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{c.expected, c.expected}}));
    }
}

// The program's ints and floats on an int bar, and what it writes in the
// variable: exact, within the limits, never called back; a bar without a
// variable keeps its int as well.
TEST_F(IntBarTest, TheProgramsValuesAndLimitsAreKeptExactly)
{
    GLUI_Scrollbar *sb = make(ui, INT_MIN, INT_MAX, GLUI_LIMIT_CLAMP, 16777217);
    EXPECT_EQ(var, 16777217);
    EXPECT_EQ(sb->get_int_val(), 16777217);
    // 1e9 is exact as a float, so the step that follows must give 1000000001, a number no float
    // can hold: the bar has to count on from an int.
    sb->set_float_val(1e9f);
    EXPECT_EQ(var, 1000000000);
    click_part(*this, sb->bar(), Part::ForwardArrow);
    EXPECT_EQ(var, 1000000001) << "a step from a float the program set";
    // Forgets the one callback the click made, so that the zero at the end stands for the
    // program's own changes alone.
    host.calls.clear();
    // Beyond the int range. In C++ converting such a float to int is undefined, so the value has
    // to be limited before it is converted.
    sb->set_float_val(3e9f);
    EXPECT_EQ(var, INT_MAX);
    sb->set_float_val(-3e9f);
    EXPECT_EQ(var, INT_MIN);
    sb->set_float_val(16777216.5f);  // the float 16777216
    EXPECT_EQ(var, 16777216);
    var = 2147483646;
    ui.sync_live();
    EXPECT_EQ(sb->get_int_val(), 2147483646) << "a written int is taken exactly";
    // Limits between floats: the int stops at the limit itself.
    sb->set_int_limits(-16777217, 2000000001);
    // Floats near 2000000001 lie 128 apart, and above 2^24 they lie 2 apart, so limits kept as
    // floats would move both ends. From here on the variable and the bar may differ: a written
    // value outside the limits is clamped in the bar but not written back.
    sb->set_int_val(INT_MAX);
    EXPECT_EQ(var, 2000000001);
    EXPECT_EQ(sb->get_int_val(), 2000000001);
    var = INT_MIN;
    ui.sync_live();
    EXPECT_EQ(var, INT_MIN) << "the variable keeps what the program wrote";
    EXPECT_EQ(sb->get_int_val(), -16777217);
    EXPECT_EQ(callbacks(), 0);

    // With no variable to read back, the int must be kept in the control itself. The nearest float
    // to 123456789 is 123456792, so a value kept as a float would show.
    GLUI_Scrollbar *bare = new GLUI_Scrollbar(&ui, "bare", GLUI_SCROLL_VERTICAL, GLUI_SCROLL_INT);
    bare->set_int_limits(0, INT_MAX);
    bare->set_int_val(123456789);
    EXPECT_EQ(bare->get_int_val(), 123456789) << "no variable";
}

// Float limits of an int bar stop at the whole numbers within them: the
// program's values, the arrows and the thumb dragged to either end reach
// those and no further.
TEST_F(IntBarTest, FloatLimitsStopAtTheWholeNumbersWithinThem)
{
    GLUI_Scrollbar *sb = make(ui, 0, 100, GLUI_LIMIT_CLAMP, 50);
    // The whole numbers within 0.5 .. 9.7 are 1 to 9, so 50 becomes 9, where rounding the limit
    // would give 10. In the same way -3 becomes 1 below, not 0.
    sb->set_float_limits(0.5f, 9.7f);
    EXPECT_EQ(var, 9);
    sb->set_int_val(-3);
    EXPECT_EQ(var, 1);
    EXPECT_EQ(callbacks(), 0);
    click_part(*this, sb->bar(), Part::BackArrow);
    EXPECT_EQ(var, 1) << "the arrow stops at 1";
    // Fetched after the click, with the value at 1. From there the drag first goes to the end and
    // then back past the start, all in one press.
    const Rect t = sb->bar().thumb();
    press(center_x(t), center_y(t));
    send(Event::motion(center_x(t), center_y(t) + 1000));
    EXPECT_EQ(var, 9) << "the thumb at the end";
    send(Event::motion(center_x(t), center_y(t) - 1000));
    EXPECT_EQ(var, 1) << "the thumb at the start";
    release(center_x(t), center_y(t) - 1000);
    // The log has not been cleared since make, so it also shows that the new limits, the program's
    // value, the click on the arrow at its limit and the release called nothing.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{9, 9}, {1, 1}}));
}

// --- GLUI_List --------------------------------------------------------------------

class ListTest : public PanelTest {
public:
    // Ids start at 100 while places start at 0, so a test that mixes them up fails: place 2 has id
    // 102. `watched` makes each recorded callback carry the variable's value at that moment, and
    // the final fit lays the list out, which clicks on its rows need.
    void make(int n, int click_type = GLUI_SINGLE_CLICK)
    {
        list = new GLUI_List(&ui, &var, true, kId, Callbacks::record);
        list->set_click_type(click_type);
        for (int i = 0; i < n; ++i)
            list->add_item(100 + i, names(i).c_str());
        Callbacks::watched = &var;
        fit(kRoom);
    }
    // The word repeats every six items and the number makes each text unique: 2, 8 and 14 are all
    // cherries for the type-ahead, while "fig 95" names one item alone.
    static std::string names(int i)
    {
        static const char *const words[] = {"apple", "banana", "cherry", "date", "elder", "fig"};
        return std::string(words[i % 6]) + " " + std::to_string(i);
    }
    void click_item(int index) { click_in(list->row_rect(index)); }
    void wheel(int button)
    {
        const Rect r = list->get_rect();
        send(Event::press(center_x(r), center_y(r), button));
        send(Event::release(center_x(r), center_y(r), button));
    }

    // The id of the first item, so item 0 is current as soon as the list is filled.
    int var = 100;
    GLUI_List *list = nullptr;
};

TEST_F(ListTest, ASingleClickChoosesEachTime)
{
    make(5);
    EXPECT_EQ(list->get_current_item(), 0) << "the variable's item is current";
    click_item(2);
    EXPECT_EQ(var, 102);
    EXPECT_EQ(list->get_current_item(), 2);
    click_item(2);
    std::vector<Call> seen;
    // Keeps only callbacks and redraws of the main window and leaves out the host's other calls.
    // What remains shows the order: the main window's redraw is asked for before the callback, and
    // a second click on the same item repeats both although the variable does not change.
    for (const Call &c : host.calls)
        if (c.kind == Call::Callback || (c.kind == Call::Redisplay && c.arg == kMainWindow))
            seen.push_back(c);
    EXPECT_EQ(seen, (std::vector<Call>{{Call::Redisplay, kMainWindow},
                                       {Call::Callback, kId, 102},
                                       {Call::Redisplay, kMainWindow},
                                       {Call::Callback, kId, 102}}));
    EXPECT_EQ(ui.focus(), list);
}

TEST_F(ListTest, ADoubleClickByTheHostsClockChooses)
{
    struct Case {
        const char *what;
        int first, second;
        double between;
        int callbacks;
    } cases[] = {
        {"quick, same item", 1, 1, 0.3, 1},
        {"at the limit", 1, 1, 0.5, 1},
        {"too slow", 1, 1, 0.6, 0},
        {"another item", 1, 2, 0.1, 0},
    };
    make(5, GLUI_DOUBLE_CLICK);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Long enough that the last click of one case cannot pair with the first click of the
        // next.
        host.clock += 10;
        host.calls.clear();
        click_item(c.first);
        EXPECT_EQ(var, 100 + c.first) << "one click makes it current and stores it";
        EXPECT_EQ(callbacks(), 0);
        host.clock += c.between;
        click_item(c.second);
        EXPECT_EQ(callbacks(), c.callbacks);
        EXPECT_EQ(var, 100 + c.second);
    }
    // A third quick click starts a new double click rather than ending one.
    host.clock += 10;
    host.calls.clear();
    click_item(3);
    host.clock += 0.1;
    click_item(3);
    host.clock += 0.1;
    click_item(3);
    EXPECT_EQ(callbacks(), 1);
}

// Each key is checked against the one before: End shows the last full view, Home returns to 0,
// Page Down goes to the last row in view without scrolling, and Down from there scrolls by one
// row.
TEST_F(ListTest, KeysAndTypeAheadMoveTheCurrentItemIntoView)
{
    make(40, GLUI_DOUBLE_CLICK);
    ui.set_focus(list);
    const int rows = list->rows();
    special(GLUT_KEY_END);
    EXPECT_EQ(list->get_current_item(), 39);
    EXPECT_EQ(list->get_start(), 40 - rows);
    special(GLUT_KEY_HOME);
    EXPECT_EQ(list->get_start(), 0);
    special(GLUT_KEY_PAGE_DOWN);
    EXPECT_EQ(list->get_current_item(), rows - 1);
    special(GLUT_KEY_DOWN);
    EXPECT_EQ(list->get_current_item(), rows);
    EXPECT_EQ(list->get_start(), 1);
    EXPECT_EQ(callbacks(), 0) << "double-click mode: moving chooses nothing";
    type("che");  // cherry 2, 8, 14 ...: the next after the current one
    // Works out the expected item by hand: with 10 rows the current item is 10, and the first
    // cherry after it is 14.
    int cherry = rows + 1;
    while (cherry % 6 != 2)
        ++cherry;
    EXPECT_EQ(list->current_text(), names(cherry));
    // Time passes before the next letter so that it stands apart from "che". The check below holds
    // wherever the letter leads: Enter must choose the current item, whichever it is.
    host.clock += 2;
    key('c');
    key(GLUI_Internal::KEY_ENTER);
    EXPECT_EQ(callbacks(), 1);
    EXPECT_EQ(var, list->items()[(size_t)list->get_current_item()].id);
}

TEST_F(ListTest, InSingleClickModeAKeyThatMovesItChooses)
{
    make(5);
    ui.set_focus(list);
    special(GLUT_KEY_DOWN);
    special(GLUT_KEY_UP);
    special(GLUT_KEY_UP);  // at the top: no change
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{kId, kId}));
}

// Scrolling and choosing are separate: the first row goes 0, 1, 2 and back to 1 while the current
// item stays at 0, even once it is out of view.
TEST_F(ListTest, TheWheelScrollsAndMovesNoFocus)
{
    make(50);
    wheel(4);
    wheel(4);
    EXPECT_EQ(list->get_start(), 2);
    wheel(3);
    EXPECT_EQ(list->get_start(), 1);
    EXPECT_EQ(list->get_current_item(), 0);
    EXPECT_EQ(ui.focus(), nullptr);
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(list->bar().offset(), 1) << "the bar shows it";
}

TEST_F(ListTest, DeletingWhileScrolledKeepsTheViewAndTheCurrentItemValid)
{
    make(100);
    // Id 195 is place 95, below the view at first. The list scrolls until that item is its last
    // visible row.
    list->set_int_val(195);
    EXPECT_EQ(list->get_start(), 95 - list->rows() + 1) << "scrolled as little as shows it";
    // Deletes 90 items, all above the current one, so its place goes from 95 to 5 while its id
    // stays 195. The first row would now lie past the end and must be brought back.
    for (int id = 100; id < 190; ++id)
        ASSERT_TRUE(list->delete_item(id));
    EXPECT_EQ(list->item_count(), 10);
    EXPECT_EQ(list->get_start(), std::max(0, 10 - list->rows()));
    EXPECT_EQ(list->get_current_item(), 5) << "the current item moved with its place";
    // "fig 95" is the current item, id 195. The one after it moves into its place, and the
    // variable follows to 196.
    EXPECT_TRUE(list->delete_item(names(95).c_str()));
    EXPECT_EQ(var, 196) << "the next item took the deleted current item's place";
    EXPECT_FALSE(list->delete_item(12345));
    list->delete_all();
    EXPECT_EQ(list->get_current_item(), -1);
    EXPECT_EQ(var, 196) << "with no item the variable keeps its value";
    // An empty list still takes clicks and keys, and must neither call back nor use the current
    // place of -1 as an index.
    click_in(list->get_rect());  // nothing to click
    key(GLUI_Internal::KEY_ENTER);
    special(GLUT_KEY_DOWN);
    EXPECT_EQ(callbacks(), 0);
    // An id can be in the list once: the second add is refused although its text is different.
    EXPECT_TRUE(list->add_item(7, "again"));
    EXPECT_FALSE(list->add_item(7, "taken"));
}

// The button stays down while the list shrinks from 1000 items to 10 and grows again to 510. A
// drag that kept its range from the moment of the press would lead outside the list, so each
// motion has to go by the items there are now.
TEST_F(ListTest, ItemsChangingUnderAHeldBarKeepItInRange)
{
    make(1000);
    const Rect t = list->bar().thumb();
    press(center_x(t), center_y(t));
    send(Event::motion(center_x(t), center_y(t) + 60));
    EXPECT_GT(list->get_start(), 0);
    for (int id = 100; id < 1090; ++id)
        list->delete_item(id);
    EXPECT_LE(list->get_start(), std::max(0, list->item_count() - list->rows()));
    send(Event::motion(center_x(t), center_y(t) + 200));
    EXPECT_LE(list->get_start(), std::max(0, list->item_count() - list->rows()));
    for (int i = 0; i < 500; ++i)
        list->add_item(5000 + i, "new");
    send(Event::motion(center_x(t), center_y(t) + 100000));
    EXPECT_EQ(list->get_start(), list->item_count() - list->rows());
    release(center_x(t), center_y(t));
    EXPECT_EQ(host.idle_balance, 0);
    EXPECT_EQ(callbacks(), 0);
}

// Only the last ten texts are huge, a mebibyte each, and the view starts at the first of them. Ids
// equal places here, unlike in make.
TEST_F(ListTest, HugeTextsAndManyItemsHitTestOnlyTheRowsInView)
{
    make(0);
    const std::string huge(1 << 20, 'W');
    for (int i = 0; i < 5000; ++i)
        list->add_item(i, i >= 4990 ? huge.c_str() : "short");
    list->set_start(4990);
    const Rect row = list->row_rect(4995);
    EXPECT_EQ(list->item_at(center_x(row), center_y(row)), 4995);
    // Three pixels in from the right edge lies on the scroll bar, at the same height as a row.
    EXPECT_EQ(list->item_at(list->get_rect().x + list->get_rect().w - 3, center_y(row)), -1)
        << "the bar is no row's";
    EXPECT_EQ(list->get_rect().w, GLUI_Internal::look::list_width) << "long texts widen nothing";
    click_in(row);
    EXPECT_EQ(list->get_current_item(), 4995);
}

TEST_F(ListTest, ItsSizeIsLinesByDefaultAndSetWAndSetHChangeIt)
{
    make(3);
    const int row_h = metrics.line_height() + GLUI_Internal::look::list_row_pad;
    EXPECT_EQ(list->rows(), GLUI_Internal::look::list_rows);
    EXPECT_FALSE(list->bar().needed()) << "three items fit";
    // Room for four rows, the bevel above and below, and 3 pixels over. The spare pixels are not
    // enough for another row, so the count is rounded down to 4.
    list->set_h(4 * row_h + 2 * GLUI_Internal::look::bevel_inset + 3);
    list->set_w(250);
    for (int i = 3; i < 10; ++i)
        list->add_item(100 + i, "more");
    fit(kRoom);
    EXPECT_EQ(list->rows(), 4);
    EXPECT_EQ(list->get_rect().w, 250);
    EXPECT_TRUE(list->bar().needed());
}

// The list finds its item by text and stores the text back on a click. The getters differ:
// get_current_item gives the place, 1 for cherry, and get_int_val the id, 2.
TEST_F(ListTest, AStringVariableHoldsTheCurrentText)
{
    GLUI_String text = "cherry";
    GLUI_List *l = new GLUI_List(&ui, text, false, kId, Callbacks::record);
    l->add_item(1, "apple");
    l->add_item(2, "cherry");
    fit(kRoom);
    EXPECT_EQ(l->get_current_item(), 1);
    click_in(l->row_rect(0));
    EXPECT_EQ(text, "apple");
    text = "cherry";
    ui.sync_live();
    EXPECT_EQ(l->get_int_val(), 2);
}

// --- GLUI_FileBrowser -------------------------------------------------------------

class FileBrowserTest : public PanelTest {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs a writable buffer of our own.
        std::string tmpl = (std::filesystem::temp_directory_path() / "glui-fb-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        // The temporary folder may itself be reached through a link. The tests compare current_dir
        // with root_ as text, so root_ must be the resolved path. realpath allocates the result,
        // which is copied into root_ before it is freed.
        char *real = realpath(tmpl.c_str(), nullptr);
        root_ = real;
        std::free(real);
        for (const char *d : {"alpha", "beta", "gone"})
            ASSERT_EQ(mkdir(at(d).c_str(), 0755), 0);
        // 0xFF can never occur in UTF-8, and the line break would spoil a one-row entry. inner.txt
        // comes after the folders, since a stream does not create alpha.
        for (const char *f : {"a.txt", "B.txt", "bad\xFFname", "line\nbreak", "alpha/inner.txt"})
            std::ofstream(at(f)) << "x";
        // Two links that point at each other never resolve, and `self` leads back to the folder it
        // is in.
        ASSERT_EQ(symlink("loop_b", at("loop_a").c_str()), 0);
        ASSERT_EQ(symlink("loop_a", at("loop_b").c_str()), 0);
        ASSERT_EQ(symlink(".", at("self").c_str()), 0);
        fb = new GLUI_FileBrowser(&ui, "Files", GLUI_PANEL_EMBOSSED, kId, Callbacks::record);
        fb->fbreaddir(root_.c_str());
        fit(kRoom);
    }
    // remove_all deletes links themselves and does not follow them, so the loop and `self` do no
    // harm here.
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string at(const std::string &name) const { return root_ + "/" + name; }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> r;
        for (const GLUI_List::Item &item : fb->list->items())
            r.push_back(item.text);
        return r;
    }
    int row_of(const std::string &text) const
    {
        const std::vector<std::string> r = rows();
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i] == text)
                return (int)i;
        // The function returns a value, so it cannot use an ASSERT. It records the failure and
        // goes on with row 0, which always gives the caller a row to ask for.
        ADD_FAILURE() << "no row " << text;
        return 0;
    }
    // Lays out first, since the last action may have filled the list anew, and scrolls the row
    // into view so there is something to click. The place is looked up once for both clicks, 0.1 s
    // apart, and the 5 s afterwards keep the next click from pairing with these.
    void double_click(const std::string &text)
    {
        fit(kRoom);
        const int i = row_of(text);
        fb->list->set_start(i);
        ui.ensure_layout();
        click_in(fb->list->row_rect(i));
        host.clock += 0.1;
        click_in(fb->list->row_rect(i));
        host.clock += 5;
    }

    std::string root_;
    GLUI_FileBrowser *fb = nullptr;
};

TEST_F(FileBrowserTest, ListsFoldersFirstWithNamesFitForOneRow)
{
    EXPECT_EQ(fb->current_dir, root_);
    // Folders end in a slash and come before files, and letter case does not count in the order:
    // a.txt is before B.txt. A link to a folder is listed as a folder, a link that cannot be
    // resolved as a file. The invalid byte is shown as U+FFFD and the line break as a backslash
    // and n.
    EXPECT_EQ(rows(), (std::vector<std::string>{"..", "alpha/", "beta/", "gone/", "self/", "a.txt",
                                                "B.txt", "bad\xEF\xBF\xBDname", "line\\nbreak",
                                                "loop_a", "loop_b"}));
    EXPECT_STREQ(fb->message(), "");
    EXPECT_EQ(fb->list->get_current_item(), 0);
}

TEST_F(FileBrowserTest, OpensFoldersGoesUpAndChoosesAFile)
{
    double_click("alpha/");
    EXPECT_EQ(fb->current_dir, root_ + "/alpha");
    EXPECT_EQ(rows(), (std::vector<std::string>{"..", "inner.txt"}));
    EXPECT_EQ(callbacks(), 0) << "opening a folder is no choice";
    // Reading a folder makes its first row current, so Enter goes up without any arrow key. Enter
    // opens a folder just as a double click does.
    ui.set_focus(fb->list);
    key(GLUI_Internal::KEY_ENTER);  // ".." is current
    EXPECT_EQ(fb->current_dir, root_);
    double_click("self/");
    EXPECT_EQ(fb->current_dir, root_) << "a link to the folder itself grows no path";
    double_click("B.txt");
    // The file is given with its full path, not as the text of its row.
    EXPECT_STREQ(fb->get_file(), at("B.txt").c_str());
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{kId}));
    double_click("loop_a");
    EXPECT_STREQ(fb->get_file(), at("loop_a").c_str()) << "a link loop is a file, and never followed";
}

// Both ways out are closed, down into alpha and up through "..", while choosing a file still
// works.
TEST_F(FileBrowserTest, FoldersStayPutWhenChangingIsNotAllowed)
{
    fb->set_allow_change_dir(0);
    double_click("alpha/");
    double_click("..");
    EXPECT_EQ(fb->current_dir, root_);
    double_click("a.txt");
    EXPECT_STREQ(fb->get_file(), at("a.txt").c_str());
}

TEST_F(FileBrowserTest, AFolderThatWentShowsWhyAndTheListStaysUsable)
{
    const std::vector<std::string> before = rows();
    // Removed after the folder was read, so the list still has a row for it. A failed read leaves
    // the rows and current_dir as they were, with the stale row among them, and only sets the
    // message.
    ASSERT_EQ(rmdir(at("gone").c_str()), 0);
    double_click("gone/");
    EXPECT_EQ(fb->current_dir, root_);
    EXPECT_NE(std::string(fb->message()).find("Cannot read folder"), std::string::npos);
    EXPECT_EQ(rows(), before);
    fb->fbreaddir(at("nowhere").c_str());
    EXPECT_NE(std::string(fb->message()), "");
    double_click("a.txt");
    EXPECT_STREQ(fb->get_file(), at("a.txt").c_str());
    double_click("alpha/");
    EXPECT_STREQ(fb->message(), "") << "the next folder read clears it";
    // The folder shown itself goes: ".." still leads up.
    std::filesystem::remove_all(at("alpha"));
    // Opening alpha/.. would fail now that alpha is gone, so the way up has to come from the path
    // itself.
    double_click("..");
    EXPECT_EQ(fb->current_dir, root_);
}

TEST_F(FileBrowserTest, TwentyThousandEntriesAreListed)
{
    const std::string big = at("big");
    ASSERT_EQ(mkdir(big.c_str(), 0755), 0);
    // Each stream is a temporary that closes its file at once, so the loop does not run out of
    // open files. The ".." row makes the count 20001.
    for (int i = 0; i < 20000; ++i)
        std::ofstream(big + "/f" + std::to_string(i));
    fb->fbreaddir(big.c_str());
    EXPECT_EQ(fb->list->item_count(), 20001);
    fit(kRoom);
    ui.set_focus(fb->list);
    special(GLUT_KEY_END);
    EXPECT_EQ(fb->list->get_start(), 20001 - fb->list->rows());
}

}  // namespace
