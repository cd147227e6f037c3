// A program that gives no reshape callback to GLUI_Master, in a private X
// server (bare, and under openbox as glui_x.wm.*): its left subwindow takes
// its content's width on the whole left edge, shows its check box, and a
// click on the box ticks it and a second one clears it.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Rect;
using vtest::Rgb;

const Rgb ground{204, 204, 204};
const Rgb field{255, 255, 255};

// The bounding box of the pixels of `colour` in `img`, if any.
std::optional<Rect> bounds_of(const Image &img, Rgb colour)
{
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.at(x, y) == colour) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return std::nullopt;
    return Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

int differences(const Image &a, const Image &b, const Rect &r)
{
    int n = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            n += a.at(x, y) != b.at(x, y);
    return n;
}

class Unreshaped : public ::testing::Test, protected vtest::Session {};

TEST_F(Unreshaped, TheSubwindowTakesItsContentsWidthAndItsCheckBoxToggles)
{
    ASSERT_TRUE(start_server());
    ASSERT_TRUE(start_program(GLUI_UNRESHAPED_DEMO_EXE, {}, "app"));
    Window panel = None;
    ASSERT_TRUE(vtest::wait_until(
        [&] {
            const std::vector<Window> kids = x->children(window);
            panel = kids.size() == 1 ? kids[0] : None;
            return panel != None && x->viewable(panel);
        },
        vtest::patience))
        << "the main window has no subwindow shown";

    // The whole left edge, as wide as the check box and its label with the
    // panel's margins: wider than a pixel, narrower than the window.
    vtest::Geometry at;
    const bool placed = vtest::wait_until(
        [&] {
            at = subwindow_geometry(panel);
            return at.width > 1;
        },
        vtest::Millis{10000});
    EXPECT_TRUE(placed) << "the subwindow stays " << at.width << "x" << at.height;
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(at.height, 200);
    EXPECT_GT(at.width, 40);
    EXPECT_LT(at.width, 150);
    ASSERT_TRUE(placed);
    // With no window manager GLUT puts the window a pixel off the screen's
    // top-left corner (where a strip a pixel wide at its left is wholly off
    // it); X gives no picture of a window not wholly on the screen.
    if (desktop == vtest::Desktop::bare) {
        XMoveWindow(x->display(), window, 40, 40);
        XSync(x->display(), False);
    }

    // Drawn: the panel's ground at its right edge, and the check box's
    // white box at the left, clear of the panel's edges.
    std::optional<Rect> box;
    ASSERT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) -> std::string {
        if (img.width() != at.width)
            return "a picture " + std::to_string(img.width()) + " wide";
        if (img.at(img.width() - 2, img.height() - 2) != ground)
            return "no panel ground";
        box = bounds_of(img, field);
        if (!box || box->width < 5 || box->height < 5 || box->x < 2 || box->y < 2 ||
            box->x + box->width > img.width() / 2)
            return "no check box drawn";
        return "";
    }));
    const Image clear = x->grab(panel);

    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "cleared");
        x->move_to(panel, box->x + box->width / 2, box->y + box->height / 2);
        x->click(1);
        EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) -> std::string {
            const int changed = differences(img, clear, *box);
            if (ticked ? changed == 0 : changed != 0) {
                std::ostringstream s;
                s << changed << " pixels of the box differ from its first picture";
                return s.str();
            }
            return "";
        }));
    }
}

}  // namespace
