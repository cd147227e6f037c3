// The main window's input handlers: the exact bytes each report writes, and
// which of them post a redisplay.
#include <GL/glut.h>

#include <unistd.h>

#include <string>

#include "input/input.h"
#include "viewer_fixture.h"

using namespace std::string_literals;
using gl_fake::call;

namespace {

const std::vector<gl_fake::Call> redisplay_only = {call("glutPostRedisplay")};

// ---------------------------------------------------------------- keyboard

// Each case prints as its name: gtest_discover_tests puts the printed
// parameter into the CTest name in place of the case index.
struct KeyCase {
    const char *name;
    unsigned char key;
    std::string expected;
    friend void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }
};

const KeyCase key_cases[] = {
    {"a", 'a', "GLUT: User is hitting the 'a' key.\nASCII code is 97.\n"},
    {"A", 'A', "GLUT: User is hitting the 'A' key.\nASCII code is 65.\n"},
    // A printf conversion character must come out as itself.
    {"percent", '%', "GLUT: User is hitting the '%' key.\nASCII code is 37.\n"},
    {"nul", 0, "GLUT: User is hitting the '\0' key.\nASCII code is 0.\n"s},
    {"back_space", 8,
     "GLUT: User is hitting the '\b' key.\nASCII code is 8.\n"
     "User is hitting the Back Space key.\n"},
    {"tab", 9, "GLUT: User is hitting the '\t' key.\nASCII code is 9.\n"},
    {"return", 13,
     "GLUT: User is hitting the '\r' key.\nASCII code is 13.\n"
     "User is hitting the Return key.\n"},
    {"space", 32,
     "GLUT: User is hitting the ' ' key.\nASCII code is 32.\n"
     "User is hitting the Space key.\n"},
    {"delete", 127, "GLUT: User is hitting the '\x7f' key.\nASCII code is 127.\n"},
    // Above 127 the code is printed unsigned and the byte passed through.
    {"e_acute", 233, "GLUT: User is hitting the '\xe9' key.\nASCII code is 233.\n"},
    {"y_diaeresis", 255, "GLUT: User is hitting the '\xff' key.\nASCII code is 255.\n"},
};

class KeyboardTest : public ViewerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardTest, ReportsKeyAndPostsRedisplay)
{
    const KeyCase &c = GetParam();
    // The pointer position plays no part in the report.
    EXPECT_EQ(stdout_of([&] { keyboard(c.key, -7, 900); }), c.expected);
    EXPECT_EQ(calls(), redisplay_only);
}

INSTANTIATE_TEST_SUITE_P(InputLog, KeyboardTest, ::testing::ValuesIn(key_cases));

using EscapeTest = ViewerTest;

TEST_F(EscapeTest, ReportsKeyThenExitsWithStatusOneAndNoRedisplay)
{
    // The child sends its stdout to stderr, where the death test reads it,
    // and echoes every GLUT/GL call there too: a redisplay posted before the
    // exit would show up as an extra "[glutPostRedisplay()]".
    const std::string expected = "GLUT: User is hitting the '\x1b' key.\nASCII code is 27.\n";
    EXPECT_EXIT(
        {
            fflush(stdout);
            dup2(STDERR_FILENO, STDOUT_FILENO);
            gl_fake::settings().echo_fd = STDERR_FILENO;
            keyboard(27, 10, 10);
        },
        ::testing::ExitedWithCode(1), ::testing::Eq(expected));
}

// ------------------------------------------------------------ special keys

struct SpecialCase {
    const char *name;
    int key;
    const char *expected;
    friend void PrintTo(const SpecialCase &c, std::ostream *os) { *os << c.name; }
};

