// The log grammar on small logs: it takes every report the viewer writes,
// refuses a log cut short or damaged anywhere, and says exactly where.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "log_grammar.h"

namespace {

// Runs vlog::check_log on two fixture files and on small logs built in place, and compares the
// reports it hands out, and the place where it stops, with values known beforehand. The reports_of
// helper gathers the visited reports into a vector, so that the tests can look at kinds, values
// and offsets. The offsets from the full fixture then tell the truncation and damage tests which
// positions are exceptions as they work through that log byte by byte. The broken logs form a
// table that drives a parameterised test, one named case per entry.
std::string fixture(const std::string &name)
{
    const std::string path = std::string(LOG_FIXTURE_DIR) + "/" + name;
    // Offsets are compared byte for byte, so no line-end translation may happen on the way in.
    std::ifstream in(path, std::ios::binary);
    // The ASSERT macros return no value and cannot be used in a function that returns a string. An
    // unreadable file is therefore recorded as a failure and the function goes on to return an
    // empty log.
    EXPECT_TRUE(in) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns the reports visited, also when the log is refused, so a caller that cares about
// acceptance must pass `result` and check it. A Report holds plain numbers and no pointer into the
// text, which lets the log be a temporary.
std::vector<vlog::Report> reports_of(const std::string &log, vlog::Result *result = nullptr,
                                     vlog::Options options = {})
{
    std::vector<vlog::Report> out;
    const vlog::Result r =
        vlog::check_log(log, options, [&](const vlog::Report &rep) { out.push_back(rep); });
    if (result)
        *result = r;
    return out;
}

TEST(LogGrammar, AcceptsEveryReportTheViewerWrites)
{
    const std::string log = fixture("every_report.log");
    vlog::Result result;
    const std::vector<vlog::Report> reports = reports_of(log, &result);
    ASSERT_TRUE(result.ok) << result.message();

    using K = vlog::Kind;
    const std::vector<K> kinds = {
        K::Reshape, K::Entry, K::Entry,  K::Key,      K::Key,   K::Key,       K::Key,
        K::Key,     K::Key,   K::Key,    K::Key,      K::Special,   K::Special,
        K::Special, K::Special, K::GlutBare, K::Mouse, K::Drag, K::Mouse,     K::GlutBare,
        K::GlutBare, K::Mouse, K::Mouse, K::Mouse,    K::Mouse, K::Entry,     K::Color,
        K::Radio,   K::TranslateXY, K::TranslateZ, K::Rotation, K::Scale, K::GluiBare,
        K::Reshape, K::Key};
    // Must stop the test on a mismatch: the loop and the fixed indices further down, up to 31,
    // would otherwise read past the end.
    ASSERT_EQ(reports.size(), kinds.size());
    // Comparing names instead of enum values makes a failure print readable kinds.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(vlog::kind_name(reports[i].kind), std::string(vlog::kind_name(kinds[i])))
            << "report " << i;

    // The reports tile the log with nothing left over.
    std::size_t at = 0;
    for (const vlog::Report &r : reports) {
        // A report must start where the one before it ended, so a gap or an overlap shows up at
        // the first report affected.
        EXPECT_EQ(r.offset, at);
        at += r.length;
    }
    EXPECT_EQ(at, log.size());

    // The values come through.
    EXPECT_EQ(std::vector<int>(reports[0].ints, reports[0].ints + 6),
              (std::vector<int>{512, 512, 152, 103, 360, 409}));
    std::vector<int> codes;
    for (const vlog::Report &r : reports)
        if (r.kind == K::Key)
            codes.push_back(r.ints[0]);
    // Code 233 must come out positive; read through a signed 8-bit char it would be -23. Escape,
    // 27, can only stand last because it ends the log.
    EXPECT_EQ(codes, (std::vector<int>{'a', 8, 13, 32, '\'', 10, 0, 233, 27}));
    EXPECT_EQ(reports[11].ints[0], 1);   // F1
    EXPECT_EQ(reports[12].ints[0], 10);  // F10, not F1 followed by rubbish
    EXPECT_EQ(reports[17].ints[0], 300);
    EXPECT_EQ(reports[17].ints[1], -4);
    EXPECT_EQ(reports[26].ints[0], 9);
    EXPECT_DOUBLE_EQ(reports[28].reals[1], -0.01);
    ASSERT_EQ(reports[30].real_count, 16);
    EXPECT_DOUBLE_EQ(reports[30].reals[2], -0.099833);
    EXPECT_DOUBLE_EQ(reports[30].reals[15], 1.0);
    EXPECT_DOUBLE_EQ(reports[31].reals[0], -4.0);
}

TEST(LogGrammar, AcceptsAQuitAtTheEndAndAnEmptyLog)
{
    vlog::Result result;
    const std::vector<vlog::Report> reports = reports_of(fixture("quit.log"), &result);
    ASSERT_TRUE(result.ok) << result.message();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports.back().kind, vlog::Kind::Quit);
    // A log without any report is a valid sequence of zero reports.
    EXPECT_TRUE(vlog::check_log("").ok);
}

// One damaged log each, with where the checker must say it stops matching.
struct Broken {
    // Also becomes the test's name through case_name, so it must stay unique once punctuation and
    // spaces are replaced.
    const char *what;
    std::string log;
    std::size_t line;
    std::size_t column;
    // Searched for in the text of message(), where a newline appears as a backslash and an n;
    // hence the doubled backslashes in the table.
    const char *expected;  // part of what it says it expected there
};

// Defined ahead of the table because the table's initialisers use it. Its first line is 45 bytes
// with the newline, which is what substr(0, 45) keeps in the case lacking the second line.
const std::string reshape =
    "GLUT: Window Width: 512, Window Height: 512.\n"
    "Drawing Area: x: 152, y: 103, width: 360, height: 409.\n";

// Columns count from 1 and name the first byte that cannot match. "GLUT: Mouse entered GLUT win"
// has 28 bytes, so the cut is reported at column 29. A number out of range is reported at its
// first digit, column 28, but a leading zero at the digit after it, column 29.
const Broken broken[] = {
    {"a line cut short", reshape + "GLUT: Mouse entered GLUT win", 3, 29, "dow...\\n"},
    {"a wrong letter", reshape + "GLUT: Mouse entered GLUT windoe...\n", 3, 31, "w...\\n"},
    {"the reshape pair without its second line", reshape.substr(0, 45) + "GLUT: Mouse left GLUT window...\n",
     2, 1, "Drawing Area: x: "},
    {"a stray line", reshape + "hello\n", 3, 1, "GLUT: "},
    {"a Windows line end", "GLUT: Mouse left GLUT window...\r\n", 1, 32, "\\n"},
    {"a key code that is not the key's", "GLUT: User is hitting the 'a' key.\nASCII code is 98.\n", 2, 15,
     "97"},
    {"the space key without its third line",
     "GLUT: User is hitting the ' ' key.\nASCII code is 32.\nGLUT: Mouse left GLUT window...\n", 3, 1,
     "User is hitting the Space key."},
    {"five decimals", "GLUI: Scaling Object: 1.00000.\n", 1, 30, "decimal"},
    {"not a number", "GLUI: Scaling Object: nan.\n", 1, 23, "number"},
    {"a matrix row of three values",
     "GLUI: Rotating archball!\n1.000000\t0.000000\t0.000000\t\n", 2, 28, "number"},
    {"a matrix of three rows",
     "GLUI: Rotating archball!\n1.000000\t0.000000\t0.000000\t0.000000\t\n"
     "0.000000\t1.000000\t0.000000\t0.000000\t\n0.000000\t0.000000\t1.000000\t0.000000\t\n",
     5, 1, "number"},
    {"output after Escape",
     "GLUT: User is hitting the '\x1b' key.\nASCII code is 27.\nGLUT: Mouse left GLUT window...\n", 3,
     1, "end of the log"},
    {"output after Quit", "GLUI: Quit Button clicked... Exit!\nGLUT: Mouse left GLUT window...\n", 2, 1,
     "end of the log"},
    {"a bare prefix at the end", reshape + "GLUT: ", 3, 7, "message"},
    {"a crossing reported twice",
     reshape + "GLUT: Mouse entered GLUT window...\nGLUT: Mouse entered GLUT window...\n", 4, 1,
     "a report of leaving"},
    {"leaving twice, other reports between",
     "GLUT: Mouse left GLUT window...\nGLUI: Radio Button 2 selected.\nGLUT: GLUT: Mouse left GLUT "
     "window...\n",
     3, 7, "a report of entering"},
    {"a bare prefix followed by rubbish", "GLUT: Mouse left GLUT window...\nGLUT: hello\n", 2, 7,
     "prefix"},
    {"a number too big for an int", "GLUT: Mouse Drag Position: 2147483648, 3.\n", 1, 28,
     "range of int"},
    {"a leading zero", "GLUT: Mouse Drag Position: 07, 3.\n", 1, 29, "leading zero"},
};

class LogGrammarBroken : public ::testing::TestWithParam<Broken> {};

TEST_P(LogGrammarBroken, SaysWhereItStopsMatching)
{
    const Broken &b = GetParam();
    const vlog::Result r = vlog::check_log(b.log);
    ASSERT_FALSE(r.ok) << b.what;
    EXPECT_EQ(r.line, b.line) << b.what << ": " << r.message();
    EXPECT_EQ(r.column, b.column) << b.what << ": " << r.message();
    EXPECT_NE(r.message().find(b.expected), std::string::npos) << b.what << ": " << r.message();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Broken's namespace;
// without it, a failing case would be printed as raw bytes.
void PrintTo(const Broken &b, std::ostream *os)
{
    *os << b.what;
}

// Test names may hold only letters, digits and underscores here: "a wrong letter" becomes
// "a_wrong_letter". The cast matters because isalnum is undefined for negative char values.
std::string case_name(const ::testing::TestParamInfo<Broken> &info)
{
    std::string name = info.param.what;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LogGrammarBroken, ::testing::ValuesIn(broken), case_name);

TEST(LogGrammar, ABarePrefixAtTheEndIsAcceptedWhenAllowed)
{
    vlog::Options options;
    options.allow_bare_prefix_at_end = true;
    vlog::Result result;
    const std::vector<vlog::Report> reports = reports_of(reshape + "GLUT: ", &result, options);
    ASSERT_TRUE(result.ok) << result.message();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].kind, vlog::Kind::GlutBare);
}

