// The text box and the command line as a user drives them: the textbox
// demo in a private X server, real keys and pointer through XTest, xclip
// reading and offering CLIPBOARD and PRIMARY. Judged by what the demo's
// callbacks print (the live variable with them), xclip's output and the
// box's pixels.
// GoogleTest first (through the session): Xlib's macros would break it.
#include "vtest/session.h"
#include "xclip.h"

#include <X11/keysym.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using vtest::Image;
using vtest::Point;
using vtest::Rect;

class TextboxDemo : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_TEXTBOX_DEMO_EXE, {}, "textbox demo"));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_TRUE(find_subwindows());
        panel = subwindows.at(0);
        ASSERT_TRUE(vtest::output_arrives(*program, "textbox line_height="));
        const std::string out = program->output();
        ASSERT_EQ(std::sscanf(out.c_str() + out.find("textbox line_height="),
                              "textbox line_height=%d rows=%d", &line_h, &rows),
                  2);
        text = layout.named("Notes").part("text");
        ASSERT_TRUE(vtest::picture_becomes(*x, panel, [this](const Image &img) {
            return dark_pixels(img, row(0)) > 0 ? std::string() : "no text in Notes yet";
        }));
        ASSERT_TRUE(focus());
    }

    // Line `k` of the view, and a point `dx` into it.
    Rect row(int k) const { return {text.x, text.y + k * line_h, text.width, line_h}; }
    Point in_row(int k, int dx) const { return {text.x + dx, text.y + k * line_h + line_h / 2}; }
    static bool dark(vtest::Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
    static int dark_pixels(const Image &img, const Rect &r)
    {
        return vtest::count_pixels(img, r, dark);
    }
    static int blue_pixels(const Image &img, const Rect &r)
    {
        return vtest::count_pixels(
            img, r, [](vtest::Rgb c) { return c.b > 150 && c.r < 90 && c.g < 120; });
    }
    void type(const std::string &s)
    {
        for (char c : s) {
            if (c == '\n')
                x->key(XK_Return);
            else if (c == ' ')
                x->key(XK_space);
            else if (c == '-')
                x->key(XK_minus);
            else
                x->key(static_cast<KeySym>(c));  // letters and digits: their keysyms
        }
    }
    void ctrl(KeySym k) { x->key(k, {XK_Control_L}); }
    void click_at(Point p, unsigned button = 1)
    {
        x->move_to(panel, p.x, p.y);
        x->click(button);
    }
    ::testing::AssertionResult next_output(const std::string &needle)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, needle, vtest::patience, seen);
        if (r)
            seen = program->output().find(needle, seen) + needle.size();
        return r;
    }
    ::testing::AssertionResult selection_becomes(const std::string &selection,
                                                 const std::string &want)
    {
        std::string last;
        const bool ok = vtest::wait_until(
            [&] {
                last = xclip::out(server->display(), {"-o", "-selection", selection}).output;
                return last == want;
            },
            vtest::patience);
        if (ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << selection << " holds \"" << last << "\", not \"" << want << "\"";
    }
    // The state line the demo prints for the key s over the drawing area.
    std::string state()
    {
        const std::size_t from = program->output().size();
        x->move_to(window, 500, 150);
        x->key(XK_s);
        EXPECT_TRUE(vtest::output_arrives(*program, "state ", vtest::patience, from));
        const std::string out = program->output();
        const std::size_t at = out.find("state ", from);
        return out.substr(at, out.find('\n', at) - at);
    }

    Rect text;
    int line_h = 0, rows = 0;
    std::size_t seen = 0;
    Window panel = None;
};