const SpecialCase special_cases[] = {
    {"f1", GLUT_KEY_F1, "GLUT: F1 function key.\n"},  // the one without a blank
    {"f2", GLUT_KEY_F2, "GLUT: F2 function key. \n"},
    {"f3", GLUT_KEY_F3, "GLUT: F3 function key. \n"},
    {"f4", GLUT_KEY_F4, "GLUT: F4 function key. \n"},
    {"f5", GLUT_KEY_F5, "GLUT: F5 function key. \n"},
    {"f6", GLUT_KEY_F6, "GLUT: F6 function key. \n"},
    {"f7", GLUT_KEY_F7, "GLUT: F7 function key. \n"},
    {"f8", GLUT_KEY_F8, "GLUT: F8 function key. \n"},
    {"f9", GLUT_KEY_F9, "GLUT: F9 function key. \n"},
    {"f10", GLUT_KEY_F10, "GLUT: F10 function key. \n"},
    {"f11", GLUT_KEY_F11, "GLUT: F11 function key. \n"},
    {"f12", GLUT_KEY_F12, "GLUT: F12 function key. \n"},
    {"left", GLUT_KEY_LEFT, "GLUT: Left directional key. \n"},
    {"up", GLUT_KEY_UP, "GLUT: Up directional key. \n"},
    {"right", GLUT_KEY_RIGHT, "GLUT: Right directional key. \n"},
    {"down", GLUT_KEY_DOWN, "GLUT: Down directional key. \n"},
    {"page_up", GLUT_KEY_PAGE_UP, "GLUT: Page up directional key. \n"},
    {"page_down", GLUT_KEY_PAGE_DOWN, "GLUT: Page down directional key. \n"},
    {"home", GLUT_KEY_HOME, "GLUT: Home directional key. \n"},
    {"end", GLUT_KEY_END, "GLUT: End directional key. \n"},
    {"insert", GLUT_KEY_INSERT, "GLUT: Insert directional key. \n"},
    // Codes outside the table leave the bare prefix, with no line end.
    {"code_0", 0, "GLUT: "},
    {"code_13", 13, "GLUT: "},
    {"code_99", 99, "GLUT: "},
    {"num_lock_109", 109, "GLUT: "},
    {"shift_l_112", 112, "GLUT: "},
    {"negative", -1, "GLUT: "},
};

class SpecialTest : public ViewerTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialTest, ReportsKeyAndPostsRedisplay)
{
    const SpecialCase &c = GetParam();
    EXPECT_EQ(stdout_of([&] { special(c.key, 300, -2); }), c.expected);
    EXPECT_EQ(calls(), redisplay_only);
}

INSTANTIATE_TEST_SUITE_P(InputLog, SpecialTest, ::testing::ValuesIn(special_cases));

// ------------------------------------------------------------------- mouse

struct MouseCase {
    const char *name;
    int button;
    int state;
    const char *expected;
    friend void PrintTo(const MouseCase &c, std::ostream *os) { *os << c.name; }
};

const MouseCase mouse_cases[] = {
    {"left_down", GLUT_LEFT_BUTTON, GLUT_DOWN, "GLUT: Mouse Left Button Pressed (Down)...\n"},
    {"left_up", GLUT_LEFT_BUTTON, GLUT_UP, "GLUT: Mouse Left Button Released (Up)...\n"},
    {"middle_down", GLUT_MIDDLE_BUTTON, GLUT_DOWN,
     "GLUT: Mouse Middle Button Pressed (Down)...\n"},
    {"middle_up", GLUT_MIDDLE_BUTTON, GLUT_UP, "GLUT: Mouse Middle Button Released (Up)...\n"},
    {"right_down", GLUT_RIGHT_BUTTON, GLUT_DOWN, "GLUT: Mouse Right Button Pressed (Down)...\n"},
    {"right_up", GLUT_RIGHT_BUTTON, GLUT_UP, "GLUT: Mouse Right Button Released (Up)...\n"},
    // Wheel clicks arrive as buttons 3 and 4; none of these has a report.
    {"wheel_up_down", 3, GLUT_DOWN, "GLUT: "},
    {"wheel_up_up", 3, GLUT_UP, "GLUT: "},
    {"wheel_down_down", 4, GLUT_DOWN, "GLUT: "},
    {"wheel_down_up", 4, GLUT_UP, "GLUT: "},
    {"button_minus_1", -1, GLUT_DOWN, "GLUT: "},
    {"button_minus_1_up", -1, GLUT_UP, "GLUT: "},
    {"left_state_2", GLUT_LEFT_BUTTON, 2, "GLUT: "},
    {"middle_state_2", GLUT_MIDDLE_BUTTON, 2, "GLUT: "},
    {"right_state_2", GLUT_RIGHT_BUTTON, 2, "GLUT: "},
    {"left_state_minus_1", GLUT_LEFT_BUTTON, -1, "GLUT: "},
};

