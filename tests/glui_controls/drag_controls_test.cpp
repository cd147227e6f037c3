// The controls worked by dragging: the XY and Z translation pads and the
// arcball rotation. Each motion of a drag writes the live variable and
// calls back; a press and release without motion calls nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "glui_testing/panel_test.h"
#include "glui_testing/values.h"
#include "value_rules.h"

namespace {

using namespace glui_testing;

using GLUI_Internal::Event;

// The ids differ so that a recorded callback names the control that made it. Both pads report
// through the same Callbacks::record, and CancelledDragEndsAndTheNextPressGoesWhereItIs checks the
// order of the ids.
constexpr int kXyId = 2;
constexpr int kZId = 3;
constexpr int kRotId = 4;
// LongDragsDoNotDrift spells this speed out again as whole millionths, 5000 a pixel, so a change
// here needs the per_pixel figures there changed too.
constexpr float kSpeed = 0.005f;

struct Point {
    int x, y;
};

// --- Translation --------------------------------------------------------

// Both pads side by side, as the viewer's bottom subwindow has them.
class TranslationTest : public PanelTest {
public:
    TranslationTest()
    {
        GLUI_Panel *frame = ui.add_panel("");
        xy_pad = ui.add_translation_to_panel(frame, "Translation XY", GLUI_TRANSLATION_XY, xy,
                                             kXyId, Callbacks::record);
        xy_pad->set_speed(kSpeed);
        ui.add_column_to_panel(frame, false);
        z_pad = ui.add_translation_to_panel(frame, "Translation Z", GLUI_TRANSLATION_Z, &z, kZId,
                                            Callbacks::record);
        z_pad->set_speed(kSpeed);
        // Layout comes after the last control is added, because the tests aim the pointer by
        // pad_rect(). A test that adds a pad of its own calls fit() again before asking for its
        // rectangle.
        fit(kRoom);
        // Copies all three live values at the moment of each callback. A callback made before the
        // variable was written, or a drag on one pad that disturbed the other's value, shows up in
        // `seen` even if the final values are right.
        Callbacks::probe = [this](int id) { seen.push_back(Seen{id, xy[0], xy[1], z}); };
    }

    GLUI_Translation *pad(bool is_xy) const { return is_xy ? xy_pad : z_pad; }

    struct Seen {
        int id;
        float x, y, z;
    };
    float xy[2] = {0.0f, 0.0f};
    float z = 0.0f;
    GLUI_Translation *xy_pad = nullptr;
    GLUI_Translation *z_pad = nullptr;
    std::vector<Seen> seen;
};

struct DragCase {
    const char *name;
    bool xy;
    GLUI_Internal::Modifiers mods;
    // Each point is measured from the press, not from the point before: {3, 0}, {3, -5} goes 3
    // right and then 5 up. The path must hold at least one point, since the test releases at
    // path.back().
    std::vector<Point> path;  // pointer travel from the press, in pixels
    float x, y, z;            // the live variables after it
};
// googletest finds this by argument lookup and prints the case's name in its messages in place of
// the raw bytes of the struct.
void PrintTo(const DragCase &c, std::ostream *os)
{
    *os << c.name;
}

class TranslationDrag : public TranslationTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TranslationDrag, EachMotionMovesBySpeedTimesPixelsAndCallsBack)
{
    const DragCase &c = GetParam();
    GLUI_Translation *p = pad(c.xy);
    GLUI_Internal::Rect r = p->pad_rect();
    int px = center_x(r), py = center_y(r);
    press(px, py, c.mods);
    EXPECT_TRUE(p->dragging());
    for (const Point &d : c.path)
        send(Event::motion(px + d.x, py + d.y));
    EXPECT_TRUE(p->dragging());
    // The release comes at the last motion's point, so it brings no travel of its own and the
    // values checked below come from the motions alone.
    release(px + c.path.back().x, py + c.path.back().y);
    EXPECT_FALSE(p->dragging());

    // The smallest step in the table is one pixel with Ctrl, 0.0005, fifty times this tolerance,
    // so a pixel lost or counted twice still fails.
    const float tol = 1e-5f;
    EXPECT_NEAR(xy[0], c.x, tol);
    EXPECT_NEAR(xy[1], c.y, tol);
    EXPECT_NEAR(z, c.z, tol);
    if (c.xy) {
        // Compared exactly, unlike the checks above: the control and the live variable must hold
        // the very same float, not two separately rounded results.
        EXPECT_EQ(xy_pad->get_x(), xy[0]);
        EXPECT_EQ(xy_pad->get_y(), xy[1]);
    } else {
        EXPECT_EQ(z_pad->get_z(), z);
    }

