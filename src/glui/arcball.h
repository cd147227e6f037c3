// Arcball rotation maths for the rotation control: quaternions, the mapping
// of pointer positions onto a virtual sphere, and the drag that composes a
// rotation onto the orientation held at the press.
//
// Mapping: the ball is the circle of centre (cx, cy) and radius r in control
// pixels (y grows downwards). A point maps to x = (px - cx) / r,
// y = (cy - py) / r, z = sqrt(1 - x² - y²) on the unit sphere (screen right
// is +X, up is +Y, toward the viewer +Z); a point outside the circle maps
// onto its rim (z = 0, (x, y) normalised).
#pragma once

#include <deque>

namespace GLUI_Internal {

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

float dot(const Vec3 &a, const Vec3 &b);
Vec3 cross(const Vec3 &a, const Vec3 &b);

// A rotation as a quaternion w + xi + yj + zk; rotations use unit ones.
struct Quat {
    float w = 1.0f, x = 0.0f, y = 0.0f, z = 0.0f;

    static Quat identity() { return Quat{}; }
    // Unit quaternion in the same direction; the identity if this one has
    // zero or non-finite length.
    Quat normalised() const;
};

// Hamilton product: (a * b) rotates by b first, then by a.
Quat operator*(const Quat &a, const Quat &b);

// Column-major 4 × 4 rotation matrix of a unit quaternion, in the order
// glMultMatrixf takes it (out[col * 4 + row]); it rotates column vectors.
void rotation_matrix(const Quat &q, float out[16]);

// The unit quaternion of a column-major 4 x 4 matrix (as rotation_matrix
// makes), if it is one: finite, its 3 x 3 part orthonormal and not a
// mirror, the rest as the identity's, each within `tolerance`. False, and
// `q` untouched, for anything else.
bool rotation_of_matrix(const float m[16], Quat &q, float tolerance = 1e-3f);

// The point on the unit sphere for pixel (px, py) over the ball described
// above. A ball with r <= 0 maps every point to (0, 0, 1).
Vec3 map_to_sphere(float px, float py, float cx, float cy, float r);

// Shoemake's arcball rotation between two points of the unit sphere:
// [from·to, from×to], normalised. It turns by twice the angle between them,
// so centre to rim is a half turn.
Quat arc_rotation(const Vec3 &from, const Vec3 &to);

class Arcball {
public:
    void set_bounds(float cx, float cy, float r);

    // Press at (px, py): remembers the point and the current orientation.
    void begin(float px, float py);
    // Motion to (px, py) while pressed: orientation becomes
    // arc_rotation(press point, this point) * orientation at the press.
    // Ignored when no press is in progress.
    void drag(float px, float py);
    // Release: further drags are ignored until the next begin.
    void end() { dragging_ = false; }
    // The ball moved by (dx, dy) on the screen during a drag: the rest of
    // the drag is measured from its new place.
    void shift(float dx, float dy)
    {
        cx_ += dx;
        cy_ += dy;
    }
    bool dragging() const { return dragging_; }

    const Quat &orientation() const { return orientation_; }
    void set_orientation(const Quat &q) { orientation_ = q.normalised(); }
    // Back to the identity; also abandons a drag in progress.
    void reset();

    // Column-major rotation matrix of the orientation (see rotation_matrix).
    void matrix(float out[16]) const;

private:
    float cx_ = 0.0f, cy_ = 0.0f, r_ = 1.0f;
    bool dragging_ = false;
    Vec3 press_point_{0.0f, 0.0f, 1.0f};
    Quat at_press_;
    Quat orientation_;
};

// The rotation that turns by `angle` radians about the unit `axis`.
Quat axis_rotation(const Vec3 &axis, float angle);

// The turn of a ball let go while it moved (GLUI_Rotation::set_spin), on a
// clock in seconds:
//
//   event                                  spin
//   track(q, t) during a drag              remembers the orientations of the last
//                                          kWindow seconds
//   start(t, damping) at the release       turns on about the axis, and at the
//                                          speed, of the drag's last kWindow
//                                          seconds, if it moved in them (at most
//                                          kMaxSpeed); a drag still for kWindow
//                                          before the release does not spin
//   step(t)                                the turn since the last step; the speed
//                                          is then multiplied by damping for each
//                                          kFrame seconds gone by
//   speed below kMinSpeed after a step     stops
//   damping 1                              never slows
//   damping 0 or less, or not finite       never starts
//   stop()                                 stops (a press, a reset)
class Spin {
public:
    static constexpr double kWindow = 0.1;
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kMaxSpeed = 25.0f;  // radians a second: four turns
    static constexpr float kMinSpeed = 0.05f;
    // Steps further apart than this count as this long: a program that
    // stalled does not see the ball leap.
    static constexpr double kLongestStep = 0.25;

    void track(const Quat &orientation, double t);
    bool start(double t, float damping);
    // A step is due kFrame after the last one (a tenth of a millisecond
    // early counts, for clocks that add up sixtieths).
    bool due(double t) const { return spinning_ && t - last_ >= kFrame - 1e-4; }
    Quat step(double t);
    void stop();
    bool spinning() const { return spinning_; }
    float speed() const { return spinning_ ? speed_ : 0.0f; }
    const Vec3 &axis() const { return axis_; }

private:
    struct Sample {
        Quat q;
        double t;
    };
    std::deque<Sample> track_;
    bool spinning_ = false;
    Vec3 axis_;
    float speed_ = 0.0f;  // radians a second
    float damping_ = 0.0f;
    double last_ = 0.0;
};

}  // namespace GLUI_Internal