TEST_F(TextboxDemo, TypedLinesSelectedByADragAcrossThemCopyAndPasteThroughOtherPrograms)
{
    click_at(in_row(0, 2));
    ctrl(XK_a);
    type("one\ntwo\nthree");
    EXPECT_TRUE(next_output("notes lines=3 text=\"one\\ntwo\\nthree\"\n"));
    // From the start of the first line to the start of the third.
    x->drag(panel, 1, in_row(0, 0), in_row(2, 0), 8);
    EXPECT_TRUE(selection_becomes("primary", "one\ntwo\n"));
    {
        const Image shot = x->grab(panel);
        vtest::write_png(shot, vtest::artifact_path("textbox_selection"));
        EXPECT_GT(blue_pixels(shot, row(0)), 20) << "the first line lit";
        EXPECT_GT(blue_pixels(shot, row(1)), 20) << "the second line lit";
        EXPECT_GT(dark_pixels(shot, row(2)), 0) << "the third line's text, unlit";
    }
    ctrl(XK_c);
    EXPECT_TRUE(selection_becomes("clipboard", "one\ntwo\n"));
    // Pasted at the end, its lines kept.
    ctrl(XK_End);
    ctrl(XK_v);
    EXPECT_TRUE(next_output("notes lines=5 text=\"one\\ntwo\\nthreeone\\ntwo\\n\"\n"));
    // Another program's text, its CR LF line breaks made LF and its tab kept.
    const xclip::TempFile file("A\r\nB\tC");
    const auto owner = xclip::in(*x, server->display(), "clipboard", file);
    ctrl(XK_v);
    EXPECT_TRUE(next_output("notes lines=6 text=\"one\\ntwo\\nthreeone\\ntwo\\nA\\nB\\tC\"\n"));
    EXPECT_EQ(program->output().find("differ"), std::string::npos);
}

TEST_F(TextboxDemo, TheWheelScrollsTheBoxWithoutTakingTheFocusFromTheCommandLine)
{
    const Rect field = layout.named("Command:").part("field");
    click_at({field.x + field.width / 2, field.y + field.height / 2});
    EXPECT_EQ(state(), "state start=0 focus=commandline");
    const Image before = x->grab(panel);
    x->move_to(panel, in_row(2, 20).x, in_row(2, 20).y);
    x->click(5);
    x->click(5);
    EXPECT_EQ(state(), "state start=6 focus=commandline");
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        // "line 6" now where "line 0" was: the first row's pixels changed.
        const Rect r = row(0);
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x0 = r.x; x0 < r.x + r.width; ++x0)
                if (!(img.at(x0, y) == before.at(x0, y)))
                    return std::string();
        return std::string("the box did not scroll");
    }));
    x->move_to(panel, in_row(2, 20).x, in_row(2, 20).y);
    x->click(4);
    EXPECT_EQ(state(), "state start=3 focus=commandline");
    EXPECT_EQ(program->output().find("notes lines="), std::string::npos) << "no callback";
}

TEST_F(TextboxDemo, TheCommandLineCallsBackEmptiesItselfAndWalksItsHistory)
{
    const Rect field = layout.named("Command:").part("field");
    click_at({field.x + field.width / 2, field.y + field.height / 2});
    type("ls\n");
    EXPECT_TRUE(next_output("command \"ls\" var=\"ls\" history=0\n"));
    type("pwd\n");
    EXPECT_TRUE(next_output("command \"pwd\" var=\"pwd\" history=1\n"));
    const Rect inner{field.x + 3, field.y + 2, field.width - 6, field.height - 4};
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return dark_pixels(img, inner) < 20 ? std::string() : "the field was not emptied";
    }));
    type("draft");
    x->key(XK_Up);
    x->key(XK_Up);
    x->key(XK_Return);
    EXPECT_TRUE(next_output("command \"ls\" var=\"ls\" history=2\n"));
    // What was typed comes back after the newest line.
    type("abc");
    x->key(XK_Up);
    x->key(XK_Down);
    x->key(XK_Return);
    EXPECT_TRUE(next_output("command \"abc\" var=\"abc\" history=3\n"));
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return dark_pixels(img, inner) < 20 ? std::string() : "the field was not emptied";
    }));
    vtest::write_png(x->grab(panel), vtest::artifact_path("textbox_command_line"));
}

}  // namespace
