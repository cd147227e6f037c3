// Text beyond ASCII as a program built on the panel library shows it: the
// text demo in a private X server. Each label "é ü ß ñ € ©" must show, pixel
// for pixel, the glyphs GLUT itself draws for its Latin-1 characters beside
// the panel, and for the euro sign, which no GLUT font has, the
// replacement mark: the outline of the box round GLUT's digit zero, in a
// digit's room. The label's width is what it draws.
#include <algorithm>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Rect;

struct ReferenceLine {
    std::string font;
    int x = 0, top = 0, height = 0;
    std::vector<int> advances;
};

// The demo's "reference ..." lines, in order.
std::vector<ReferenceLine> references_in(const std::string &output)
{
    std::vector<ReferenceLine> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("reference ", 0) != 0)
            continue;
        ReferenceLine r;
        std::istringstream words(line.substr(10));
        for (std::string word; words >> word;) {
            const std::size_t eq = word.find('=');
            const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            if (key == "font") r.font = value;
            else if (key == "x") r.x = std::stoi(value);
            else if (key == "top") r.top = std::stoi(value);
            else if (key == "height") r.height = std::stoi(value);
            else if (key == "advances") {
                std::istringstream list(value);
                for (std::string a; std::getline(list, a, ',');)
                    r.advances.push_back(std::stoi(a));
            }
        }
        out.push_back(r);
    }
    return out;
}

// The character of the labels that no font has: the euro sign, the ninth
// of the eleven.
constexpr std::size_t euro = 8;

class TextDemo : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_TEXT_DEMO_EXE, {}, "text demo"));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_TRUE(find_subwindows());
        ASSERT_TRUE(vtest::output_arrives(*program, "reference font=9_by_15", vtest::patience,
                                          layout.end));
        ASSERT_TRUE(vtest::output_arrives(*program, "\n", vtest::patience,
                                          program->output().find("font=9_by_15")));
        references = references_in(program->output().substr(layout.end));
        ASSERT_EQ(references.size(), 3u);
        labels = layout.all("statictext");
        ASSERT_EQ(labels.size(), 3u);
        // The panel and the reference lines have both drawn.
        ASSERT_TRUE(vtest::picture_becomes(*x, window, [this](const Image &img) {
            for (std::size_t k = 0; k < 3; ++k)
                if (ink(img, label_line(k), dark) == 0 || ink(img, reference_line(k), bright) == 0)
                    return "label or reference " + std::to_string(k) + " not drawn yet";
            return std::string();
        }));
    }

    static bool dark(vtest::Rgb c) { return c.r < 40 && c.g < 40 && c.b < 40; }
    static bool bright(vtest::Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
    template <class Lit>
    static int ink(const Image &img, const Rect &r, Lit lit)
    {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                n += lit(img.at(x, y));
        return n;
    }

    int text_width(std::size_t k) const
    {
        const std::vector<int> &a = references[k].advances;
        return std::accumulate(a.begin(), a.end(), 0);
    }
    // The line of label k in the main window's picture: a static text
    // draws its text a pixel in from the top of its box.
    Rect label_line(std::size_t k) const
    {
        const Rect r = in_picture(*labels[k]);
        return {r.x, r.y + 1, text_width(k), references[k].height};
    }
    Rect reference_line(std::size_t k) const
    {
        const ReferenceLine &ref = references[k];
        return {ref.x, ref.top, text_width(k), ref.height};
    }

    std::vector<ReferenceLine> references;
    std::vector<const vtest::Control *> labels;
};