class MouseTest : public ViewerTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseTest, ReportsButtonWithoutRedisplay)
{
    const MouseCase &c = GetParam();
    EXPECT_EQ(stdout_of([&] { mouse(c.button, c.state, 12, 34); }), c.expected);
    EXPECT_EQ(calls(), std::vector<gl_fake::Call>{});
}

INSTANTIATE_TEST_SUITE_P(InputLog, MouseTest, ::testing::ValuesIn(mouse_cases));

// ------------------------------------------------- motion, passive, entry

using PointerTest = ViewerTest;

TEST_F(PointerTest, MotionReportsDragPositionWithoutRedisplay)
{
    struct {
        int x, y;
        const char *expected;
    } const cases[] = {
        {10, 20, "GLUT: Mouse Drag Position: 10, 20.\n"},
        {0, 0, "GLUT: Mouse Drag Position: 0, 0.\n"},
        // A drag carried past the window's edges gives negative or large values.
        {-15, 600, "GLUT: Mouse Drag Position: -15, 600.\n"},
        {2048, -1, "GLUT: Mouse Drag Position: 2048, -1.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "motion(" << c.x << ", " << c.y << ")");
        gl_fake::clear_calls();
        EXPECT_EQ(stdout_of([&] { motion(c.x, c.y); }), c.expected);
        EXPECT_EQ(calls(), std::vector<gl_fake::Call>{});
    }
}

TEST_F(PointerTest, PassiveMotionPrintsNothingAndCallsNothing)
{
    const int points[][2] = {{0, 0}, {100, 200}, {-5, 700}};
    for (const auto &p : points) {
        SCOPED_TRACE(testing::Message() << "passive_motion(" << p[0] << ", " << p[1] << ")");
        EXPECT_EQ(stdout_of([&] { passive_motion(p[0], p[1]); }), "");
        EXPECT_EQ(calls(), std::vector<gl_fake::Call>{});
    }
}

TEST_F(PointerTest, EntryReportsCrossingWithoutRedisplay)
{
    // Each asks the panel library whether a press in a panel carried the
    // pointer in; nothing else.
    const std::vector<gl_fake::Call> asks = {call("GLUI_Master.pointer_carried_into_viewport_area")};
    struct {
        int state;
        bool in_before;  // an entry logged before
        const char *expected;
    } const cases[] = {
        {GLUT_ENTERED, false, "GLUT: Mouse entered GLUT window...\n"},
        {GLUT_LEFT, true, "GLUT: Mouse left GLUT window...\n"},
        {2, false, "GLUT: "},
        {-1, true, "GLUT: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "entry(" << c.state << ")");
        viewer.pointer_in_area = c.in_before;
        gl_fake::settings().pointer_carried_in = true;
        gl_fake::clear_calls();
        EXPECT_EQ(stdout_of([&] { entry(c.state); }), c.expected);
        EXPECT_EQ(calls(), asks);
    }
}

// What GLUT and the panel library report around the main window, in the
// order they come, and what the log makes of it: one report per crossing
// of the drawing area's edge.
struct Step {
    enum Kind { enter, enter_carried, leave, leave_carried, passive, press, drag, key } kind;
};

struct CrossingCase {
    const char *name;
    std::vector<Step::Kind> steps;
    std::string expected;
    friend void PrintTo(const CrossingCase &c, std::ostream *os) { *os << c.name; }
};

const std::string entered = "GLUT: Mouse entered GLUT window...\n";
const std::string left = "GLUT: Mouse left GLUT window...\n";
const std::string pressed = "GLUT: Mouse Left Button Pressed (Down)...\n";
const std::string dragged = "GLUT: Mouse Drag Position: 5, 6.\n";
const std::string key_a = "GLUT: User is hitting the 'a' key.\nASCII code is 97.\n";

using K = Step::Kind;
const CrossingCase crossing_cases[] = {
    // freeglut calls entry twice per crossing, for core and XInput2 events.
    {"doubled_in_and_out", {K::enter, K::enter, K::passive, K::leave, K::leave}, entered + left},
    {"doubled_in_out_and_in_again",
     {K::enter, K::enter, K::passive, K::leave, K::leave, K::enter, K::passive, K::enter},
     entered + left + entered},
    // Leaving without an entry logged: the pointer was in a panel.
    {"out_of_a_panel", {K::leave, K::leave}, ""},
    // From outside into a panel: the main window is entered on the way, but
    // the pointer never is in the drawing area; and out again.
    {"through_a_panel", {K::enter, K::enter, K::leave, K::leave}, ""},
    // From outside into a panel, then on into the drawing area.
    {"panel_then_area", {K::enter, K::enter, K::enter, K::enter, K::passive}, entered},
    // A window manager's grab for each click in a panel: entered and left
    // with the pointer standing still over the panel.
    {"grabs_for_clicks_in_a_panel",
     {K::enter, K::enter, K::leave, K::leave, K::enter, K::enter, K::leave, K::leave},
     ""},
    {"grab_after_a_real_crossing",
     {K::enter, K::passive, K::leave, K::leave, K::enter, K::enter, K::leave, K::leave},
     entered + left},
    // A press in a panel carried into the drawing area: the main window
    // sees no motion, only the crossings (during the drag, or at the
    // release), and the panel library says where the pointer went.
    {"carried_in_and_released_there", {K::enter_carried, K::enter, K::leave, K::leave},
     entered + left},
    {"carried_in_and_out_again_before_the_library_saw_it",
     {K::enter, K::leave_carried, K::enter, K::leave},
     entered + left},
    // The library's word goes with its answer: it does not confirm a later
    // pass through a panel.
    {"carried_then_through_a_panel", {K::enter_carried, K::leave, K::enter, K::leave},
     entered + left},
    // Presses and drags in the main window show the pointer is there.
    {"press_in_the_area", {K::enter, K::press, K::leave}, entered + pressed + left},
    {"drag_in_the_area", {K::enter, K::drag, K::leave}, entered + dragged + left},
    // A key says nothing about the pointer: with the keyboard focus on the
    // window, keys come from anywhere.
    {"key_is_no_sign_of_the_pointer", {K::enter, K::key, K::leave}, key_a},
    // Motion while an entry is logged adds nothing.
    {"motion_inside", {K::enter, K::passive, K::passive, K::drag}, entered + dragged},
};

class CrossingTest : public ViewerTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingTest, EachCrossingOfTheDrawingAreaIsLoggedOnce)
{
    const std::string log = stdout_of([] {
        for (const K k : GetParam().steps) {
            gl_fake::settings().pointer_carried_in = k == K::enter_carried || k == K::leave_carried;
            switch (k) {
            case K::enter:
            case K::enter_carried: entry(GLUT_ENTERED); break;
            case K::leave:
            case K::leave_carried: entry(GLUT_LEFT); break;
            case K::passive: passive_motion(5, 6); break;
            case K::press: mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 5, 6); break;
            case K::drag: motion(5, 6); break;
            case K::key: keyboard('a', 5, 6); break;
            }
        }
    });
    EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(InputLog, CrossingTest, ::testing::ValuesIn(crossing_cases));

TEST_F(PointerTest, BarePrefixIsContinuedByTheNextReport)
{
    // Reports are pieces written in order: an unknown event's prefix stays
    // on the line and the next report runs on after it.
    std::string out = stdout_of([] {
        mouse(3, GLUT_DOWN, 0, 0);
        entry(7);
        motion(1, 2);
    });
    EXPECT_EQ(out, "GLUT: GLUT: GLUT: Mouse Drag Position: 1, 2.\n");
}

}  // namespace
