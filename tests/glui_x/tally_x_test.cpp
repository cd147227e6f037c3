// A control kind of the program's own, made on the library's internal
// interface (tests/glui_core/tally.h), in a real panel window: drawn in the
// look's colours with its count, pressed in while held, and counting real
// clicks (not the wheel) with one callback each.
// GoogleTest first (through the session): Xlib's macros would break it.
#include "vtest/session.h"

#include <string>

namespace {

using vtest::Image;
using vtest::Rect;

class TallyDemo : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_TALLY_DEMO_EXE, {}, "tally demo"));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_TRUE(find_subwindows());
        panel = subwindows.at(0);
        box = layout.control("tally", "Count").part("box");
        ASSERT_TRUE(vtest::picture_becomes(*x, panel, [this](const Image &img) {
            return digit_pixels(img) > 0 ? std::string() : "no count in the box yet";
        }));
        ASSERT_TRUE(focus());
    }

    // Inside the box's bevel.
    Rect inner() const { return {box.x + 2, box.y + 2, box.width - 4, box.height - 4}; }
    // The count's dark pixels in the box.
    int digit_pixels(const Image &img) const
    {
        const Rect r = inner();
        int n = 0;
        for (int py = r.y; py < r.y + r.height; ++py)
            for (int px = r.x; px < r.x + r.width; ++px) {
                const vtest::Rgb c = img.at(px, py);
                n += c.r < 60 && c.g < 60 && c.b < 60 ? 1 : 0;
            }
        return n;
    }
    // The box's ground: white (the field colour), or the pressed-in blue.
    static bool white(vtest::Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; }
    static bool active(vtest::Rgb c) { return c.b > 200 && c.r > 130 && c.r < 170; }
    bool ground_is(const Image &img, bool (*is)(vtest::Rgb)) const
    {
        const Rect r = inner();
        return is(img.at(r.x + 1, r.y + 1)) && is(img.at(r.x + r.width - 2, r.y + r.height - 2));
    }

    ::testing::AssertionResult next_output(const std::string &text)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, text, vtest::patience, seen);
        if (r)
            seen = program->output().find(text, seen) + text.size();
        return r;
    }

    Window panel = 0;
    Rect box;
    std::size_t seen = 0;
};

TEST_F(TallyDemo, AClickAddsOneAndIsDrawnPressedInWhileHeld)
{
    const Image before = x->grab(panel);
    EXPECT_TRUE(ground_is(before, white));
    const int cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    x->move_to(panel, cx, cy);
    x->button_down(1);
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [this](const Image &img) {
        return ground_is(img, active) ? std::string() : "the box is not pressed in";
    }));
    x->button_up(1);
    EXPECT_TRUE(next_output("callback id=1 count=1\n"));
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [this](const Image &img) {
        return ground_is(img, white) ? std::string() : "the box stays pressed in";
    }));
    // The wheel is no click: the next click makes 2.
    x->click(4);
    x->click(5);
    x->click(1);
    EXPECT_TRUE(next_output("callback id=1 count=2\n"));
    EXPECT_EQ(program->output().find("count=", seen), std::string::npos) << program->output();
}

}  // namespace
