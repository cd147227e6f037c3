// The lines of a text box's text: the index of line starts kept edit by
// edit against one built from scratch, the tab stops, the text a paste or
// set_text leaves, and the editor's line-wise moves over them.
#include "text_edit.h"
#include "text_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace GLUI_Internal {
namespace {

std::vector<std::size_t> starts(const LineIndex &index)
{
    std::vector<std::size_t> s;
    for (std::size_t i = 0; i < index.count(); ++i)
        s.push_back(index.start(i));
    return s;
}

// Every edit the editor makes, at random over text with many line breaks:
// the index it keeps is the one a scan from scratch finds.
TEST(LineIndex, KeptEditByEditItIsTheIndexOfTheWholeText)
{
    std::mt19937 random(7);
    TextEdit edit(400);
    edit.set_text("a\nbc\n\n\xC3\xA9t\xC3\xA9\nd");
    const char *const pieces[] = {"\n", "x", "\n\n", "ab\ncd", "\xE2\x82\xAC", "\t"};
    for (int step = 0; step < 3000; ++step) {
        const std::size_t size = edit.text().size();
        switch (random() % 10) {
        case 0: edit.insert_break(); break;
        case 1: edit.insert('q'); break;
        case 2: edit.backspace(); break;
        case 3: edit.del(); break;
        case 4: edit.backspace_word(); break;
        case 5: edit.del_word(); break;
        case 6: {
            bool cut = false;
            edit.paste(pieces[random() % 6], &cut);
            break;
        }
        case 7: edit.select(random() % (size + 1), random() % (size + 1)); break;
        case 8: edit.erase_selection(); break;
        default: edit.set_caret(random() % (size + 1)); break;
        }
        LineIndex fresh;
        fresh.rebuild(edit.text());
        ASSERT_EQ(starts(edit.lines()), starts(fresh)) << "after step " << step << ": "
                                                       << edit.text();
    }
}

TEST(LineIndex, LinesEndBeforeTheirBreakAndPositionsFindTheirLine)
{
    LineIndex index;
    const std::string text = "ab\n\ncd\n";
    index.rebuild(text);
    ASSERT_EQ(index.count(), 4u);
    const struct {
        std::size_t line, start, end;
    } lines[] = {{0, 0, 2}, {1, 3, 3}, {2, 4, 6}, {3, 7, 7}};
    for (const auto &l : lines) {
        EXPECT_EQ(index.start(l.line), l.start);
        EXPECT_EQ(index.end(l.line, text), l.end);
    }
    const std::size_t line_of[] = {0, 0, 0, 1, 2, 2, 2, 3};
    for (std::size_t pos = 0; pos < 8; ++pos)
        EXPECT_EQ(index.line_of(pos), line_of[pos]) << pos;
}

int seven(std::string_view s)
{
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    return 7 * n;
}

TEST(LineLayout, TabsGoToTheNextStop)
{
    const struct {
        const char *line;
        std::size_t to;
        int tab;
        int x;
    } cases[] = {
        {"\tx", 1, 50, 50},      {"\tx", 2, 50, 57},        {"abcdefg\tx", 8, 50, 50},
        {"abcdefgh\t", 9, 28, 84},  // 56 is a stop: the tab goes on to the next
        {"a\t\tb", 3, 20, 40},   {"\xC3\xA9\t", 3, 10, 10}, {"abc", 2, 50, 14},
        {"\t", 1, 0, 1},  // a tab stop of nothing counts as a pixel
    };
    for (const auto &c : cases) {
        EXPECT_EQ(line_x(c.line, c.to, c.tab, seven), c.x) << c.line << " to " << c.to;
        EXPECT_EQ(line_offset_at(c.line, c.x, c.tab, seven), c.to) << c.line << " at " << c.x;
    }
    // Between two boundaries, the nearer; past the end, the end.
    EXPECT_EQ(line_offset_at("\tx", 20, 50, seven), 0u);
    EXPECT_EQ(line_offset_at("\tx", 30, 50, seven), 1u);
    EXPECT_EQ(line_offset_at("\tx", 500, 50, seven), 2u);
    EXPECT_EQ(line_offset_at("\tx", -5, 50, seven), 0u);
}

// Tab stops as far apart as set_tab_w lets them be: positions never wrap
// (they stop at kFarthest), so they never go back along the line, and a
// click finds the first boundary drawn where it lands.
TEST(LineLayout, FarTabStopsStopAtTheFarthestPositionAndNeverGoBack)
{
    const std::string line = "a\tb\tc\t\t\tX";
    for (const int tab : {1, 1000, 1000000000, 2147483647}) {
        SCOPED_TRACE(tab);
        int before = 0;
        for (std::size_t k = 0; k <= line.size(); ++k) {
            const int x = line_x(line, k, tab, seven);
            EXPECT_GE(x, before) << "to " << k;
            EXPECT_LE(x, kFarthest) << "to " << k;
            EXPECT_EQ(line_x(line, line_offset_at(line, x, tab, seven), tab, seven), x);
            before = x;
        }
    }
    EXPECT_EQ(line_x(line, 2, 2147483647, seven), kFarthest);
    EXPECT_EQ(line_offset_at(line, 2147483647, 2147483647, seven), 2u);
}

TEST(MultiLine, KeepsLinesAndTabsAndMendsTheRest)
{
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"a\r\nb", "a\nb"},     {"a\rb", "a\nb"},         {"a\r\r\nb", "a\n\nb"},
        {"\n\nx\n", "\n\nx\n"}, {"a\tb", "a\tb"},         {"a\x01\x1b[0m\x7f", "a[0m"},
        {"\xC2\x85x", "x"},  // C1 controls go too
        {"\xFFok", "\xEF\xBF\xBDok"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(multi_line(c.in), c.out) << c.in;
}

TEST(TextEditLines, BreaksAndTabsRespectTheRoom)
{
    TextEdit edit(3);
    edit.set_text("ab");
    EXPECT_TRUE(edit.insert_break());
    EXPECT_FALSE(edit.insert_tab()) << "full";
    EXPECT_EQ(edit.text(), "ab\n");
    edit.select(0, 1);
    EXPECT_TRUE(edit.insert_tab()) << "in place of the selection";
    EXPECT_EQ(edit.text(), "\tb\n");
    EXPECT_EQ(edit.lines().count(), 2u);
    // insert() itself still refuses them, for the one-line fields.
    TextEdit one(10);
    EXPECT_FALSE(one.insert('\n'));
    EXPECT_FALSE(one.insert(std::string_view("\t")));
}

}  // namespace
}  // namespace GLUI_Internal