    // One callback per motion, each seeing that motion's values stored.
    ASSERT_EQ(seen.size(), c.path.size());
    const float step = kSpeed * GLUI_Internal::modifier_factor(c.mods);
    // Expected running totals. Those of the pad not dragged stay 0 and are compared as well, so
    // each callback also proves that the other pad's variable was left alone.
    float wx = 0, wy = 0, wz = 0;
    Point last{0, 0};
    for (size_t i = 0; i < c.path.size(); ++i) {
        SCOPED_TRACE(i);
        // Travel since the previous point, with y turned round because window y grows downwards
        // while the values grow upwards. In XY_in_steps the four motions give dx 3, 0, 5, -6 and
        // dy 0, 5, 0, -6, which add up to the table's 2 and -1.
        int dx = c.path[i].x - last.x, dy = last.y - c.path[i].y;
        last = c.path[i];
        if (c.xy) {
            wx += step * (float)dx;
            wy += step * (float)dy;
        } else {
            // A purely sideways motion adds 0 here but still has its callback: the second point of
            // Z_ignores_sideways_travel goes 15 pixels right and none up, and the size check above
            // still wants two calls.
            wz += step * (float)dy;
        }
        EXPECT_EQ(seen[i].id, c.xy ? kXyId : kZId);
        EXPECT_NEAR(seen[i].x, wx, tol);
        EXPECT_NEAR(seen[i].y, wy, tol);
        EXPECT_NEAR(seen[i].z, wz, tol);
    }
}

// The first flag is Shift and the second Ctrl. Shift multiplies the speed by 10 and Ctrl by 0.1,
// so 10 pixels come to 100 * s with Shift and 1 * s with Ctrl in the table below.
const GLUI_Internal::Modifiers kNone, kShift{true, false, false}, kCtrl{false, true, false};
const float s = kSpeed;
// The case name becomes part of the test's name, where googletest accepts only letters, digits and
// underscores and no duplicates.
INSTANTIATE_TEST_SUITE_P(
    Pads, TranslationDrag,
    ::testing::Values(
        DragCase{"XY_right_is_plus_X", true, kNone, {{10, 0}}, 10 * s, 0, 0},
        DragCase{"XY_up_is_plus_Y", true, kNone, {{0, -10}}, 0, 10 * s, 0},
        DragCase{"XY_left_and_down", true, kNone, {{-4, 6}}, -4 * s, -6 * s, 0},
        DragCase{"XY_in_steps", true, kNone, {{3, 0}, {3, -5}, {8, -5}, {2, 1}}, 2 * s, -1 * s, 0},
        DragCase{"XY_out_of_the_pad_and_on", true, kNone, {{200, -300}}, 200 * s, 300 * s, 0},
        DragCase{"XY_Shift", true, kShift, {{10, -2}}, 100 * s, 20 * s, 0},
        DragCase{"XY_Ctrl", true, kCtrl, {{10, -20}}, 1 * s, 2 * s, 0},
        DragCase{"Z_up_is_plus_Z", false, kNone, {{0, -10}}, 0, 0, 10 * s},
        DragCase{"Z_down", false, kNone, {{0, 7}}, 0, 0, -7 * s},
        DragCase{"Z_in_steps", false, kNone, {{0, -3}, {1, -9}, {1, -2}}, 0, 0, 2 * s},
        DragCase{"Z_ignores_sideways_travel", false, kNone, {{25, -4}, {40, -4}}, 0, 0, 4 * s},
        DragCase{"Z_Shift", false, kShift, {{0, -3}}, 0, 0, 30 * s},
        DragCase{"Z_Ctrl", false, kCtrl, {{0, -30}}, 0, 0, 3 * s}),
    [](const ::testing::TestParamInfo<DragCase> &i) { return std::string(i.param.name); });