// Cut anywhere, the log is accepted exactly when the cut falls between two
// complete reports, and a refusal points at the cut.
TEST(LogGrammar, EveryTruncationIsRefusedAtTheCutUnlessBetweenReports)
{
    const std::string log = fixture("every_report.log");
    // One entry more than there are bytes, since the last report ends at log.size().
    std::vector<bool> boundary(log.size() + 1, false);
    boundary[0] = true;
    // Ends of bare prefixes stay unmarked: under the default options a log that stops there is
    // refused.
    for (const vlog::Report &r : reports_of(log))
        if (r.kind != vlog::Kind::GlutBare && r.kind != vlog::Kind::GluiBare)
            boundary[r.offset + r.length] = true;
    for (std::size_t cut = 1; cut < log.size(); ++cut) {
        const vlog::Result r = vlog::check_log(std::string_view(log).substr(0, cut));
        if (boundary[cut]) {
            EXPECT_TRUE(r.ok) << "cut at " << cut << ": " << r.message();
        } else {
            ASSERT_FALSE(r.ok) << "cut at " << cut << " accepted";
            // Stopping before the cut would mean that the checker rejects bytes which are valid in
            // the whole log.
            EXPECT_EQ(r.offset, cut) << r.message();
        }
    }
}

// One damaged byte anywhere (other than the free character of a key
// report) is refused at that very byte.
TEST(LogGrammar, EveryDamagedByteIsRefusedWhereItIs)
{
    const std::string log = fixture("every_report.log");
    std::vector<bool> free_char(log.size(), false);
    // The key's character sits 27 bytes into its report, right after the opening quote.
    const std::size_t char_at = std::string("GLUT: User is hitting the '").size();
    for (const vlog::Report &r : reports_of(log))
        if (r.kind == vlog::Kind::Key)
            free_char[r.offset + char_at] = true;
    for (std::size_t i = 0; i < log.size(); ++i) {
        // Another character there still reads as a key, so the mismatch shows up later, at the
        // ASCII code on the next line.
        if (free_char[i])
            continue;
        std::string damaged = log;
        // The fixture must not contain this character outside the skipped positions, or the log
        // would stay unchanged and be accepted.
        damaged[i] = '#';
        const vlog::Result r = vlog::check_log(damaged);
        ASSERT_FALSE(r.ok) << "byte " << i << " damaged, still accepted";
        EXPECT_EQ(r.offset, i) << r.message();
    }
}

}  // namespace
