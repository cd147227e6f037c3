// What the program's own calls do to an edit in progress, as a user of a
// program built on the panel library meets it: the edit demo in a private X
// server, the user typing with real keys, a timer of the program making one
// call mid-edit. Judged by what the program prints (callbacks, the live
// variables, the field's state after the call) and by the field's pixels.
#include <X11/keysym.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "vtest/session.h"

namespace {

using vtest::Image;
using vtest::Rect;

class EditDemo : public ::testing::Test, protected vtest::Session {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_EDIT_DEMO_EXE, {}, "edit demo"));
        ASSERT_TRUE(layout_arrives(0, layout));
        ASSERT_TRUE(find_subwindows());
        seen = layout.end;
        panel = subwindows.at(0);
        // Input goes in once the panel shows its field.
        ASSERT_TRUE(vtest::picture_becomes(*x, panel, [this](const Image &img) {
            return dark_columns(img, name_inner()) > 0 ? std::string() : "no text in Name yet";
        }));
    }

    // The text box inside a field, where the caret and the text go.
    static Rect inner(const Rect &field) { return {field.x + 3, field.y + 2, field.width - 6, field.height - 4}; }
    Rect name_inner() const { return inner(layout.named("Name").part("field")); }
    Rect scale_inner() const { return inner(layout.named("Scale").part("field")); }

    static bool dark(vtest::Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
    // Columns of `r` with anything dark in them: text or a caret.
    static int dark_columns(const Image &img, const Rect &r)
    {
        int n = 0;
        for (int x = r.x; x < r.x + r.width; ++x)
            for (int y = r.y; y < r.y + r.height; ++y)
                if (dark(img.at(x, y))) {
                    ++n;
                    break;
                }
        return n;
    }
    // The caret: a dark line over the whole height of the text box, which
    // no glyph of the font makes.
    static int longest_dark_line(const Image &img, const Rect &r)
    {
        int longest = 0;
        for (int x = r.x; x < r.x + r.width; ++x) {
            int run = 0;
            for (int y = r.y; y < r.y + r.height; ++y) {
                run = dark(img.at(x, y)) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    }
    static bool shows_caret(const Image &img, const Rect &r)
    {
        return longest_dark_line(img, r) >= r.height - 1;
    }

    void click_field(const std::string &name)
    {
        const Rect f = layout.named(name).part("field");
        x->move_to(panel, f.x + f.width - 4, f.y + f.height / 2);
        x->click(1);
    }
    void type(const std::string &text)
    {
        for (char c : text)
            x->key(static_cast<KeySym>(static_cast<unsigned char>(c)));
    }
    // Clicks at the end of a field's text and types `text` after it; the
    // field then shows a caret.
    void type_into(const std::string &name, const std::string &text, const Rect &box)
    {
        click_field(name);
        x->key(XK_End);
        type(text);
        ASSERT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
            return shows_caret(img, box) ? std::string()
                                         : "no caret in " + name + ": the longest dark line is " +
                                               std::to_string(longest_dark_line(img, box)) +
                                               " high in " + std::to_string(box.height);
        }));
    }

    ::testing::AssertionResult next_output(const std::string &text)
    {
        ::testing::AssertionResult r = vtest::output_arrives(*program, text, vtest::patience, seen);
        if (r)
            seen = program->output().find(text, seen) + text.size();
        return r;
    }

    // The program's timer makes the call of `key`, the pointer over the
    // drawing area; returns what it printed from "timer KEY begin" to the
    // end of its end line.
    std::string timer_call(char key)
    {
        const vtest::Geometry g = x->geometry(window);
        x->move_to(window, 20, g.height / 2);
        x->key(static_cast<KeySym>(key));
        const std::string begin = std::string("timer ") + key + " begin\n";
        const std::string end = std::string("timer ") + key + " end";
        if (!next_output(begin) || !next_output(end) || !next_output("\n")) {
            ADD_FAILURE() << "no report of the call " << key << "\n" << program->describe();
            return std::string();
        }
        const std::string &out = program->output();
        const std::size_t at = out.rfind(begin, seen);
        return out.substr(at, seen - at);
    }

    std::size_t seen = 0;
    Window panel = None;
};

// Every call the program can make mid-edit, and what it does to the
// typing: none calls back. Taking the focus away (disable, hide, of the
// field, of its group or of the whole window) ends the edit as Enter would
// but silently: the typing is in the live variable. set_text and the
// spinner's set_*_val replace it with the program's value. A write to the
// live variable leaves it alone, and the user's Enter then stores it.
TEST_F(EditDemo, NoCallDuringAnEditCallsBackAndEachEndsTheTypingAsDocumented)
{
    struct Case {
        char call;
        const char *field;
        const char *typed;
        const char *after;  // what the timer prints after "end "
        bool caret_after;
    };
    const Case cases[] = {
        {'d', "Name", "xyz", "name=\"abcxyz\" scale=1 editing=0 text=\"abcxyz\"", false},
        {'h', "Name", "xyz", "name=\"abcxyz\" scale=1 editing=0 text=\"abcxyz\"", false},
        {'g', "Name", "xyz", "name=\"abcxyz\" scale=1 editing=0 text=\"abcxyz\"", false},
        {'s', "Name", "xyz", "name=\"set\" scale=1 editing=0 text=\"set\"", false},
        {'v', "Name", "xyz", "name=\"written\" scale=1 editing=1 text=\"abcxyz\"", true},
        {'f', "Scale", "7", "name=\"abc\" scale=2.5 editing=0 text=\"2.5\"", false},
        {'i', "Scale", "7", "name=\"abc\" scale=3 editing=0 text=\"3.0\"", false},
        {'w', "Name", "xyz", "name=\"abcxyz\" scale=1 editing=0 text=\"abcxyz\"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("call ") + c.call);
        const bool name = std::string(c.field) == "Name";
        const Rect box = name ? name_inner() : scale_inner();
        ASSERT_NO_FATAL_FAILURE(type_into(c.field, c.typed, box));
        const std::string printed = timer_call(c.call);
        EXPECT_EQ(printed.find("callback"), std::string::npos) << printed;
        EXPECT_NE(printed.find(std::string("end ") + c.after + "\n"), std::string::npos)
            << printed;
        if (c.call != 'h' && c.call != 'w') {
            // The user sees the edit end, or go on.
            EXPECT_TRUE(vtest::picture_becomes(*x, panel, [&](const Image &img) {
                return shows_caret(img, box) == c.caret_after ? std::string()
                       : c.caret_after                        ? "the caret went"
                                                              : "the caret stays";
            }));
        }
        if (c.call == 'v') {
            // The user's commit stores the typing, with the callback.
            click_field("Name");
            x->key(XK_Return);
            EXPECT_TRUE(next_output("callback id=1 name=\"abcxyz\" scale=1\n"));
        }
        // Everything back as at the start, with nothing called back.
        const std::string reset = timer_call('r');
        EXPECT_EQ(reset.find("callback"), std::string::npos) << reset;
        // Hiding the field made the subwindow narrower for a while.
        ASSERT_TRUE(vtest::wait_until(
            [&] { return subwindow_geometry(panel).width == layout.subwindows[0].rect.width; },
            vtest::patience));
    }
}

}  // namespace