TEST_F(TranslationTest, PressAndReleaseWithoutMotionCallsNothing)
{
    for (GLUI_Translation *p : {xy_pad, z_pad}) {
        GLUI_Internal::Rect r = p->pad_rect();
        press(center_x(r), center_y(r));
        EXPECT_TRUE(p->dragging());
        send(Event::motion(center_x(r), center_y(r)));  // no travel
        release(center_x(r), center_y(r));
        EXPECT_FALSE(p->dragging());
    }
    // Counted once for both pads, so a stray call from either one fails here.
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(xy[0], 0.0f);
    EXPECT_EQ(xy[1], 0.0f);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(TranslationTest, OnlyALeftPressOnThePadStartsADrag)
{
    GLUI_Internal::Rect r = xy_pad->pad_rect();
    GLUI_Internal::Rect whole = xy_pad->get_rect();
    // The label under the pad belongs to the control but takes no drag.
    int label_y = r.y + r.h + 2;
    // Makes sure the press below really lands on the control. If the label moved, the test would
    // otherwise pass just by missing the control altogether.
    ASSERT_TRUE(whole.contains(center_x(r), label_y));
    press(center_x(r), label_y);
    // Travels 10 pixels on both axes, so a drag wrongly begun would leave 0.05 in each value as
    // well as a callback. The right-button drag below does the same from the pad itself.
    send(Event::motion(center_x(r) + 10, label_y - 10));
    release(center_x(r) + 10, label_y - 10);
    send(Event::press(center_x(r), center_y(r), GLUT_RIGHT_BUTTON));
    send(Event::motion(center_x(r) + 10, center_y(r) - 10));
    send(Event::release(center_x(r) + 10, center_y(r) - 10, GLUT_RIGHT_BUTTON));
    EXPECT_FALSE(xy_pad->dragging());
    EXPECT_EQ(callbacks(), 0);
    EXPECT_EQ(xy[0], 0.0f);
    EXPECT_EQ(xy[1], 0.0f);
}

TEST_F(TranslationTest, ModifiersCountAsTheyWereAtThePress)
{
    GLUI_Internal::Rect r = z_pad->pad_rect();
    press(center_x(r), center_y(r), GLUI_Internal::Modifiers{true, false, false});
    Event later = Event::motion(center_x(r), center_y(r) - 2);
    later.mods = GLUI_Internal::Modifiers{false, true, false};  // Ctrl by now
    send(later);
    release(center_x(r), center_y(r) - 2);
    // Two pixels up with the Shift of the press give 2 * 10 * 0.005 = 0.1. Had the motion's own
    // Ctrl counted, the result would be 0.001.
    EXPECT_NEAR(z, 2 * 10 * kSpeed, 1e-6f);
}

TEST_F(TranslationTest, LiveValuesAtCreationAreKept)
{
    // These starting values, like the 1.5 below, are exact in binary, so the getters can be
    // compared with EXPECT_EQ.
    float pair[2] = {0.25f, -0.5f};
    float depth = 1.5f;
    GLUI_Translation *p = ui.add_translation("P", GLUI_TRANSLATION_XY, pair, 9, Callbacks::record);
    GLUI_Translation *q = ui.add_translation("Q", GLUI_TRANSLATION_Z, &depth, 10, Callbacks::record);
    EXPECT_EQ(p->get_x(), 0.25f);
    EXPECT_EQ(p->get_y(), -0.5f);
    EXPECT_EQ(q->get_z(), 1.5f);
    fit(kRoom);
    GLUI_Internal::Rect r = p->pad_rect();
    press(center_x(r), center_y(r));
    send(Event::motion(center_x(r) + 1, center_y(r)));
    release(center_x(r) + 1, center_y(r));
    EXPECT_NEAR(pair[0], 0.25f + 1.0f, 1e-6f) << "default speed 1 per pixel";
    // The drag had no vertical travel, so this value must be untouched to the last bit, as must
    // the depth of the pad that was never pressed.
    EXPECT_EQ(pair[1], -0.5f);
    EXPECT_EQ(depth, 1.5f);
}

// Long drags a pixel at a time, out and back: every motion's values are
// the value at the press plus the travel since the press times the speed,
// to the last printed digit, and a return to the start gives exactly the
// start again (never -0.000000).
TEST_F(TranslationTest, LongDragsDoNotDrift)
{
    struct Case {
        const char *name;
        bool xy;
        GLUI_Internal::Modifiers mods;
        Point direction;  // a pixel a motion
        int motions;      // out, then as many back
        float start[2];   // X and Y, or Z
        // The same start as `start`, in millionths. The expected values are worked out in whole
        // numbers from this and per_pixel, so they carry no rounding of their own; the two forms
        // must be kept equal by hand.
        long long start_micro[2];
        // Speed times modifier factor times a million: 0.005 with Shift is 50000, with Ctrl 500.
        long long per_pixel;  // millionths
    };
    // Two of the cases cross zero on the way, where a leftover rounding error would show as a tiny
    // value or a minus sign: 0.35 less 0.05 a motion reaches 0 at the 7th, and -1.2 plus 0.05 at
    // the 24th.
    const Case cases[] = {
        {"XY right from 0", true, kNone, {1, 0}, 200, {0, 0}, {0, 0}, 5000},
        {"XY up from 0", true, kNone, {0, -1}, 200, {0, 0}, {0, 0}, 5000},
        {"XY left and down from (0.3, -0.7)", true, kNone, {-1, 1}, 160, {0.3f, -0.7f}, {300000, -700000}, 5000},
        {"XY right with Shift", true, kShift, {1, 0}, 40, {0, 0}, {0, 0}, 50000},
        {"XY left with Shift, through zero", true, kShift, {-1, 0}, 40, {0.35f, 0}, {350000, 0}, 50000},
        {"XY up with Ctrl", true, kCtrl, {0, -1}, 300, {0, 0}, {0, 0}, 500},
        {"Z down from 0", false, kNone, {0, 1}, 200, {0, 0}, {0, 0}, 5000},
        {"Z up with Shift from -1.2", false, kShift, {0, -1}, 48, {-1.2f, 0}, {-1200000, 0}, 50000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Must be empty before each drag, because the index into `seen` is taken below as the
        // number of the motion.
        seen.clear();
        if (c.xy) {
            xy[0] = c.start[0];
            xy[1] = c.start[1];
        } else {
            z = c.start[0];
        }
        // A pad takes the live values it is made with: a fresh one for each case.
        GLUI_Translation *p = ui.add_translation(
            "T", c.xy ? GLUI_TRANSLATION_XY : GLUI_TRANSLATION_Z, c.xy ? xy : &z,
            c.xy ? kXyId : kZId, Callbacks::record);
        p->set_speed(kSpeed);
        fit(kRoom);
        const GLUI_Internal::Rect r = p->pad_rect();
        const int px = center_x(r), py = center_y(r);
        press(px, py, c.mods);
        // Out to the farthest point and back without sending that point twice, as a motion without
        // travel makes no callback and would upset the count of 2 * motions.
        for (int k = 1; k <= c.motions; ++k)
            send(Event::motion(px + k * c.direction.x, py + k * c.direction.y));
        for (int k = c.motions - 1; k >= 0; --k)
            send(Event::motion(px + k * c.direction.x, py + k * c.direction.y));
        release(px, py);
        ASSERT_EQ(seen.size(), (size_t)(2 * c.motions));
        for (size_t i = 0; i < seen.size(); ++i) {
            // Turns the index into the distance from the press. With 200 motions out, i = 0 is
            // pixel 1, i = 199 is pixel 200, i = 200 is pixel 199 and i = 399 is pixel 0.
            const long long k = (long long)i < c.motions ? (long long)i + 1 : 2LL * c.motions - 1 - (long long)i;
            const long long right = k * c.direction.x * c.per_pixel;
            const long long up = -k * c.direction.y * c.per_pixel;
            if (c.xy) {
                // ASSERT rather than EXPECT, so a drift stops at the first motion that shows it
                // instead of reporting hundreds more.
                ASSERT_EQ(f6(seen[i].x), micro_f6(c.start_micro[0] + right)) << "motion " << i;
                ASSERT_EQ(f6(seen[i].y), micro_f6(c.start_micro[1] + up)) << "motion " << i;
            } else {
                ASSERT_EQ(f6(seen[i].z), micro_f6(c.start_micro[0] + up)) << "motion " << i;
            }
        }
        // Back where it started: the very floats it started from.
        if (c.xy) {
            EXPECT_EQ(xy[0], c.start[0]);
            EXPECT_EQ(xy[1], c.start[1]);
        } else {
            EXPECT_EQ(z, c.start[0]);
        }
        for (float v : {xy[0], xy[1], z})
            if (v == 0.0f) {
                // The sign bit needs its own check because -0.0f == 0.0f is true, so the
                // comparisons above would accept a negative zero.
                EXPECT_FALSE(std::signbit(v)) << "negative zero";
            }
    }
}

// The window is hidden mid-drag and the release goes elsewhere: the drag
// ends where it was, and the next press belongs to the control under it.
TEST_F(TranslationTest, CancelledDragEndsAndTheNextPressGoesWhereItIs)
{
    GLUI_Internal::Rect r = xy_pad->pad_rect();
    press(center_x(r), center_y(r));
    send(Event::motion(center_x(r) + 4, center_y(r)));
    send(Event::cancel());
    EXPECT_FALSE(xy_pad->dragging());
    EXPECT_EQ(ui.capture(), nullptr);
    send(Event::motion(center_x(r) + 10, center_y(r)));
    release(center_x(r) + 10, center_y(r));
    // Only the 4 pixels before the cancel count, 0.02. Had the drag lived on, the later motion to
    // 10 pixels would have made it 0.05.
    EXPECT_NEAR(xy[0], 4 * kSpeed, 1e-6f);

    GLUI_Internal::Rect zr = z_pad->pad_rect();
    press(center_x(zr), center_y(zr));
    send(Event::motion(center_x(zr), center_y(zr) - 3));
    release(center_x(zr), center_y(zr) - 3);
    EXPECT_NEAR(xy[0], 4 * kSpeed, 1e-6f);
    EXPECT_NEAR(z, 3 * kSpeed, 1e-6f);
    EXPECT_EQ(host.callback_ids(), (std::vector<int>{kXyId, kZId}));
}

// --- Rotation -----------------------------------------------------------

class RotationTest : public PanelTest {
public:
    RotationTest()
    {
        for (float &v : rotation)
            v = 7.0f;  // anything but a rotation
        rot = ui.add_rotation("Rotation", rotation, kRotId, Callbacks::record);
        fit(kRoom);
        Callbacks::probe = [this](int) {
            // A copy is needed, since every motion rewrites the same 16 floats in place.
            std::vector<float> m(rotation, rotation + 16);
            seen.push_back(m);
        };
    }

    // Drags from the ball's centre by `path` (pixels, each from the centre).
    void drag_from_centre(const std::vector<Point> &path)
    {
        // The path must not be empty, because the release uses its last point.
        GLUI_Internal::Rect b = rot->ball_rect();
        int cx = center_x(b), cy = center_y(b);
        press(cx, cy);
        for (const Point &p : path)
            send(Event::motion(cx + p.x, cy + p.y));
        release(cx + path.back().x, cy + path.back().y);
    }

    float rotation[16];
    GLUI_Rotation *rot = nullptr;
    std::vector<std::vector<float>> seen;
};

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(RotationTest, CreationSetsTheLiveMatrixToTheIdentity)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(rotation[i], kIdentity[i]) << i;
        EXPECT_EQ(rot->matrix()[i], kIdentity[i]) << i;
    }
    EXPECT_EQ(callbacks(), 0);
}