TEST_F(TextDemo, LabelsDrawGlutsLatin1GlyphsAndAMarkForTheEuroSign)
{
    const Image img = x->grab(window);
    vtest::write_png(img, vtest::artifact_path("glui_text_demo"));
    for (std::size_t k = 0; k < 3; ++k) {
        const ReferenceLine &ref = references[k];
        SCOPED_TRACE(ref.font);
        ASSERT_EQ(ref.advances.size(), 11u);
        // Measured as drawn: the label's box is its text's width and the
        // two pixels every label has beside it.
        EXPECT_EQ(labels[k]->rect.width, text_width(k) + 2);

        const Rect ours = label_line(k), theirs = reference_line(k);
        int euro_x = 0;
        for (std::size_t i = 0; i < euro; ++i)
            euro_x += ref.advances[i];
        const int euro_w = ref.advances[euro];
        // The box round GLUT's zero in the euro sign's cell.
        int x0 = euro_w, x1 = -1, y0 = ref.height, y1 = -1;
        for (int y = 0; y < ref.height; ++y)
            for (int dx = 0; dx < euro_w; ++dx)
                if (bright(img.at(theirs.x + euro_x + dx, theirs.y + y))) {
                    x0 = std::min(x0, dx);
                    x1 = std::max(x1, dx);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, x0) << "GLUT drew no zero";
        // One pixel round the line too: no glyph may spill out of it.
        int differing = 0, euro_ink = 0;
        std::ostringstream where;
        for (int y = -1; y <= ref.height; ++y)
            for (int dx = -1; dx <= ours.width; ++dx) {
                const bool in_euro = dx >= euro_x && dx < euro_x + euro_w && y >= 0 && y < ref.height;
                bool want = false;
                if (in_euro) {
                    const int cx = dx - euro_x;
                    want = cx >= x0 && cx <= x1 && y >= y0 && y <= y1 &&
                           (cx == x0 || cx == x1 || y == y0 || y == y1);
                } else {
                    want = bright(img.at(theirs.x + dx, theirs.y + y));
                }
                const bool got = dark(img.at(ours.x + dx, ours.y + y));
                euro_ink += in_euro && got;
                if (got != want) {
                    if (differing++ < 10)
                        where << " (" << dx << ", " << y << ")" << (got ? " extra" : " missing");
                }
            }
        EXPECT_EQ(differing, 0) << "pixels of the label unlike GLUT's line, from the line's corner:"
                                << where.str();
        EXPECT_GT(euro_ink, 0) << "nothing drawn for the euro sign";
    }
}

// The listbox with such items, closed and open, and the button: the box
// shows the current item "5 €", the open list text in every row (an emoji
// and a malformed byte as marks too), the button its label; a screenshot
// keeps the open list.
TEST_F(TextDemo, ListItemsAndButtonsShowTheirText)
{
    const vtest::Control &list = layout.named("Caf\u00e9");
    const vtest::Control &button = layout.named("Zur\u00fcck \u20ac");
    const Rect box = in_picture(list, list.part("box"));
    EXPECT_GT(ink(x->grab(window), Rect{box.x + 3, box.y + 3, box.width / 2, box.height - 6}, dark), 0)
        << "the box shows no text";
    EXPECT_GT(ink(x->grab(window), in_picture(button), dark), 0) << "the button shows no text";

    click(list, centre(list.part("box")));
    // The open list: five rows below (or over) the box, each with ink.
    ASSERT_TRUE(vtest::picture_becomes(*x, window, [&](const Image &img) {
        const int rows_top = box.y + box.height;
        int rows_with_ink = 0;
        for (int row = 0; row < 5; ++row) {
            // The text after the row's first square (the current item's
            // dot), in anything but the row's own ground (the highlighted
            // row's is the selection's colour, its text white).
            const Rect r{box.x + 20, rows_top + 1 + row * 18, box.width - 24, 16};
            if (r.y + r.height > img.height())
                break;
            const vtest::Rgb ground = img.at(box.x + 2, r.y + r.height / 2);
            if (ink(img, r, [ground](vtest::Rgb c) { return c != ground; }) > 0)
                ++rows_with_ink;
        }
        return rows_with_ink == 5 ? std::string()
                                  : std::to_string(rows_with_ink) + " of 5 rows with text";
    }));
    vtest::write_png(x->grab(window), vtest::artifact_path("glui_text_demo_list"));
}

}  // namespace
