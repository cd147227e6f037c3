/*
 * Turns pointer motion over a circle into rotations, and keeps a released ball turning. Arcball
 * sends pixels through map_to_sphere to get unit vectors, arc_rotation makes a quaternion of the
 * press point and the current one, and drag multiplies that onto the orientation saved by begin.
 * Spin holds its own state: track gathers timed orientations, start derives an axis and a speed
 * from them, and step returns one turn at a time for the caller to apply. Orientations are kept at
 * unit length because rotation_matrix assumes it.
 */
#include "arcball.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace GLUI_Internal {

float dot(const Vec3 &a, const Vec3 &b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(const Vec3 &a, const Vec3 &b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Quat Quat::normalised() const {
    const float len = std::sqrt(w * w + x * x + y * y + z * z);
    if (!std::isfinite(len) || len <= 0.0f) return Quat::identity();
    return Quat{w / len, x / len, y / len, z / len};
}

Quat operator*(const Quat &a, const Quat &b) {
    return Quat{a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
                a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

void rotation_matrix(const Quat &q, float out[16]) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Column 0
    out[0] = 1.0f - 2.0f * (yy + zz);
    out[1] = 2.0f * (xy + wz);
    out[2] = 2.0f * (xz - wy);
    out[3] = 0.0f;
    // Column 1
    out[4] = 2.0f * (xy - wz);
    out[5] = 1.0f - 2.0f * (xx + zz);
    out[6] = 2.0f * (yz + wx);
    out[7] = 0.0f;
    // Column 2
    out[8] = 2.0f * (xz + wy);
    out[9] = 2.0f * (yz - wx);
    out[10] = 1.0f - 2.0f * (xx + yy);
    out[11] = 0.0f;
    // Column 3
    out[12] = 0.0f;
    out[13] = 0.0f;
    out[14] = 0.0f;
    out[15] = 1.0f;
}

Vec3 map_to_sphere(float px, float py, float cx, float cy, float r) {
    // Written as !(r > 0) so that a NaN radius is caught too.
    if (!(r > 0.0f) || !std::isfinite(r)) return Vec3{0.0f, 0.0f, 1.0f};
    // With centre (50, 50) and r = 40, pixel (74, 50) gives x = 24 / 40 = 0.6 and y = 0, so z =
    // sqrt(1 - 0.36) = 0.8.
    Vec3 p{(px - cx) / r, (cy - py) / r, 0.0f};
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Vec3{0.0f, 0.0f, 1.0f};
    const float d2 = p.x * p.x + p.y * p.y;
    if (d2 > 1.0f) {
        const float d = std::sqrt(d2);
        p.x /= d;
        p.y /= d;
    } else {
        p.z = std::sqrt(1.0f - d2);
    }
    return p;
}

// From the centre (0, 0, 1) to the rim (1, 0, 0) the dot product is 0 and the cross product (0, 1,
// 0), giving [0, 0, 1, 0]: a half turn about Y.
Quat arc_rotation(const Vec3 &from, const Vec3 &to) {
    const Vec3 axis = cross(from, to);
    // For unit vectors |from·to|² + |from×to|² = 1, so this is already unit
    // up to rounding; antipodal points give [-1, 0, 0, 0], a full turn.
    return Quat{dot(from, to), axis.x, axis.y, axis.z}.normalised();
}

void Arcball::set_bounds(float cx, float cy, float r) {
    cx_ = cx;
    cy_ = cy;
    r_ = r;
}

void Arcball::begin(float px, float py) {
    press_point_ = map_to_sphere(px, py, cx_, cy_, r_);
    at_press_ = orientation_;
    dragging_ = true;
}

void Arcball::drag(float px, float py) {
    if (!dragging_) return;
    const Vec3 to = map_to_sphere(px, py, cx_, cy_, r_);
    // Each motion starts again from at_press_, so rounding does not build up over a drag, and
    // returning to the press point restores the orientation held there.
    orientation_ = (arc_rotation(press_point_, to) * at_press_).normalised();
}

void Arcball::reset() {
    orientation_ = Quat::identity();
    at_press_ = orientation_;
    dragging_ = false;
}

bool rotation_of_matrix(const float m[16], Quat &q, float tolerance) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) return false;
    auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
    for (int i : {3, 7, 11, 12, 13, 14})
        if (!near(m[i], 0.0f)) return false;
    if (!near(m[15], 1.0f)) return false;
    // Columns of unit length, at right angles, and right-handed.
    const Vec3 c[3] = {{m[0], m[1], m[2]}, {m[4], m[5], m[6]}, {m[8], m[9], m[10]}};
    for (int i = 0; i < 3; ++i) {
        if (!near(dot(c[i], c[i]), 1.0f)) return false;
        // The index wraps, so the pairs tested are 0-1, 1-2 and 2-0.
        if (!near(dot(c[i], c[(i + 1) % 3]), 0.0f)) return false;
    }
    // For orthonormal columns this triple product is near 1, or near -1 for a mirror.
    if (dot(cross(c[0], c[1]), c[2]) <= 0.0f) return false;
    // r(row, col); the largest of w, x, y, z is found first, for accuracy.
    auto r = [m](int row, int col) { return m[col * 4 + row]; };
    const float trace = r(0, 0) + r(1, 1) + r(2, 2);
    Quat out;
    if (trace > 0.0f) {
        // The trace is 4w² - 1, so s is above 2 here and safe to divide by. A quarter turn about Z
        // has trace 1: s = 2.83, w = 0.707 and z = 2 / 2.83 = 0.707.
        const float s = std::sqrt(trace + 1.0f) * 2.0f;  // 4w
        out = Quat{0.25f * s, (r(2, 1) - r(1, 2)) / s, (r(0, 2) - r(2, 0)) / s,
                   (r(1, 0) - r(0, 1)) / s};
    } else if (r(0, 0) > r(1, 1) && r(0, 0) > r(2, 2)) {
        // A half turn about X has diagonal 1, -1, -1 and w = 0, so dividing by 4w would fail; here
        // s = 4 and x = 1.
        const float s = std::sqrt(1.0f + r(0, 0) - r(1, 1) - r(2, 2)) * 2.0f;  // 4x
        out = Quat{(r(2, 1) - r(1, 2)) / s, 0.25f * s, (r(0, 1) + r(1, 0)) / s,
                   (r(0, 2) + r(2, 0)) / s};
    } else if (r(1, 1) > r(2, 2)) {
        const float s = std::sqrt(1.0f + r(1, 1) - r(0, 0) - r(2, 2)) * 2.0f;  // 4y
        out = Quat{(r(0, 2) - r(2, 0)) / s, (r(0, 1) + r(1, 0)) / s, 0.25f * s,
                   (r(1, 2) + r(2, 1)) / s};
    } else {
        const float s = std::sqrt(1.0f + r(2, 2) - r(0, 0) - r(1, 1)) * 2.0f;  // 4z
        out = Quat{(r(1, 0) - r(0, 1)) / s, (r(0, 2) + r(2, 0)) / s, (r(1, 2) + r(2, 1)) / s,
                   0.25f * s};
    }
    // Takes out the small scale error that the tolerance lets through.
    q = out.normalised();
    return true;
}

void Arcball::matrix(float out[16]) const { rotation_matrix(orientation_, out); }

Quat axis_rotation(const Vec3 &axis, float angle) {
    const float s = std::sin(angle / 2.0f);
    return Quat{std::cos(angle / 2.0f), axis.x * s, axis.y * s, axis.z * s}.normalised();
}

// With samples at 0, 0.05, 0.12 and 0.16, the last call drops only the one at 0, since 0.05 is the
// newest at or before 0.06.
void Spin::track(const Quat &orientation, double t) {
    track_.push_back(Sample{orientation, t});
    // One sample older than the window is kept, to measure across it.
    while (track_.size() > 2 && track_[1].t <= t - kWindow) track_.pop_front();
}

bool Spin::start(double t, float damping) {
    spinning_ = false;
    // Emptied before any early return, so samples of one drag never reach the next.
    const std::deque<Sample> samples = std::move(track_);
    track_.clear();
    if (!std::isfinite(damping) || !(damping > 0.0f) || samples.size() < 2) return false;
    const Sample &last = samples.back();
    if (last.t < t - kWindow) return false;  // held still before the release
    // The oldest sample in the window (or the one just before it).
    const Sample &first = samples.front();
    // At least one frame, so samples with equal or nearly equal times cannot give a huge speed.
    const double dt = std::max(last.t - first.t, kFrame);
    // The turn from the first to the last, the short way round.
    Quat d = last.q * Quat{first.q.w, -first.q.x, -first.q.y, -first.q.z};
    if (d.w < 0.0f) d = Quat{-d.w, -d.x, -d.y, -d.z};
    // Rounding can push w above 1, where acos gives NaN.
    const float half = std::acos(std::min(1.0f, d.w));
    const float s = std::sin(half);
    if (!(s > 1e-6f)) return false;
    axis_ = Vec3{d.x / s, d.y / s, d.z / s};
    // The quaternion holds half the angle, hence the 2: half = 0.1 over 0.1 s is 2 radians a
    // second.
    speed_ = std::min(kMaxSpeed, static_cast<float>(2.0 * half / dt));
    if (speed_ < kMinSpeed) return false;
    // A factor above 1 would speed the ball up at every step.
    damping_ = std::min(1.0f, damping);
    last_ = t;
    spinning_ = true;
    return true;
}

Quat Spin::step(double t) {
    if (!spinning_) return Quat::identity();
    // A clock that runs backwards counts as no time passed.
    const double dt = std::min(std::max(0.0, t - last_), kLongestStep);
    last_ = t;
    const Quat turn = axis_rotation(axis_, static_cast<float>(speed_ * dt));
    // The exponent makes the slowing independent of the step rate: damping 0.9 over two frames
    // multiplies the speed by 0.81.
    speed_ *= static_cast<float>(std::pow(static_cast<double>(damping_), dt / kFrame));
    if (speed_ < kMinSpeed) spinning_ = false;
    return turn;
}

void Spin::stop() {
    spinning_ = false;
    track_.clear();
}

}  // namespace GLUI_Internal
