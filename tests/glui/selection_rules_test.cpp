// The X selections' decisions without X: text conversions, cutting to the
// room a paste has, the answers to each target, the steps and time limits
// of a paste, and the parts of a large transfer.
#include "selection_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace GLUI_Internal;
using namespace GLUI_Internal::selection;

// Three bytes long, which matters wherever a room is counted: one malformed byte grows to three
// when it is replaced.
const std::string fffd = "\xEF\xBF\xBD";  // U+FFFD, the replacement character

struct Conversion {
    const char *name;
    std::string in;
    std::string out;
};

// Lets a failed check print the row's name.
std::ostream &operator<<(std::ostream &s, const Conversion &c)
{
    return s << c.name;
}

// After a malformed sequence, decoding resumes one byte further on, not after the whole sequence.
// So E2 82 cut short gives two replacement characters, and the "a" that follows it survives.
TEST(SelectionText, MalformedBytesAreReplacedOneByOne)
{
    // Literals such as "\x80" "a" are split because a hex escape takes in every hex digit after
    // it, and "a" is one. The row with a NUL passes its length, as the string would otherwise end
    // at the NUL.
    const Conversion cases[] = {
        {"ascii", "abc", "abc"},
        {"two-byte", "h\xC3\xA9llo", "h\xC3\xA9llo"},
        {"four-byte", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"NUL kept", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"stray continuation", "\x80" "a", fffd + "a"},
        {"byte never in UTF-8", "a\xFF" "b", "a" + fffd + "b"},
        {"overlong two-byte", "\xC0\xAF", fffd + fffd},
        {"overlong three-byte", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"cut short at the end", "a\xE2\x82", "a" + fffd + fffd},
        {"cut short by ascii", "\xE2\x82" "a", fffd + fffd + "a"},
    };
    for (const Conversion &c : cases)
        EXPECT_EQ(utf8_sanitized(c.in), c.out) << c;
}

// Code points up to U+00FF become the byte of the same value, so C2 80 gives 80. The three bytes
// of the euro sign give a single question mark, since the replacing is done per character and not
// per byte.
TEST(SelectionText, Latin1OutsideBecomesOneQuestionMarkPerCharacter)
{
    const Conversion cases[] = {
        {"ascii", "abc", "abc"},
        {"e acute", "caf\xC3\xA9", "caf\xE9"},
        {"y diaeresis, the last", "\xC3\xBF", "\xFF"},
        {"first above ascii", "\xC2\x80", "\x80"},
        {"euro sign", "5\xE2\x82\xAC", "5?"},
        {"four-byte", "\xF0\x9F\x98\x80x", "?x"},
        {"malformed", "a\xFF" "b", "a?b"},
    };
    for (const Conversion &c : cases)
        EXPECT_EQ(latin1_from_utf8(c.in), c.out) << c;
    // The same border decides here: U+20AC lies past U+00FF, U+00E9 does not.
    EXPECT_FALSE(fits_latin1("5\xE2\x82\xAC"));
    EXPECT_TRUE(fits_latin1("caf\xC3\xA9"));
}

TEST(SelectionText, EveryLatin1ByteRoundTrips)
{
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string utf8 = utf8_from_latin1(one);
        // Sanitizing leaves valid UTF-8 as it is, so an unchanged string shows that the conversion
        // produced valid text.
        EXPECT_EQ(utf8_sanitized(utf8), utf8) << b;
        EXPECT_EQ(latin1_from_utf8(utf8), one) << b;
        EXPECT_EQ(utf8.size(), b < 0x80 ? 1u : 2u) << b;
    }
}

