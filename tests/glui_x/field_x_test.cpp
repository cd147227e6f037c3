// Selecting, copying and pasting in the panel library's fields as a user
// does it, against another program: the field demo in a private X server,
// real keys and pointer through XTest, xclip reading and offering
// CLIPBOARD and PRIMARY. Judged by what the demo's callbacks print, by
// xclip's output and by the field's pixels.
// GoogleTest first (through the session): Xlib's macros would break it.
#include "vtest/session.h"
#include "xclip.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <string>
#include <vector>

namespace {

using vtest::Image;
using vtest::Point;
using vtest::Rect;

class FieldDemo : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_FIELD_DEMO_EXE, {}, "field demo"));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_TRUE(find_subwindows());
        panel = subwindows.at(0);
        ASSERT_TRUE(vtest::picture_becomes(*x, panel, [this](const Image &img) {
            return dark_pixels(img, inner("Name")) > 0 ? std::string() : "no text in Name yet";
        }));
        ASSERT_TRUE(focus());
    }

    // The text box inside a field.
    Rect inner(const std::string &name) const
    {
        const Rect f = layout.named(name).part("field");
        return {f.x + 3, f.y + 2, f.width - 6, f.height - 4};
    }
    static bool dark(vtest::Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
    static int dark_pixels(const Image &img, const Rect &r)
    {
        return vtest::count_pixels(img, r, dark);
    }
    // The refusal colour (a light pink) fills most of the box.
    static bool shows_refusal(const Image &img, const Rect &r)
    {
        const int pink = vtest::count_pixels(img, r, [](vtest::Rgb c) {
            return c.r > 240 && c.g > 170 && c.g < 210 && c.b > 170 && c.b < 210;
        });
        return pink > r.width * r.height / 2;
    }

    // The selection's highlight shows in the box.
    static bool shows_selection(const Image &img, const Rect &r)
    {
        const int blue = vtest::count_pixels(
            img, r, [](vtest::Rgb c) { return c.b > 150 && c.r < 90 && c.g < 120; });
        return blue > 40;
    }
    // The rightmost column of the box with anything dark in it (-1: none).
    static int rightmost_dark(const Image &img, const Rect &r)
    {
        for (int x = r.x + r.width - 1; x >= r.x; --x)
            for (int y = r.y; y < r.y + r.height; ++y)
                if (dark(img.at(x, y)))
                    return x;
        return -1;
    }

    // A point over the text box of field `name`, `dx` pixels from its left.
    Point at(const std::string &name, int dx) const
    {
        const Rect r = inner(name);
        return {r.x + dx, r.y + r.height / 2};
    }
    void click(const std::string &name, int dx, unsigned button = 1)
    {
        const Point p = at(name, dx);
        x->move_to(panel, p.x, p.y);
        x->click(button);
    }
    // The field's right end: past its text.
    int end_of(const std::string &name) const { return inner(name).width - 2; }
    void ctrl(KeySym k) { x->key(k, {XK_Control_L}); }

    ::testing::AssertionResult next_output(const std::string &text)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, text, vtest::patience, seen);
        if (r)
            seen = program->output().find(text, seen) + text.size();
        return r;
    }
    std::string callback(int id, const std::string &name, const std::string &note,
                         const std::string &scale = "1")
    {
        return "callback id=" + std::to_string(id) + " name=\"" + name + "\" note=" +
               std::to_string(note.size()) + ":\"" + note + "\" scale=" + scale + "\n";
    }
    // Waits until xclip reads `text` from `selection`.
    ::testing::AssertionResult selection_becomes(const std::string &selection,
                                                 const std::string &text)
    {
        std::string last;
        const bool ok = vtest::wait_until(
            [&] {
                last = xclip::out(server->display(), {"-o", "-selection", selection}).output;
                return last == text;
            },
            vtest::patience);
        if (ok)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << selection << " holds \"" << last << "\", not \"" << text << "\"";
    }

    // Binds `sym` to a keycode of its own for the rest of the test (see
    // XClient::bind).
    void bind(KeySym sym) { ASSERT_TRUE(x->bind(sym)) << "no free keycode"; }
    std::size_t seen = 0;
    Window panel = None;
};

TEST_F(FieldDemo, CtrlACtrlCPutsTheTextOnTheClipboardAndCtrlVPastesAnotherProgramsText)
{
    click("Name", end_of("Name"));
    ctrl(XK_a);
    ctrl(XK_c);
    EXPECT_TRUE(selection_becomes("clipboard", "hello world"));
    EXPECT_TRUE(selection_becomes("primary", "hello world"));  // Ctrl+A selected it

    const xclip::TempFile file("from xclip");
    const auto owner = xclip::in(*x, server->display(), "clipboard", file);
    click("Name", end_of("Name"));
    ctrl(XK_a);
    ASSERT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return shows_selection(img, inner("Name")) ? std::string() : "Ctrl+A selected nothing";
    }));
    // The answer comes through the event loop, after the keys sent on at
    // once: they still come after the paste. Enter commits the pasted text
    // (and selects it all again) ...
    ctrl(XK_v);
    x->key(XK_Return);
    EXPECT_TRUE(next_output(callback(1, "from xclip", "note")));
    // ... and what is typed goes after it.
    ctrl(XK_v);
    x->key(XK_a);
    x->key(XK_b);
    x->key(XK_c);
    x->key(XK_Return);
    EXPECT_TRUE(next_output(callback(1, "from xclipabc", "note")));
}

