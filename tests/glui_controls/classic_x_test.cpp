// A program written the classic way (controls made with new, callbacks that
// take the control, text fields on char buffers, Quit by `exit`) driven
// with real input in a private X server: what it prints for real typing
// and clicks, the refusal it shows for typing past a buffer, and how it ends.
#include <X11/keysym.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vtest/session.h"

namespace {

using vtest::Millis;
using vtest::patience;

// The library's refusal colour and the field's white, as 8-bit colours.
constexpr vtest::Rgb kRefused{255, 191, 191};
constexpr vtest::Rgb kField{255, 255, 255};

bool close_to(vtest::Rgb c, vtest::Rgb want, int tol = 6)
{
    return vtest::within(c, want, tol);
}

class ClassicX : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        end_marker = {XK_m, "main key=109\n"};
        ASSERT_TRUE(start_server(1024, 768));
        ASSERT_TRUE(start_program(CLASSIC_DEMO, {}, "Classic demo"));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_TRUE(find_subwindows());
        // Its first frame: the Name field's white box.
        const vtest::Control &n = field("Name");
        const vtest::Rect f = n.part("field");
        ASSERT_TRUE(vtest::picture_becomes(*x, window_of(n), [f](const vtest::Image &img) {
            return close_to(img.at(f.x + f.width / 2, f.y + f.height / 2), kField)
                       ? std::string()
                       : std::string("the Name field is not drawn yet");
        }));
    }

    const vtest::Control &field(const char *label) const
    {
        return layout.control("edittext", label);
    }
    // A click near the right end of a field: the caret goes after its text.
    void click_field_end(const char *label)
    {
        const vtest::Control &c = field(label);
        const vtest::Rect f = c.part("field");
        click(c, {f.x + f.width - 3, f.y + f.height / 2});
    }
    void type(const std::string &text)
    {
        for (char ch : text)
            x->key((KeySym)(unsigned char)ch);
    }
    // What the program prints for `input`, once it has handled it.
    std::string printed(const std::function<void()> &input)
    {
        return output_of([&] {
            input();
            x->move_to(window, 400, 50);  // the end marker goes to the main window
        });
    }
};

TEST_F(ClassicX, TypingGoesIntoTheCharBuffersAndCallbacksGetTheControl)
{
    std::string out = printed([&] {
        click_field_end("Name");
        type("bc");
        x->key(XK_Return);
    });
    EXPECT_NE(out.find("cb id=1 kind=edittext current=main window=ours text=\"Adabc\" int=0\n"
                       "buffers name=\"Adabc\" tag=\"\" wire=0\n"),
              std::string::npos)
        << out;

    // Six bytes: five characters go in, the rest are refused.
    out = printed([&] {
        click_field_end("Tag");
        type("abcdefgh");
        x->key(XK_Return);
    });
    EXPECT_NE(out.find("cb id=2 kind=edittext current=main window=ours text=\"abcde\" int=0\n"
                       "buffers name=\"Adabc\" tag=\"abcde\" wire=0\n"),
              std::string::npos)
        << out;

    const vtest::Control &wire = layout.control("checkbox", "Wireframe");
    out = printed([&] { click(wire, vtest::centre(wire.rect)); });
    EXPECT_NE(out.find("cb id=3 kind=checkbox current=main window=ours text=\"Wireframe\" int=1\n"
                       "buffers name=\"Adabc\" tag=\"abcde\" wire=1\n"),
              std::string::npos)
        << out;

    const vtest::Control &smooth = layout.control("radiobutton", "Smooth");
    out = printed([&] { click(smooth, vtest::centre(smooth.rect)); });
    EXPECT_NE(out.find("cb id=4 kind=radiogroup current=main window=ours text=\"\" int=1\n"), std::string::npos)
        << out;
}

TEST_F(ClassicX, AKeyPastABuffersRoomShowsRefusedUntilTheNextKey)
{
    const vtest::Control &tag = field("Tag");
    const vtest::Rect f = tag.part("field");
    const Window sub = window_of(tag);
    auto refused = [&](bool want) {
        return vtest::picture_becomes(*x, sub, [&](const vtest::Image &img) {
            const bool pink = close_to(img.at(f.x + f.width - 4, f.y + f.height / 2), kRefused);
            return pink == want ? std::string()
                                : std::string(want ? "the field is not pink" : "the field is still pink");
        });
    };
    click_field_end("Tag");
    type("12345");
    EXPECT_TRUE(refused(false)) << "five characters fit";
    type("6");
    EXPECT_TRUE(refused(true));
    x->key(XK_BackSpace);
    EXPECT_TRUE(refused(false));
}

TEST_F(ClassicX, QuitEndsTheProgramWithTheButtonsId)
{
    const vtest::Control &quit = layout.control("button", "Quit");
    click(quit, vtest::centre(quit.rect));
    const std::optional<vtest::ExitStatus> status = program->wait_exit(patience);
    ASSERT_TRUE(status.has_value()) << program->describe();
    EXPECT_TRUE(status->exited()) << status->describe();
    EXPECT_EQ(status->code(), 7) << status->describe();
}

}  // namespace
