#include "arcball.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace GLUI_Internal {
namespace {

// Column-major, as glMultMatrixf takes it: m[col * 4 + row].
using Matrix = float[16];

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void expect_matrix_near(const float *actual, const float *expected, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i << " (column " << i / 4
                                                        << ", row " << i % 4 << ")";
    }
}

void expect_quat_near(const Quat &a, const Quat &b, float tolerance) {
    EXPECT_NEAR(a.w, b.w, tolerance);
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// A ball of radius 40 centred at (50, 50) in a 100 × 100 control.
class ArcballTest : public ::testing::Test {
protected:
    static constexpr float kCx = 50.0f, kCy = 50.0f, kR = 40.0f;
    void SetUp() override { ball.set_bounds(kCx, kCy, kR); }

    void drag_once(float x0, float y0, float x1, float y1) {
        ball.begin(x0, y0);
        ball.drag(x1, y1);
        ball.end();
    }

    Arcball ball;
};

TEST(ArcballMapping, PointsLandOnTheSphereOrItsRim) {
    struct Case {
        const char *name;
        float px, py;
        Vec3 expected;
    };
    // Ball centred at (50, 50), radius 40; pixel y grows downwards.
    const Case cases[] = {
        {"centre", 50, 50, {0, 0, 1}},
        {"right rim", 90, 50, {1, 0, 0}},
        {"left rim", 10, 50, {-1, 0, 0}},
        {"top rim is +Y", 50, 10, {0, 1, 0}},
        {"bottom rim is -Y", 50, 90, {0, -1, 0}},
        {"inside, right", 74, 50, {0.6f, 0, 0.8f}},
        {"inside, up and left", 50 - 12, 50 - 16, {-0.3f, 0.4f, std::sqrt(0.75f)}},
        {"outside goes to the rim", 50 + 120, 50 + 160, {0.6f, -0.8f, 0}},
        {"far outside along -X", -1000, 50, {-1, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 p = map_to_sphere(c.px, c.py, 50, 50, 40);
        EXPECT_NEAR(p.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-6f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-6f);
        EXPECT_NEAR(dot(p, p), 1.0f, 1e-6f);
    }
}

TEST_F(ArcballTest, StartsAtTheIdentity) {
    Matrix m;
    ball.matrix(m);
    expect_matrix_near(m, kIdentity, 0.0f);
}

TEST_F(ArcballTest, NoMotionGivesNoChange) {
    drag_once(50, 50, 50, 50);
    Matrix m;
    ball.matrix(m);
    expect_matrix_near(m, kIdentity, 1e-6f);

    // Also from a turned orientation, at a point off the centre.
    drag_once(50, 50, 70, 35);
    const Quat before = ball.orientation();
    drag_once(61, 43, 61, 43);
    expect_quat_near(ball.orientation(), before, 1e-6f);
}

// Hand-computed matrices for single drags from the centre. The last two are
// not symmetric, so a transposed (row-major) result fails them.
TEST_F(ArcballTest, DragsFromTheCentreMatchHandComputedMatrices) {
    const float h = kR * std::sqrt(0.5f);  // 45° along the sphere from the centre
    struct Case {
        const char *name;
        float px, py;
        float expected[16];
    };
    const Case cases[] = {
        // [0·1, (0,0,1)×(1,0,0)] = [0, 0, 1, 0]: half turn about Y.
        {"centre to right rim: half turn about Y", kCx + kR, kCy,
         {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}},
        {"past the right rim: same half turn", kCx + 3 * kR, kCy,
         {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}},
        // [0, (0,0,1)×(0,1,0)] = [0, -1, 0, 0]: half turn about X.
        {"centre to top rim: half turn about X", kCx, kCy - kR,
         {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}},
        // Quarter turn about +Y: X -> -Z, Z -> +X (the front turns right).
        {"45 degrees right: quarter turn about Y", kCx + h, kCy,
         {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        // Quarter turn about -X: Y -> -Z, Z -> +Y (the front tilts up).
        {"45 degrees up: quarter turn about -X", kCx, kCy - h,
         {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ball.reset();
        ball.set_bounds(kCx, kCy, kR);
        drag_once(kCx, kCy, c.px, c.py);
        Matrix m;
        ball.matrix(m);
        expect_matrix_near(m, c.expected, 1e-5f);
    }
}

// The second drag is composed onto the orientation left by the first,
// drag rotation on the left: R = R_up * R_right, not R_right * R_up.
TEST_F(ArcballTest, SecondDragComposesOntoTheFirst) {
    const float h = kR * std::sqrt(0.5f);
    drag_once(kCx, kCy, kCx + h, kCy);  // quarter turn about +Y
    drag_once(kCx, kCy, kCx, kCy - h);  // quarter turn about -X
    // X -> -Y, Y -> -Z, Z -> +X.
    const float expected[16] = {0, -1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    Matrix m;
    ball.matrix(m);
    expect_matrix_near(m, expected, 1e-5f);
}

// The rotation depends only on the press point and the current point, not
// on the path: wandering and coming back restores the press orientation,
// and wandering then going to P equals going straight to P.
TEST_F(ArcballTest, DragDependsOnlyOnPressAndCurrentPoint) {
    drag_once(50, 50, 80, 30);  // some orientation to start from
    const Quat at_press = ball.orientation();

    const float path[][2] = {{60, 52}, {85, 70}, {150, -20}, {20, 90}, {33, 41}};
    ball.begin(47, 58);
    for (const auto &p : path) ball.drag(p[0], p[1]);
    ball.drag(47, 58);
    expect_quat_near(ball.orientation(), at_press, 1e-6f);
    for (const auto &p : path) ball.drag(p[0], p[1]);
    const Quat via_path = ball.orientation();
    ball.end();

    ball.set_orientation(at_press);
    drag_once(47, 58, 33, 41);
    expect_quat_near(ball.orientation(), via_path, 1e-6f);
}

TEST_F(ArcballTest, MotionWithoutPressAndResetLeaveIdentity) {
    ball.drag(90, 50);  // no begin yet
    Matrix m;
    ball.matrix(m);
    expect_matrix_near(m, kIdentity, 0.0f);

    ball.begin(50, 50);
    ball.drag(90, 50);
    ball.reset();
    ball.drag(70, 20);  // the reset abandoned the drag
    ball.matrix(m);
    expect_matrix_near(m, kIdentity, 0.0f);
}

bool is_finite_unit(const Quat &q) {
    const float n = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
           std::fabs(n - 1.0f) < 1e-5f;
}

TEST(ArcballDegenerate, NoNaNFromBadBoundsOrOppositePoints) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *name;
        float cx, cy, r;
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {"zero radius", 50, 50, 0, 50, 50, 90, 50},
        {"negative radius", 50, 50, -10, 40, 50, 90, 20},
        {"NaN radius", 50, 50, nan, 40, 50, 90, 20},
        {"infinite radius", 50, 50, inf, 40, 50, 90, 20},
        {"opposite rim points", 50, 50, 40, 10, 50, 90, 50},
        {"opposite points far outside", 50, 50, 40, -500, 50, 600, 50},
        {"NaN pointer", 50, 50, 40, 50, 50, nan, nan},
        {"infinite pointer", 50, 50, 40, 50, 50, inf, -inf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const Vec3 &p : {map_to_sphere(c.x0, c.y0, c.cx, c.cy, c.r),
                              map_to_sphere(c.x1, c.y1, c.cx, c.cy, c.r)}) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
            EXPECT_NEAR(dot(p, p), 1.0f, 1e-6f);
        }
        Arcball ball;
        ball.set_bounds(c.cx, c.cy, c.r);
        ball.begin(c.x0, c.y0);
        ball.drag(c.x1, c.y1);
        EXPECT_TRUE(is_finite_unit(ball.orientation()));
        Matrix m;
        ball.matrix(m);
        for (float v : m) EXPECT_TRUE(std::isfinite(v));
    }
    // Shoemake's rotation between opposite points is a full turn.
    const Quat q = arc_rotation(Vec3{1, 0, 0}, Vec3{-1, 0, 0});
    Matrix m;
    rotation_matrix(q, m);
    expect_matrix_near(m, kIdentity, 1e-6f);
}

float column_dot(const float *m, int a, int b) {
    return m[a * 4] * m[b * 4] + m[a * 4 + 1] * m[b * 4 + 1] + m[a * 4 + 2] * m[b * 4 + 2];
}

float determinant3(const float *m) {
    // Columns c0 = m[0..2], c1 = m[4..6], c2 = m[8..10]: det = c0 · (c1 × c2).
    return m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
           m[2] * (m[4] * m[9] - m[5] * m[8]);
}

// A long session of drags: the orientation is renormalised on every motion,
// so the matrix never drifts away from a rotation.
TEST_F(ArcballTest, StaysARotationAfterTenThousandRandomDrags) {
    std::mt19937 rng(20240611u);
    // Points over the whole control and beyond it, so rim clamping is hit.
    std::uniform_real_distribution<float> coord(-20.0f, 120.0f);
    std::uniform_int_distribution<int> motions(1, 6);
    Matrix m;
    for (int i = 0; i < 10000; ++i) {
        ball.begin(coord(rng), coord(rng));
        for (int k = motions(rng); k > 0; --k) ball.drag(coord(rng), coord(rng));
        ball.end();

        ball.matrix(m);
        bool ok = true;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b)
                ok = ok && std::fabs(column_dot(m, a, b) - (a == b ? 1.0f : 0.0f)) < 1e-5f;
        ok = ok && std::fabs(determinant3(m) - 1.0f) < 1e-5f;
        ok = ok && m[3] == 0 && m[7] == 0 && m[11] == 0 && m[12] == 0 && m[13] == 0 &&
             m[14] == 0 && m[15] == 1;
        ASSERT_TRUE(ok) << "not a rotation after drag " << i;
    }
    EXPECT_TRUE(is_finite_unit(ball.orientation()));
}

}  // namespace
}  // namespace GLUI_Internal

// --- Spin after a flick -------------------------------------------------------

namespace GLUI_Internal {
namespace {

// A drag turning about +Y at `speed` radians a second, sampled every
// hundredth of a second from t = 0 to `until`.
Spin flicked(float speed, double until) {
    Spin s;
    for (int k = 0; k * 0.01 <= until + 1e-9; ++k) {
        const double t = k * 0.01;
        s.track(axis_rotation(Vec3{0, 1, 0}, static_cast<float>(speed * t)), t);
    }
    return s;
}

TEST(ArcballSpin, StartsAtTheSpeedAndAboutTheAxisOfTheDragsLastTenthOfASecond) {
    Spin s = flicked(3.0f, 0.5);
    ASSERT_TRUE(s.start(0.5, 0.9f));
    EXPECT_NEAR(s.speed(), 3.0f, 1e-3f);
    EXPECT_NEAR(s.axis().y, 1.0f, 1e-4f);
    // The first step turns by speed times the time gone by.
    const Quat turn = s.step(0.5 + Spin::kFrame);
    expect_quat_near(turn, axis_rotation(Vec3{0, 1, 0}, static_cast<float>(3.0 * Spin::kFrame)),
                     1e-5f);
}

TEST(ArcballSpin, SlowsByTheDampingEachFrameAndStopsWhenSlow) {
    struct Case {
        float damping;
        int frames;
        float speed_after;  // 2 radians a second at the start; 0: stopped
    };
    const Case cases[] = {
        {0.5f, 1, 1.0f},
        {0.5f, 3, 0.25f},
        {0.9f, 2, 2.0f * 0.81f},
        {1.0f, 600, 2.0f},     // ten seconds on, still turning
        {0.5f, 6, 0.0f},       // 2 / 64 is below the crawl: stopped
        {3.0f, 10, 2.0f},      // more than 1 is 1: it never speeds up
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "damping " << c.damping << ", " << c.frames
                                          << " frames");
        Spin s = flicked(2.0f, 0.3);
        ASSERT_TRUE(s.start(0.3, c.damping));
        for (int k = 1; k <= c.frames; ++k)
            s.step(0.3 + k * Spin::kFrame);
        EXPECT_NEAR(s.speed(), c.speed_after, 1e-4f);
        EXPECT_EQ(s.spinning(), c.speed_after > 0.0f);
        if (!s.spinning()) {
            expect_quat_near(s.step(10.0), Quat::identity(), 0.0f);
            EXPECT_FALSE(s.due(10.0));
        }
    }
}

TEST(ArcballSpin, DoesNotStartWithoutAFlick) {
    {
        SCOPED_TRACE("held still for a while before the release");
        Spin s = flicked(3.0f, 0.5);
        EXPECT_FALSE(s.start(0.5 + 2 * Spin::kWindow, 0.9f));
    }
    {
        SCOPED_TRACE("no damping");
        Spin s = flicked(3.0f, 0.5);
        EXPECT_FALSE(s.start(0.5, 0.0f));
    }
    {
        SCOPED_TRACE("no motion at all");
        Spin s;
        s.track(Quat::identity(), 0.0);
        s.track(Quat::identity(), 0.05);
        EXPECT_FALSE(s.start(0.05, 0.9f));
    }
    {
        SCOPED_TRACE("stopped");
        Spin s = flicked(3.0f, 0.5);
        ASSERT_TRUE(s.start(0.5, 1.0f));
        s.stop();
        EXPECT_FALSE(s.spinning());
        EXPECT_FALSE(s.due(1.0));
    }
}

TEST(ArcballSpin, AFlickFasterThanTheLimitSpinsAtTheLimitAndAStallDoesNotLeap) {
    Spin s = flicked(28.0f, 0.2);  // 2.8 radians in the last tenth: measurable
    ASSERT_TRUE(s.start(0.2, 1.0f));
    EXPECT_EQ(s.speed(), Spin::kMaxSpeed);
    Spin slow = flicked(1.0f, 0.2);
    ASSERT_TRUE(slow.start(0.2, 1.0f));
    // Ten seconds without a step turn as far as the longest step does.
    expect_quat_near(slow.step(10.2),
                     axis_rotation(Vec3{0, 1, 0}, static_cast<float>(Spin::kLongestStep)), 1e-5f);
}

}  // namespace
}  // namespace GLUI_Internal
