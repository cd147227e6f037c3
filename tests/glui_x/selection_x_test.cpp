// The panel library's X selections against other programs in a private X
// server: the selection demo copies and pastes through the library while
// xclip reads and offers, as a terminal or a browser would; and a stub
// owner of the test's own takes the clipboard and never answers.
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vtest/session.h"
#include "xclip.h"

namespace {

const std::string title = "selection demo";
// The demo's own text: a character of Latin-1 outside ASCII, and one outside Latin-1.
const std::string demo_text = "h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC";
const std::string fffd = "\xEF\xBF\xBD";

std::string hash(const std::string &s)
{
    std::uint32_t h = 2166136261u;
    for (const char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char out[9];
    std::snprintf(out, sizeof out, "%08x", h);
    return out;
}

// What the demo's huge offer holds: a..z over and over.
std::string pattern(std::size_t n)
{
    std::string t(n, 'a');
    for (std::size_t i = 0; i < n; ++i)
        t[i] = static_cast<char>('a' + i % 26);
    return t;
}

// The demo's report of a paste of `text` of this status.
std::string paste_report(const std::string &which, const std::string &status,
                         const std::string &text)
{
    std::string r = "pasted " + which + " " + status + " " + std::to_string(text.size()) + " " +
                    hash(text);
    if (text.size() <= 200)
        r += " text=" + text;
    return r;
}

using xclip::TempFile;

class Selections : public ::testing::Test, protected vtest::Session {
protected:
    void start(const std::vector<std::string> &args = {})
    {
        ASSERT_TRUE(start_server());
        ASSERT_TRUE(start_program(GLUI_SELECTION_DEMO_EXE, args, title));
        ASSERT_TRUE(vtest::output_arrives(*program, "drawn\n"));
        x->move_to(window, 100, 60);
        ASSERT_TRUE(focus());
    }

    // Presses `key` and returns the demo's next line that starts with
    // `report` (empty, failing the test, if none comes).
    std::string press(KeySym key, const std::string &report)
    {
        const std::size_t from = program->output().size();
        x->key(key);
        return line_after(from, report);
    }

    std::string line_after(std::size_t from, const std::string &report)
    {
        const std::string needle = "\n" + report;
        // From the start of a line at or after `from`.
        const std::size_t search = from == 0 ? 0 : from - 1;
        const bool at_start = from == 0 && program->output().compare(0, report.size(), report) == 0;
        if (!at_start) {
            EXPECT_TRUE(vtest::output_arrives(*program, needle, vtest::patience, search));
        }
        const std::string &out = program->output();
        const std::size_t at = at_start ? 0 : out.find(needle, search);
        if (at == std::string::npos)
            return "";
        const std::size_t begin = at_start ? 0 : at + 1;
        EXPECT_TRUE(vtest::output_arrives(*program, "\n", vtest::patience, begin));
        const std::size_t end = program->output().find('\n', begin);
        return program->output().substr(begin, end - begin);
    }

    using Run = xclip::Run;
    // xclip to the end, reading a selection.
    Run xclip_out(const std::vector<std::string> &args)
    {
        return xclip::out(server->display(), args);
    }
    // xclip owning a selection with `file`'s bytes, until another client
    // takes it; returns once it owns it.
    std::unique_ptr<vtest::Process> xclip_in(const std::string &selection, const TempFile &file,
                                             const std::vector<std::string> &more = {})
    {
        return xclip::in(*x, server->display(), selection, file, more);
    }
    Window owner(const std::string &selection) { return xclip::owner(x->display(), selection); }
};

TEST_F(Selections, XclipReadsOurTextInEachTarget)
{
    start();
    ASSERT_EQ(press(XK_c, "offered "), "offered clipboard 1");
    struct Case {
        std::vector<std::string> target;
        std::string output;
    } cases[] = {
        {{}, demo_text},
        {{"-t", "UTF8_STRING"}, demo_text},
        {{"-t", "STRING"}, "h\xE9llo w\xF6rld ?"},
        {{"-t", "TEXT"}, demo_text},  // not all Latin-1: UTF8_STRING
    };
    for (const Case &c : cases) {
        std::vector<std::string> args{"-o", "-selection", "clipboard"};
        args.insert(args.end(), c.target.begin(), c.target.end());
        const Run r = xclip_out(args);
        EXPECT_EQ(r.status, 0) << (c.target.empty() ? "default" : c.target[1]);
        EXPECT_EQ(r.output, c.output) << (c.target.empty() ? "default" : c.target[1]);
    }
    const Run targets = xclip_out({"-o", "-selection", "clipboard", "-t", "TARGETS"});
    for (const char *t : {"TARGETS", "TIMESTAMP", "UTF8_STRING", "STRING", "TEXT"})
        EXPECT_NE(targets.output.find(std::string(t) + "\n"), std::string::npos)
            << t << " not in " << vtest::visible(targets.output);
    // A target it has not: refused, and xclip says so.
    const Run png = xclip_out({"-o", "-selection", "clipboard", "-t", "image/png"});
    EXPECT_NE(png.status, 0);
    EXPECT_EQ(png.output, "");
    EXPECT_EQ(press(XK_z, "alive"), "alive");
}

TEST_F(Selections, PrimaryIsServedApartFromTheClipboard)
{
    start();
    ASSERT_EQ(press(XK_p, "offered "), "offered primary 1");
    EXPECT_EQ(xclip_out({"-o", "-selection", "primary"}).output, demo_text);
    EXPECT_NE(xclip_out({"-o", "-selection", "clipboard"}).status, 0) << "nobody owns CLIPBOARD";
    EXPECT_EQ(press(XK_o, "owns "), "owns clipboard=0 primary=1");
    // Our own selection is answered without X.
    EXPECT_EQ(press(XK_m, "pasted "), paste_report("primary", "whole", demo_text));
}

TEST_F(Selections, XclipsTextIsPasted)
{
    start();
    struct Case {
        const char *name;
        std::string selection;
        KeySym key;
        std::vector<std::string> target;
        std::string offered;
        std::string pasted;
    } cases[] = {
        {"utf-8", "clipboard", XK_v, {}, "\xC2\xA1hola! \xE2\x9C\x93", "\xC2\xA1hola! \xE2\x9C\x93"},
        {"primary", "primary", XK_m, {}, "from primary", "from primary"},
        {"STRING only: Latin-1 converted", "clipboard", XK_v, {"-t", "STRING"}, "caf\xE9",
         "caf\xC3\xA9"},
        {"malformed UTF-8 replaced", "clipboard", XK_v, {}, "a\xFF" "b", "a" + fffd + "b"},
    };
    for (const Case &c : cases) {
        const TempFile file(c.offered);
        const auto xclip = xclip_in(c.selection, file, c.target);
        EXPECT_EQ(press(c.key, "pasted "), paste_report(c.selection, "whole", c.pasted)) << c.name;
    }
}

TEST_F(Selections, OwnershipEndsWhenXclipTakesTheSelection)
{
    start();
    ASSERT_EQ(press(XK_c, "offered "), "offered clipboard 1");
    ASSERT_EQ(press(XK_o, "owns "), "owns clipboard=1 primary=0");
    const TempFile file("theirs");
    const auto xclip = xclip_in("clipboard", file);
    EXPECT_TRUE(vtest::wait_until([&] { return press(XK_o, "owns ") == "owns clipboard=0 primary=0"; },
                                  vtest::patience))
        << program->describe();
    // A paste now asks xclip, not our old text.
    EXPECT_EQ(press(XK_v, "pasted "), paste_report("clipboard", "whole", "theirs"));
}

TEST_F(Selections, GivingUpLeavesNoOwner)
{
    start();
    ASSERT_EQ(press(XK_c, "offered "), "offered clipboard 1");
    ASSERT_EQ(press(XK_g, "gave "), "gave up clipboard");
    // The program's request and ours come on two connections: the server
    // may read ours first.
    EXPECT_TRUE(vtest::wait_until([&] { return owner("clipboard") == None; }, vtest::patience))
        << "the clipboard still has owner " << owner("clipboard");
    EXPECT_EQ(press(XK_v, "pasted "), paste_report("clipboard", "none", ""));
}

TEST_F(Selections, AnOwnerThatNeverAnswersEndsThePasteAndTheProgramGoesOn)
{
    start();
    // The stub owner: takes CLIPBOARD and never reads its requests.
    Display *stub = XOpenDisplay(server->display().c_str());
    ASSERT_TRUE(stub);
    const Window w = XCreateSimpleWindow(stub, DefaultRootWindow(stub), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(stub, XInternAtom(stub, "CLIPBOARD", False), w, CurrentTime);
    XSync(stub, False);
    ASSERT_EQ(owner("clipboard"), w);

    const std::size_t from = program->output().size();
    x->key(XK_v);
    EXPECT_EQ(press(XK_z, "alive"), "alive");
    EXPECT_EQ(line_after(from, "pasted "), paste_report("clipboard", "timed out", ""));
    const std::string &out = program->output();
    EXPECT_LT(out.find("alive", from), out.find("pasted", from))
        << "the keys pressed during the paste waited for it\n"
        << program->describe();
    EXPECT_EQ(press(XK_z, "alive"), "alive");
    XCloseDisplay(stub);
}

TEST_F(Selections, AHugeOfferGoesToXclipInPartsAndIsCutToTheRoomAsked)
{
    const std::size_t huge = std::size_t{5} << 20;
    start({"--huge=" + std::to_string(huge), "--room=1000"});
    ASSERT_EQ(press(XK_h, "offered "), "offered clipboard 1");
    const Run r = xclip_out({"-o", "-selection", "clipboard"});
    EXPECT_EQ(r.output.size(), huge);
    EXPECT_TRUE(r.output == pattern(huge)) << "xclip read another text";
    EXPECT_EQ(press(XK_v, "pasted "), paste_report("clipboard", "cut", pattern(1000)));
}

TEST_F(Selections, AHugePasteFromXclipIsCutToTheRoomAsked)
{
    const std::size_t huge = std::size_t{5} << 20;
    start({"--room=100000", "--big-room=" + std::to_string(2 * huge)});
    const TempFile file(pattern(huge));
    const auto xclip = xclip_in("clipboard", file);
    EXPECT_EQ(press(XK_v, "pasted "), paste_report("clipboard", "cut", pattern(100000)));
    // And whole where there is room: every part of the transfer came.
    EXPECT_EQ(press(XK_b, "pasted "), paste_report("clipboard", "whole", pattern(huge)));
    EXPECT_EQ(press(XK_z, "alive"), "alive");
}

}  // namespace