TEST_F(RotationTest, EachMotionRewritesTheMatrixAndCallsBack)
{
    // Six points with {15, -8} twice running, so five callbacks are expected. Consecutive matrices
    // in `seen` then come from different points and must differ.
    const std::vector<Point> path{{4, 0}, {9, -3}, {15, -8}, {15, -8}, {10, 12}, {-6, 3}};
    drag_from_centre(path);
    // The repeated point is no motion.
    ASSERT_EQ(seen.size(), path.size() - 1);
    EXPECT_EQ(host.callback_ids(), std::vector<int>(path.size() - 1, kRotId));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        // rotation_problem() gives an empty string when it finds nothing wrong, so a failure
        // prints its description of the problem.
        EXPECT_EQ(rotation_problem(seen[i].data(), 1e-4), "");
        if (i > 0) {
            EXPECT_NE(seen[i], seen[i - 1]) << "every motion turns the ball";
        }
    }
    // The last call saw what the control holds now.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(seen.back()[i], rotation[i]) << i;
        EXPECT_EQ(rot->matrix()[i], rotation[i]) << i;
    }
    EXPECT_FALSE(rot->dragging());
}

TEST_F(RotationTest, DragTurnsTheFrontOfTheBallTheWayThePointerGoes)
{
    struct Case {
        const char *name;
        Point to;
        float x, y;  // signs of where the axis toward the viewer ends up
    };
    const Case cases[] = {
        {"right", {12, 0}, 1, 0},
        {"left", {-12, 0}, -1, 0},
        {"up", {0, -12}, 0, 1},
        {"down", {0, 12}, 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the identity first; without it each case would add to the turn left by the one
        // before, and the signs checked below would mean nothing.
        rot->reset();
        drag_from_centre({c.to});
        // Where +Z goes: the third column.
        float zx = rotation[8], zy = rotation[9], zz = rotation[10];
        // Still facing the viewer: the 12-pixel drag must tilt the ball by less than a quarter
        // turn.
        EXPECT_GT(zz, 0.0f);
        if (c.x != 0) {
            EXPECT_GT(zx * c.x, 0.05f);
        } else {
            EXPECT_NEAR(zx, 0.0f, 1e-5f);
        }
        if (c.y != 0) {
            EXPECT_GT(zy * c.y, 0.05f);
        } else {
            EXPECT_NEAR(zy, 0.0f, 1e-5f);
        }
    }
}

TEST_F(RotationTest, PressAndReleaseWithoutMotionCallsNothing)
{
    GLUI_Internal::Rect b = rot->ball_rect();
    // Pressed off the centre on purpose: the ball must not jump to bring the pressed point
    // anywhere, and the matrix must remain exactly the identity.
    press(center_x(b) + 5, center_y(b) - 5);
    EXPECT_TRUE(rot->dragging());
    send(Event::motion(center_x(b) + 5, center_y(b) - 5));
    release(center_x(b) + 5, center_y(b) - 5);
    EXPECT_EQ(callbacks(), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rotation[i], kIdentity[i]) << i;
}

TEST_F(RotationTest, NextDragContinuesFromTheOrientationReached)
{
    drag_from_centre({{10, 0}});
    const float after_one = rotation[8];
    ASSERT_GT(after_one, 0.0f);
    // Pressing again changes nothing by itself.
    GLUI_Internal::Rect b = rot->ball_rect();
    click_at(center_x(b), center_y(b));
    EXPECT_EQ(rotation[8], after_one);
    drag_from_centre({{10, 0}});
    // A drag that started over from the identity would end at after_one again, so the margin tells
    // a continued turn from a repeated one.
    EXPECT_GT(rotation[8], after_one + 0.05f) << "turned further, not from the identity again";
    EXPECT_EQ(rotation_problem(rotation, 1e-4), "");
}

TEST_F(RotationTest, LongDragsStayRotations)
{
    GLUI_Internal::Rect b = rot->ball_rect();
    int cx = center_x(b), cy = center_y(b);
    for (int round = 0; round < 20; ++round) {
        press(cx - 20, cy + 10);
        for (int i = 1; i <= 40; ++i)
            send(Event::motion(cx - 20 + i * 3, cy + 10 - (i % 7) * 4));
        // The last motion was at (cx + 100, cy - 10), so this release is at another point, and the
        // count below shows that a release itself makes no callback.
        release(cx + 100, cy);
    }
    EXPECT_EQ(rotation_problem(rotation, 1e-4), "");
    // Every motion moves 3 pixels in x, so none repeats its predecessor and all 800 must call
    // back.
    EXPECT_EQ(callbacks(), 20 * 40);
}

TEST_F(RotationTest, CancelledDragEndsTheTurn)
{
    GLUI_Internal::Rect b = rot->ball_rect();
    int cx = center_x(b), cy = center_y(b);
    press(cx, cy);
    send(Event::motion(cx + 8, cy));
    ASSERT_EQ(callbacks(), 1);
    send(Event::cancel());
    EXPECT_FALSE(rot->dragging());
    EXPECT_EQ(ui.capture(), nullptr);
    // Taken after the cancel, so the comparison below shows that neither the later motion nor the
    // release turns the ball, while the turn already made stays.
    const std::vector<float> kept(rotation, rotation + 16);
    send(Event::motion(cx + 20, cy - 10));
    release(cx + 20, cy - 10);
    EXPECT_EQ(callbacks(), 1);
    EXPECT_EQ(std::vector<float>(rotation, rotation + 16), kept);
    EXPECT_EQ(rotation_problem(rotation, 1e-4), "");
}

TEST_F(RotationTest, PressOutsideTheBallTurnsNothing)
{
    GLUI_Internal::Rect b = rot->ball_rect();
    int label_y = b.y + b.h + 2;
    ASSERT_TRUE(rot->get_rect().contains(center_x(b), label_y));
    press(center_x(b), label_y);
    // Heads up from the label towards the ball: what counts is where the press landed, not where
    // the pointer goes afterwards.
    send(Event::motion(center_x(b) + 10, label_y - 20));
    release(center_x(b) + 10, label_y - 20);
    EXPECT_FALSE(rot->dragging());
    EXPECT_EQ(callbacks(), 0);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rotation[i], kIdentity[i]) << i;
}

}  // namespace