// The room is in bytes, and a character that does not fit whole is left out. "h" and a two-byte é
// need 3 bytes, so a room of 2 keeps only "h" and one byte stays unused.
TEST(SelectionText, PrefixEndsOnACharacterBoundary)
{
    struct Case {
        std::string text;
        std::size_t room;
        std::string kept;
    } cases[] = {
        {"h\xC3\xA9llo", 1, "h"},       {"h\xC3\xA9llo", 2, "h"},
        {"h\xC3\xA9llo", 3, "h\xC3\xA9"}, {"\xE2\x82\xAC", 2, ""},
        {"\xF0\x9F\x98\x80", 3, ""},     {"abc", 0, ""},
        {"abc", 3, "abc"},               {"abc", 100, "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8_prefix(c.text, c.room), c.kept) << c.text << " in " << c.room;
}

// The room limits the converted text, not the raw bytes. E9 74 E9 is three bytes of Latin-1 but
// five of UTF-8, so a room of 4 keeps the first two characters, three bytes, and reports a cut.
TEST(SelectionPaste, PropertiesDecodeByTypeAndCutToTheRoom)
{
    struct Case {
        const char *name;
        std::string type;
        std::string raw;
        // False when the property held more than was read into raw.
        bool complete;
        std::size_t room;
        std::string text;
        // Replacing malformed bytes still counts as whole; cut means that text was lost for want
        // of room, and none that the type is not one read as text.
        Paste status;
    } cases[] = {
        {"utf-8", "UTF8_STRING", "h\xC3\xA9", true, 100, "h\xC3\xA9", Paste::whole},
        {"latin-1 converted", "STRING", "\xE9t\xE9", true, 100, "\xC3\xA9t\xC3\xA9", Paste::whole},
        {"exactly the room", "UTF8_STRING", "abc", true, 3, "abc", Paste::whole},
        {"one over the room", "UTF8_STRING", "abcd", true, 3, "abc", Paste::cut},
        {"latin-1 grows past the room", "STRING", "\xE9t\xE9", true, 4, "\xC3\xA9t", Paste::cut},
        {"not all read", "UTF8_STRING", "abcdef", false, 3, "abc", Paste::cut},
        {"room inside a character", "UTF8_STRING", "ab\xE2\x82\xAC", true, 4, "ab", Paste::cut},
        {"malformed replaced", "UTF8_STRING", "a\xFF" "b", true, 100, "a" + fffd + "b",
         Paste::whole},
        {"replacements past the room", "UTF8_STRING", "\xFF\xFF", true, 4, fffd, Paste::cut},
        {"no room", "UTF8_STRING", "a", true, 0, "", Paste::cut},
        {"empty text", "UTF8_STRING", "", true, 10, "", Paste::whole},
        {"room beyond the bound", "UTF8_STRING", "abc", true, SIZE_MAX, "abc", Paste::whole},
        {"other type", "COMPOUND_TEXT", "abc", true, 100, "", Paste::none},
        {"no type", "", "abc", true, 100, "", Paste::none},
    };
    for (const Case &c : cases) {
        const Pasted p = decode(c.type, c.raw, c.complete, c.room);
        EXPECT_EQ(p.text, c.text) << c.name;
        EXPECT_EQ(p.status, c.status) << c.name << ": " << name_of(p.status);
    }
}

// The bytes past the room show whether a character at its edge is complete. With room 9, the first
// nine bytes end in F0 9F 98; read alone, these would be malformed, and one replacement character
// would fit at 6 + 3 = 9. With the bytes after them the character is seen to be valid but too
// long, and the text ends at 6.
TEST(SelectionPaste, ReadingRoomPlusThreeBytesDecidesTheCutText)
{
    // Whatever the bytes beyond, the first `room` bytes of text come out
    // the same from the bytes read as from the whole.
    const std::string whole = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF" "bc\xE2\x82\xAC";
    for (std::size_t room = 0; room <= whole.size(); ++room) {
        // Near the end fewer bytes are left than would be asked for, and then the read covers the
        // whole text and is passed on as complete.
        const std::size_t read = std::min(whole.size(), raw_bytes_for(room));
        const Pasted from_all = decode("UTF8_STRING", whole, true, room);
        const Pasted from_read =
            decode("UTF8_STRING", whole.substr(0, read), read == whole.size(), room);
        EXPECT_EQ(from_read.text, from_all.text) << room;
        EXPECT_EQ(from_read.status, from_all.status) << room;
    }
}

// The sample is five characters but six bytes, so it takes a room of 6 to be whole. Empty text is
// whole even with no room, because nothing is lost.
TEST(SelectionPaste, LocalTextCutToTheRoom)
{
    EXPECT_EQ(local_paste("h\xC3\xA9llo", 2).text, "h");
    EXPECT_EQ(local_paste("h\xC3\xA9llo", 2).status, Paste::cut);
    EXPECT_EQ(local_paste("h\xC3\xA9llo", 6).status, Paste::whole);
    EXPECT_EQ(local_paste("", 0).status, Paste::whole);
}

// --- A paste's steps

const Clock::time_point t0{};

// Times are handed to each call instead of read from a clock, so the time limits are tested
// without waiting.
Clock::time_point at(int ms)
{
    return t0 + Millis(ms);
}

// A refusal moves on to the next target, and a refusal of the last one ends the paste with no
// text. The answer is decoded by the type it arrives with, here Latin-1 to UTF-8.
TEST(SelectionFetch, AsksUtf8ThenStringThenGivesUp)
{
    Fetch f(100, t0);
    EXPECT_STREQ(f.target(), "UTF8_STRING");
    f.refused(at(1));
    ASSERT_EQ(f.state(), Fetch::State::asking);
    EXPECT_STREQ(f.target(), "STRING");
    f.arrived("STRING", "caf\xE9", true, at(2));
    ASSERT_EQ(f.state(), Fetch::State::done);
    EXPECT_EQ(f.result().text, "caf\xC3\xA9");
    EXPECT_EQ(f.result().status, Paste::whole);

    Fetch nothing(100, t0);
    nothing.refused(at(1));
    nothing.refused(at(2));
    EXPECT_EQ(nothing.state(), Fetch::State::done);
    EXPECT_EQ(nothing.result().status, Paste::none);
}

// Parts have to be joined before they are decoded: E2 82 ends one and AC starts the next, and
// decoded separately they would turn into replacement characters instead of a euro sign.
TEST(SelectionFetch, PartsOfALargeTransfer)
{
    Fetch f(100, t0);
    f.incr_started(at(1));
    ASSERT_EQ(f.state(), Fetch::State::receiving);
    f.part("UTF8_STRING", "abc\xE2\x82", at(2));  // a character split between parts
    f.part("UTF8_STRING", "\xAC" "def", at(3));
    EXPECT_EQ(f.state(), Fetch::State::receiving);
    // An empty part is the end mark; until it comes, the paste keeps receiving.
    f.part("UTF8_STRING", "", at(4));
    ASSERT_EQ(f.state(), Fetch::State::done);
    EXPECT_EQ(f.result().text, "abc\xE2\x82\xAC" "def");
    EXPECT_EQ(f.result().status, Paste::whole);
}

TEST(SelectionFetch, ALargeTransferEndsAsSoonAsTheRoomIsFull)
{
    Fetch f(4, t0);
    f.incr_started(at(1));
    f.part("UTF8_STRING", "ab", at(2));
    // The room plus three bytes, less what has come: 4 + 3 - 2 = 5.
    EXPECT_EQ(f.raw_wanted(), 5u);
    // Ten bytes arrive though five were wanted; the surplus must only be cut off.
    f.part("UTF8_STRING", "cdefghijkl", at(3));
    ASSERT_EQ(f.state(), Fetch::State::done);  // without waiting for the end
    EXPECT_EQ(f.result().text, "abcd");
    EXPECT_EQ(f.result().status, Paste::cut);
}

// The change of type ends the paste at once, with no closing empty part needed.
TEST(SelectionFetch, PartsThatChangeTypeAreNoText)
{
    Fetch f(100, t0);
    f.incr_started(at(1));
    f.part("UTF8_STRING", "ab", at(2));
    f.part("STRING", "cd", at(3));
    ASSERT_EQ(f.state(), Fetch::State::done);
    EXPECT_EQ(f.result().status, Paste::none);
}

// Two limits apply. Silence runs out 1000 ms after the last step, and the whole paste ends at 5000
// ms however busy the owner is: in the last row a part at 4500 would put off the silence until
// 5500, yet the paste is over at 5000.
TEST(SelectionFetch, TimeLimits)
{
    // Steps at the given times (ms), then: is the paste over at `check`?
    enum Step { incr, part };
    struct Case {
        const char *name;
        std::vector<std::pair<int, Step>> steps;
        int check;
        bool expired;
    } cases[] = {
        {"silent owner, just before", {}, 999, false},
        {"silent owner", {}, 1000, true},
        {"answer restarts the silence", {{900, incr}}, 1899, false},
        {"then silence", {{900, incr}}, 1900, true},
        {"parts restart it", {{500, incr}, {1400, part}, {2300, part}}, 3299, false},
        {"a dribbling owner ends at the whole limit",
         {{500, incr}, {1000, part}, {1500, part}, {2000, part}, {2500, part}, {3000, part},
          {3500, part}, {4000, part}, {4500, part}},
         5000, true},
    };
    for (const Case &c : cases) {
        // The 1000 is the room in bytes, not a time; it is ample for the few bytes the steps
        // bring, so no row ends early by filling it.
        Fetch f(1000, t0);
        for (const auto &[ms, step] : c.steps) {
            if (step == incr)
                f.incr_started(at(ms));
            else
                f.part("UTF8_STRING", "x", at(ms));
        }
        // The call does more than ask: when a limit has passed it also ends the paste, which is
        // why the result can be read right after it.
        EXPECT_EQ(f.expire(at(c.check)), c.expired) << c.name;
        if (c.expired) {
            EXPECT_EQ(f.result().status, Paste::timed_out) << c.name;
            EXPECT_EQ(f.result().text, "") << c.name << ": no partial text";
        }
    }
}

TEST(SelectionFetch, AnAnswerAfterTheTimeLimitChangesNothing)
{
    Fetch f(100, t0);
    ASSERT_TRUE(f.expire(at(1000)));
    f.arrived("UTF8_STRING", "late", true, at(1001));
    EXPECT_EQ(f.result().status, Paste::timed_out);
    // The paste is already over, so expiry is reported just once.
    EXPECT_FALSE(f.expire(at(9999)));
}

// --- Serving

TEST(SelectionServe, AnswersPerTarget)
{
    // The euro sign has no place in Latin-1 while the other text fits it whole. That decides the
    // answer to TEXT: STRING where nothing is lost, UTF8_STRING otherwise.
    const auto mixed = std::make_shared<const std::string>("\xC3\xA9 5\xE2\x82\xAC");
    const auto latin = std::make_shared<const std::string>("caf\xC3\xA9");
    using Kind = Reply::Kind;
    struct Case {
        const char *target;
        std::shared_ptr<const std::string> text;
        Kind kind;
        std::string type;
        std::string bytes;
    } cases[] = {
        {"UTF8_STRING", mixed, Kind::text, "UTF8_STRING", *mixed},
        {"STRING", mixed, Kind::text, "STRING", "\xE9 5?"},
        {"TEXT", latin, Kind::text, "STRING", "caf\xE9"},
        {"TEXT", mixed, Kind::text, "UTF8_STRING", *mixed},
        {"TIMESTAMP", mixed, Kind::integer, "INTEGER", ""},
        {"TARGETS", mixed, Kind::atoms, "", ""},
        {"MULTIPLE", mixed, Kind::refuse, "", ""},
        {"image/png", mixed, Kind::refuse, "", ""},
        {"", mixed, Kind::refuse, "", ""},
    };
    for (const Case &c : cases) {
        const Reply r = reply_to(c.target, c.text, 4242);
        EXPECT_EQ(r.kind, c.kind) << c.target;
        EXPECT_EQ(r.type, c.type) << c.target;
        if (c.kind == Kind::text) {
            // Stops the test before the next line would dereference a null pointer.
            ASSERT_TRUE(r.bytes) << c.target;
            EXPECT_EQ(*r.bytes, c.bytes) << c.target;
        }
        if (c.kind == Kind::integer) {
            EXPECT_EQ(r.number, 4242u);
        }
    }
}

// Keeps the advertised list and the answers in step: a target added to the list without an answer
// fails here. A target that is answered but not listed would go unnoticed.
TEST(SelectionServe, EveryTargetListedIsAnswered)
{
    const auto text = std::make_shared<const std::string>("x");
    const std::vector<std::string> listed = reply_to("TARGETS", text, 1).atoms;
    for (const char *needed : {"TARGETS", "UTF8_STRING", "STRING"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), needed), listed.end()) << needed;
    for (const std::string &target : listed)
        EXPECT_NE(reply_to(target, text, 1).kind, Reply::Kind::refuse) << target;
}

// The closing empty part is sent even when the data fills its last part exactly: eight bytes in
// fours make two full parts and then the empty one. The receiver needs it, as a full part does not
// tell whether more will follow.
TEST(SelectionServe, LargeTransferParts)
{
    struct Case {
        std::string data;
        std::size_t part_size;
        std::vector<std::string> parts;  // the last is the closing empty one
    } cases[] = {
        {"abcdefghij", 4, {"abcd", "efgh", "ij", ""}},
        {"abcdefgh", 4, {"abcd", "efgh", ""}},
        {"abc", 10, {"abc", ""}},
    };
    for (const Case &c : cases) {
        Send s(std::make_shared<const std::string>(c.data), c.part_size, t0);
        std::vector<std::string> got;
        // The cap of 100 turns a transfer that never finishes into a failed comparison instead of
        // an endless loop.
        while (!s.finished() && got.size() < 100)
            got.emplace_back(s.next(t0));
        EXPECT_EQ(got, c.parts) << c.data;
    }
}

TEST(SelectionServe, ALargeTransferIsDroppedAfterTheOtherProgramsSilence)
{
    Send s(std::make_shared<const std::string>("abcdef"), 2, t0);
    // Handing out a part restarts the silence. Counted from t0 instead, it would already have run
    // out at the first check below.
    s.next(at(1000));
    EXPECT_FALSE(s.expired(at(1000) + send_silence - Millis(1)));
    EXPECT_TRUE(s.expired(at(1000) + send_silence));
}

}  // namespace
