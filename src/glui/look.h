// The library's one look: colours, bevels, marks and the font. Controls
// draw only through a Painter, so the look can change in this one place.
#pragma once

#include "glui_internal.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "metrics.h"

namespace GLUI_Internal {

struct Color {
    float r, g, b;
    bool operator==(const Color &o) const { return r == o.r && g == o.g && b == o.b; }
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
// A disabled control: its text and marks (ticks, dots, arrows) in this
// grey instead of black, still readable on the ground and on fields.
inline constexpr Color greyed{0.52f, 0.52f, 0.52f};

// Spacing, in pixels. Controls take every distance from here.
inline constexpr int margin = 4;      // around a subwindow's content
inline constexpr int gap = 3;         // between stacked controls; around a header's line
inline constexpr int pad = 6;         // inside frames; between a label and what it names
inline constexpr int column_gap = 8;
inline constexpr int title_gap = 4;   // the break in a frame's top edge, beyond the title's width
inline constexpr int bevel_inset = 2;  // what lies inside a bevel starts this far in
// Fields (the spinner's number, the listbox's box): a line with this
// above and below it, its text this far in from the left and right.
inline constexpr int field_pad = 3;
inline constexpr int field_text_inset = 3;
// The spinner's arrows, one above the other beside the field: a line wide
// less this; their triangles are never narrower than min_glyph.
inline constexpr int spin_arrows_shrink = 2;
inline constexpr int min_glyph = 2;
// A push button: a line with gap + button_pad above and below it.
inline constexpr int button_pad = 1;
inline constexpr int button_focus_inset = 3;
// A label's box is this much wider than its text.
inline constexpr int text_room = 2;
// Check boxes and radio buttons: the mark is a line high less mark_shrink,
// mark_left in from the left; the label follows it after `pad`; the pair
// is text_room higher than a line, and the focus outline starts
// focus_overhang to the left of the label.
inline constexpr int mark_shrink = 3;
inline constexpr int mark_left = 1;
inline constexpr int focus_overhang = 3;
// The translation pads and the arcball: a square this many lines wide.
inline constexpr int square_lines = 4;
// A pad's arrows are this fraction of its side, this far in from its edges.
inline constexpr int pad_arrow_fraction = 5;
inline constexpr int pad_arrow_inset = 4;
// The listbox: its drop marker is a line wide less this; the pop-up's rows
// are a line high plus list_row_pad, inside a border of list_border; the
// current item's dot has this radius.
inline constexpr int drop_shrink = 1;
inline constexpr int list_row_pad = 2;
inline constexpr int list_border = 1;
inline constexpr int list_dot_radius = 2;
// A tree's branch: its content indented this far (more by its inset), its
// bar down the middle of the indent, a short line from the bar to each
// branch it connects; the default colours of the bar and the level name,
// and the ground of every other header when the tree is striped.
inline constexpr int tree_indent = 14;
inline constexpr Color tree_bar{0.50f, 0.50f, 0.50f};
inline constexpr Color tree_level{0.00f, 0.00f, 0.55f};
inline constexpr Color tree_stripe{0.72f, 0.74f, 0.80f};
// Scroll bars (a panel window's, an open list's): this thick, with square
// arrows at their ends, raised (sunken while held) with a mark half their
// side wide; the thumb raised on a trough of this grey, never shorter than
// scroll_thumb_min.
inline constexpr int scroll_bar_width = 15;
inline constexpr int scroll_thumb_min = 10;
inline constexpr Color scroll_trough{0.68f, 0.68f, 0.68f};
// A scroll bar standing alone (GLUI_Scrollbar) is scroll_bar_width thick
// and this long unless set_w / set_h make it longer.
inline constexpr int scrollbar_length = 100;
// A list (GLUI_List, a file browser's): this wide and this many rows high
// unless set_w / set_h say otherwise, on the field's white in a sunken
// bevel; its rows are the pop-up list's (a line plus list_row_pad), the
// text starting half a line in; the current item lit in the selection's
// colour; with the focus, the focus mark just outside its bevel.
inline constexpr int list_width = 160;
inline constexpr int list_rows = 8;
// A text box (GLUI_TextBox): this wide and this many lines high unless
// set_w / set_h say otherwise, sunk and white as a field, the text
// field_text_inset in from the bevel; a selection that takes in a line's
// break goes on past the line's end this far.
inline constexpr int textbox_width = 200;
inline constexpr int textbox_rows = 6;
inline constexpr int textbox_break_mark = 4;
}  // namespace look

class ScrollBar;

// `r` with `dx` taken off its left and right and `dy` off its top and bottom.
inline Rect inset(const Rect &r, int dx, int dy)
{
    return Rect{r.x + dx, r.y + dy, r.w - 2 * dx, r.h - 2 * dy};
}

// The top of a line of text centred in `r`.
inline int text_top(const Rect &r, const Metrics &m)
{
    return r.y + (r.h - m.line_height()) / 2;
}

// Text as the library draws and measures it, one character after another.
// The text is UTF-8; each character (each malformed byte counting as one of
// its own) is drawn as the font's glyph for it when the font has one: GLUT's
// bitmap fonts have printable Latin-1, U+0020..U+007E and U+00A0..U+00FF.
// Every other character (a control character, U+20AC, an emoji, U+FFFD, a
// malformed byte) is drawn as the replacement mark: a hollow box round the
// ink of the font's digit zero, advancing as far as that digit.
bool font_has_glyph(char32_t cp);

struct TextGlyph {
    std::size_t begin = 0, end = 0;  // its bytes in the text
    char32_t code_point = 0;         // as decoded (U+FFFD for a malformed byte)
    bool mark = false;               // drawn as the replacement mark
    int advance = 0;                 // the pen's move, in pixels