TEST_F(FieldDemo, ADragOrADoubleClickSelectsAndMakesItThePrimarySelection)
{
    // "hello world" from its start to about its fourth character.
    const Point from = at("Name", 0), to = at("Name", 22);
    x->drag(panel, 1, from, to, 6);
    std::string dragged;
    EXPECT_TRUE(vtest::wait_until(
        [&] {
            dragged = xclip::out(server->display(), {"-o", "-selection", "primary"}).output;
            return dragged.size() >= 2;
        },
        vtest::patience))
        << "PRIMARY holds \"" << dragged << "\"";
    EXPECT_EQ(std::string("hello world").rfind(dragged, 0), 0u) << dragged;
    EXPECT_LT(dragged.size(), 6u) << dragged;
    // A double click on the second word.
    const Point w = at("Name", end_of("Name") / 2 + 20);
    x->move_to(panel, w.x, w.y);
    x->click(1);
    x->click(1);
    EXPECT_TRUE(selection_becomes("primary", "world"));
    // Typing replaces it.
    x->key(XK_x);
    x->key(XK_Return);
    EXPECT_TRUE(next_output(callback(1, "hello x", "note")));
}

TEST_F(FieldDemo, AMiddleClickPastesThePrimarySelectionWhereThePointerIs)
{
    // A middle click in a field without the focus gives it the focus and
    // pastes there at once.
    {
        const xclip::TempFile file("AB");
        const auto owner = xclip::in(*x, server->display(), "primary", file);
        const int text_end = rightmost_dark(x->grab(panel), inner("Name"));
        click("Name", end_of("Name"), 2);
        // The text grows by "AB" (the caret alone would add a column or two).
        ASSERT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
            return rightmost_dark(img, inner("Name")) > text_end + 8 ? std::string()
                                                                     : "nothing pasted yet";
        }));
        x->key(XK_Return);
        EXPECT_TRUE(next_output(callback(1, "hello worldAB", "note")));
    }
    const xclip::TempFile file("XY");
    const auto owner = xclip::in(*x, server->display(), "primary", file);
    const int text_end = rightmost_dark(x->grab(panel), inner("Note"));
    click("Note", end_of("Note"));
    click("Note", end_of("Note"), 2);  // pastes after "note"
    ASSERT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return rightmost_dark(img, inner("Note")) > text_end + 8 ? std::string()
                                                                 : "nothing pasted yet";
    }));
    x->key(XK_Return);
    EXPECT_TRUE(next_output(callback(2, "hello worldAB", "noteXY")));
}

TEST_F(FieldDemo, AMegabytePastedIntoAHundredByteFieldIsCutThereAndShownRefused)
{
    const std::string huge(1 << 20, 'm');
    const xclip::TempFile file(huge);
    const auto owner = xclip::in(*x, server->display(), "clipboard", file);
    click("Note", end_of("Note"));
    ctrl(XK_a);
    ctrl(XK_v);
    const Rect box = inner("Note");
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return shows_refusal(img, box) ? std::string() : "the refusal does not show";
    }));
    x->key(XK_Return);
    EXPECT_TRUE(next_output(callback(2, "hello world", std::string(100, 'm'))));
}

TEST_F(FieldDemo, APasteFromAnOwnerThatNeverAnswersOrIsGoneLeavesTheProgramAnswering)
{
    // An owner that takes CLIPBOARD and never reads its requests.
    Display *stub = XOpenDisplay(server->display().c_str());
    ASSERT_TRUE(stub);
    const Window w = XCreateSimpleWindow(stub, DefaultRootWindow(stub), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(stub, XInternAtom(stub, "CLIPBOARD", False), w, CurrentTime);
    XSync(stub, False);
    click("Name", end_of("Name"));
    ctrl(XK_v);
    // The user goes on typing at once: the keys wait for the paste's time
    // limit, then go in.
    x->key(XK_z);
    x->key(XK_Return);
    EXPECT_TRUE(next_output(callback(1, "hello worldz", "note")));
    XCloseDisplay(stub);

    // An owner that is gone: xclip ended after taking the clipboard.
    {
        const xclip::TempFile file("never seen");
        auto owner = xclip::in(*x, server->display(), "clipboard", file);
        owner.reset();  // ends xclip
    }
    ASSERT_TRUE(vtest::wait_until(
        [&] { return xclip::owner(x->display(), "clipboard") == None; }, vtest::patience));
    click("Name", end_of("Name"));
    ctrl(XK_v);
    x->key(XK_q);
    x->key(XK_Return);
    EXPECT_TRUE(next_output(callback(1, "hello worldzq", "note")));
}

TEST_F(FieldDemo, ALatinOneKeyGoesInAsUtf8AndTheSpinnerRefusesIt)
{
    bind(XK_eacute);
    click("Name", end_of("Name"));
    x->key(XK_eacute);
    x->key(XK_Return);
    EXPECT_TRUE(next_output(callback(1, "hello world\xC3\xA9", "note")));
    click("Scale", end_of("Scale"));
    x->key(XK_eacute);
    const Rect box = inner("Scale");
    EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
        return shows_refusal(img, box) ? std::string() : "the spinner took é";
    }));
}

}  // namespace
