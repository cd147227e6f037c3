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

namespace glui {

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

}  // namespace glui