    bool operator==(const TextGlyph &o) const
    {
        return begin == o.begin && end == o.end && code_point == o.code_point &&
               mark == o.mark && advance == o.advance;
    }
};

// The character that starts at byte `i` of `s` (i < s.size()), as font `f`
// draws it. Painter::text draws by it and the fonts' Metrics::text_width
// measure by it, so that what is measured is what is drawn.
TextGlyph text_glyph(std::string_view s, std::size_t i, Font f);
// Every character of `s`, in order.
std::vector<TextGlyph> glyph_run(std::string_view s, Font f);

// A pixel rectangle from the pen, as the glyph tables place their boxes:
// x to the right, `top` its top row in pixels above the baseline (0: the
// row the pen stands on), `h` rows down from there.
struct PenBox {
    int x, top, w, h;
    bool operator==(const PenBox &o) const
    {
        return x == o.x && top == o.top && w == o.w && h == o.h;
    }
};
// The replacement mark of font `f`: the outline of this box, one pixel wide.
PenBox replacement_mark(Font f);

// The box of a piece of text: its width and a line high, its top at y.
Rect text_box(int x, int y, std::string_view text, const Metrics &m);

// A flat triangle `width` wide, centred in `r` (the arrows of the spinner
// and the listbox's drop marker).
Rect flat_arrow(const Rect &r, int width);

// A label at the left, then the field it names: the shape of the listbox
// and the spinner. The label takes its width and `pad`, none if empty.
int label_room(const Metrics &m, std::string_view label);
int field_height(const Metrics &m);

// A square of four text lines with a label under it: the shape of the
// translation pads and the arcball.
Size labelled_square_size(const Metrics &m, std::string_view label, const Metrics &label_m);
// Where the square and its label sit in a control's rectangle: the square
// at the top, centred, the label centred under it.
struct LabelledSquare {
    Rect square;
    Rect label;
};
LabelledSquare labelled_square(const Rect &r, const Metrics &m, std::string_view label,
                               const Metrics &label_m);

// Draws in a window's pixels, origin at the top left.
//
// The library's windows draw with their parent window's GL context (see
// glut_windows.cpp), so a Painter leaves that context as it found it: it saves the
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
    void etched_frame(const Rect &r, std::string_view title, Font f = Font::Helvetica12);
    // A raised frame: the edge of a panel standing out of the ground, lit
    // from the top left (a raised bevel, no title).
    void raised_frame(const Rect &r);
    // Text with its top at y, in the library's font or another.
    void text(int x, int y, std::string_view s, Color c = look::text,
              Font f = Font::Helvetica12);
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
    // Draws in the disabled look (look::greyed for text and marks) until
    // the guard is destroyed.
    class Greyed {
    public:
        explicit Greyed(Painter &p) : p_(p), was_(p.greyed_) { p.greyed_ = true; }
        ~Greyed() { p_.greyed_ = was_; }
        Greyed(const Greyed &) = delete;
        Greyed &operator=(const Greyed &) = delete;

    private:
        Painter &p_;
        bool was_;
    };
    bool greyed() const { return greyed_; }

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
    // The colour for text and marks: greyed in the disabled look.
    Color ink(Color c) const;

    const Metrics &metrics_;
    int width_;
    int height_;
    bool greyed_ = false;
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

// A scroll bar (scroll_bar.h) where its model puts it: the trough, the
// thumb when there is something to scroll, the arrows pressed while held.
void draw_scroll_bar(Painter &p, const ScrollBar &bar);

// A list's ground and frame round `r` (a GLUI_List).
void draw_list_frame(Painter &p, const Rect &r);
// The start of `text` that can show in `width` pixels: every glyph (and
// every replacement mark) is at least a pixel wide, so no more characters
// than that. A row of a list draws only this of a text however long.
std::string_view visible_part(std::string_view text, int width);
// One row of a list: its text from half a line in, clipped to the row
// (however long the text: only what can show is drawn), lit when it is the
// current item.
void draw_list_row(Painter &p, const Rect &row, std::string_view text, bool lit);

}  // namespace GLUI_Internal
