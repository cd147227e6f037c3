// The library's one look: colours, bevels, marks and the font. Controls
// draw only through a Painter, so the look can change in this one place.
#pragma once

#include <GL/glui.h>

#include <string_view>

namespace glui {

struct Color {
    float r, g, b;
};

namespace look {
inline constexpr Color ground{0.80f, 0.80f, 0.80f};   // panel background
inline constexpr Color light{1.00f, 1.00f, 1.00f};    // bevel highlight
inline constexpr Color shadow{0.50f, 0.50f, 0.50f};   // bevel shadow
inline constexpr Color dark{0.25f, 0.25f, 0.25f};     // outer bevel shadow
inline constexpr Color text{0.00f, 0.00f, 0.00f};
inline constexpr Color field{1.00f, 1.00f, 1.00f};    // text fields, boxes
inline constexpr Color refused{1.00f, 0.75f, 0.75f};  // a text field that refused a key
inline constexpr Color mark{0.00f, 0.00f, 0.00f};     // ticks, radio dots
inline constexpr Color focus{0.10f, 0.10f, 0.55f};    // focus outline
inline constexpr Color selection{0.20f, 0.35f, 0.70f};
inline constexpr Color selected_text{1.00f, 1.00f, 1.00f};
inline constexpr Color active{0.60f, 0.70f, 0.90f};   // a control being dragged
inline constexpr Color ball{0.75f, 0.75f, 0.80f};     // the arcball's body

// Spacing, in pixels.
inline constexpr int margin = 4;     // around a subwindow's content
inline constexpr int gap = 3;        // between stacked controls
inline constexpr int pad = 6;        // inside frames
inline constexpr int column_gap = 8;
}  // namespace look

// A square of four text lines with a label under it: the shape of the
// translation pads and the arcball.
Size labelled_square_size(const Metrics &m, std::string_view label);
// Where the square sits in a control's rectangle: at the top, centred.
Rect labelled_square(const Rect &r, const Metrics &m);

// Draws in a window's pixels, origin at the top left.
//
// The library's windows draw with their parent window's GL context (see
// master.cpp), so a Painter leaves that context as it found it: it saves the
// application's state when it starts, sets the plain 2-D state it draws
// with whatever the application had enabled, and puts everything back when
// it ends. It saves by reading the state, not with glPushAttrib: Mesa
// allocates a couple of megabytes for each level of the attribute stack the
// first time it is used, and keeps them.
class Painter {
public:
    // Sets up the current window for drawing at this size and clears it.
    Painter(const Metrics &metrics, int width, int height);
    ~Painter();
    Painter(const Painter &) = delete;
    Painter &operator=(const Painter &) = delete;

    const Metrics &metrics() const { return metrics_; }

    void fill(const Rect &r, Color c);
    void outline(const Rect &r, Color c);
    void line(int x0, int y0, int x1, int y1, Color c);
    // A raised (or sunken) two-tone bevel around r.
    void bevel(const Rect &r, bool raised);
    // An etched frame, with an optional title set into its top edge.
    void etched_frame(const Rect &r, std::string_view title);
    // Text with its top at y.
    void text(int x, int y, std::string_view s, Color c = look::text);
    // A dotted outline marking the focused control.
    void focus_mark(const Rect &r);
    void tick(const Rect &box);
    void disc(int cx, int cy, int radius, Color c);
    void circle(int cx, int cy, int radius, Color c);
    // A small filled triangle pointing up, down, left or right.
    enum class Dir { Up, Down, Left, Right };
    void arrow(const Rect &r, Dir d, Color c = look::text);
    // A shaded ball in r turned by a column-major rotation matrix,
    // with three great circles so that its turning shows.
    void ball(const Rect &r, const float rotation[16], bool active);
    // Restrict drawing to r until the returned guard is destroyed.
    class Clip {
    public:
        Clip(Painter &p, const Rect &r);
        ~Clip();
        Clip(const Clip &) = delete;
        Clip &operator=(const Clip &) = delete;

    private:
        bool was_enabled_;
        int saved_[4];
    };

    int width() const { return width_; }
    int height() const { return height_; }

private:
    const Metrics &metrics_;
    int width_;
    int height_;
    // The window's own 2-D setup: viewport, pixel projection, no model
    // transform.
    void set_window_transform();

    // The application's state, restored by the destructor.
    struct Saved {
        int viewport[4];
        int matrix_mode;
        float projection[16];
        float modelview[16];
        float clear_color[4];
        float color[4];
        float line_width;
        float point_size;
        int line_stipple_pattern;
        int line_stipple_repeat;
        int polygon_mode[2];
        int shade_model;
        unsigned char color_mask[4];
        unsigned long long enabled;  // one bit per entry of the capability list
        int program;
        int framebuffer;
    } saved_;
};

}  // namespace glui
