/*
 * Matches a captured log byte for byte against the fixed texts and number formats of the viewer's
 * reports. check_log hands the text to a Parser, whose run loop takes one report at a time: the
 * prefix picks glut_message or glui_message, and those try their messages in turn, going back
 * after each miss. Along the way the matchers note the furthest byte reached and what would have
 * been accepted there, so a failure names the deepest mismatch and not the start of the report.
 * Result::message turns that into a sentence.
 */
#include "log_grammar.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "vtest/text.h"

namespace vlog {

const char *kind_name(Kind k)
{
    switch (k) {
    case Kind::Reshape: return "reshape";
    case Kind::Key: return "key";
    case Kind::Special: return "special key";
    case Kind::Mouse: return "mouse button";
    case Kind::Drag: return "drag";
    case Kind::Entry: return "entry";
    case Kind::GlutBare: return "bare GLUT prefix";
    case Kind::Color: return "colour";
    case Kind::Radio: return "radio button";
    case Kind::TranslateXY: return "XY translation";
    case Kind::TranslateZ: return "Z translation";
    case Kind::Rotation: return "rotation";
    case Kind::Scale: return "scale";
    case Kind::Quit: return "quit";
    case Kind::GluiBare: return "bare GLUI prefix";
    }
    // Reached only for a value that is none of the cases above; with no default label, a compiler
    // can warn when an enumerator is left out.
    return "?";
}

std::string Result::message() const
{
    if (ok)
        return std::to_string(reports) + " reports";
    std::string m = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                    " (byte " + std::to_string(offset) + "): expected ";
    // Up to six alternatives are all listed; from seven on, five are shown and the rest counted.
    // Eight give five names and "or one of 3 more", and the count is never 1.
    const std::size_t shown = expected.size() > 6 ? 5 : expected.size();
    for (std::size_t i = 0; i < shown; ++i) {
        // " or " goes before the last item of a complete list only; a shortened list gets its "or"
        // after the loop.
        if (i > 0)
            m += i + 1 == shown && shown == expected.size() ? " or " : ", ";
        m += expected[i];
    }
    if (shown < expected.size())
        m += " or one of " + std::to_string(expected.size() - shown) + " more";
    return m + "; found " + found;
}

namespace {

const std::string_view glut_prefix = "GLUT: ";
const std::string_view glui_prefix = "GLUI: ";

// The text is matched whole, newline included. one_of copies a into the report's ints, and b only
// for mouse messages.
struct Message {
    std::string_view text;
    int a;
    int b;
};

// The special-key messages with the GLUT_KEY_* code of each.
const Message special_messages[] = {
    {"F1 function key.\n", 1, 0},           {"F2 function key. \n", 2, 0},
    {"F3 function key. \n", 3, 0},          {"F4 function key. \n", 4, 0},
    {"F5 function key. \n", 5, 0},          {"F6 function key. \n", 6, 0},
    {"F7 function key. \n", 7, 0},          {"F8 function key. \n", 8, 0},
    {"F9 function key. \n", 9, 0},          {"F10 function key. \n", 10, 0},
    {"F11 function key. \n", 11, 0},        {"F12 function key. \n", 12, 0},
    {"Left directional key. \n", 100, 0},   {"Up directional key. \n", 101, 0},
    {"Right directional key. \n", 102, 0},  {"Down directional key. \n", 103, 0},
    {"Page up directional key. \n", 104, 0}, {"Page down directional key. \n", 105, 0},
    {"Home directional key. \n", 106, 0},   {"End directional key. \n", 107, 0},
    {"Insert directional key. \n", 108, 0},
};

// Mouse messages with button and state.
const Message mouse_messages[] = {
    {"Mouse Left Button Pressed (Down)...\n", 0, 0},
    {"Mouse Left Button Released (Up)...\n", 0, 1},
    {"Mouse Middle Button Pressed (Down)...\n", 1, 0},
    {"Mouse Middle Button Released (Up)...\n", 1, 1},
    {"Mouse Right Button Pressed (Down)...\n", 2, 0},
    {"Mouse Right Button Released (Up)...\n", 2, 1},
};

// Here a is 1 for entering and 0 for leaving, the values run compares to find two crossings of the
// same sort in a row.
const Message entry_messages[] = {
    {"Mouse entered GLUT window...\n", 1, 0},
    {"Mouse left GLUT window...\n", 0, 0},
};

// A matcher returns true with pos_ just past what it took. On failure lit, integer and real leave
// pos_ alone, but the ones built from several parts (reshape, key) may leave it midway, so call
// those through attempt.
class Parser {
public:
    // Keeps a view of the log and references to the options and visitor, so all three must outlive
    // the parser.
    Parser(std::string_view log, const Options &options, const Visitor &visit)
        : s_(log), options_(options), visit_(visit)
    {
    }

    // Each matched report takes at least its six-byte prefix, so the loop always advances. An
    // empty log is well formed, with 0 reports.
    Result run()
    {
        std::size_t count = 0;
        while (pos_ < s_.size()) {
            // The notes start afresh for each report. After a bare prefix the old notes sit
            // exactly where the next report begins and would mix with its own.
            furthest_ = pos_;
            expected_.clear();
            const std::size_t start = pos_;
            Report r;
            bool last = false;
            if (!report(r, last)) {
                pos_ = start;
                return failure(count);
            }
            r.offset = start;
            r.length = pos_ - start;
            // One report per crossing: they alternate.
            if (r.kind == Kind::Entry) {
                // The initial -1 equals neither 0 nor 1, so the first crossing may go either way.
                if (r.ints[0] == last_entry_) {
                    // Set directly, because expect would ignore this byte: messages tried and
                    // missed inside this report have already moved furthest_ past its start.
                    furthest_ = start;
                    expected_.assign(1, r.ints[0] ? "a report of leaving before the next entry"
                                                   : "a report of entering before the next leaving");
                    return failure(count);
                }
                last_entry_ = r.ints[0];
            }
            ++count;
            // The visitor runs before the check that nothing follows a closing report, so it can
            // have seen a quit from a log that then fails. A repeated crossing has returned above
            // and is not visited.
            if (visit_)
                visit_(r);
            if (last && pos_ < s_.size()) {
                furthest_ = pos_;
                expected_.assign(1, std::string("the end of the log (the program exits after ") +
                                        (r.kind == Kind::Key ? "Escape" : "Quit") + ")");
                return failure(count);
            }
        }
        Result ok;
        ok.ok = true;
        ok.offset = s_.size();
        place(ok);
        ok.reports = count;
        return ok;
    }

private:
    int last_entry_ = -1;  // the last entry report's int, -1 before the first

    // The offset is the furthest byte any alternative reached, which may lie well inside the
    // report that failed; count covers only the reports accepted before.
    Result failure(std::size_t count) const
    {
        Result f;
        f.offset = furthest_;
        place(f);
        f.expected = expected_;
        if (f.expected.empty())
            f.expected.push_back("a report");
        f.reports = count;
        if (furthest_ >= s_.size()) {
            f.found = "the end of the log";
        } else {
            // Quotes at most 24 bytes, with "..." when the log goes on after them.
            std::string_view rest = s_.substr(furthest_, 24);
            f.found = vtest::visible(rest, vtest::Lines::one) + (furthest_ + rest.size() < s_.size() ? "..." : "");
        }
        return f;
    }

    void place(Result &r) const
    {
        r.line = 1;
        std::size_t line_start = 0;
        for (std::size_t i = 0; i < r.offset && i < s_.size(); ++i)
            if (s_[i] == '\n') {
                ++r.line;
                line_start = i + 1;
            }
        r.column = r.offset - line_start + 1;
    }

    // Notes what would have been accepted at a byte. A further byte replaces all earlier notes,
    // the same byte adds one unless it is already there, and a nearer byte is ignored.
    void expect(std::size_t at, std::string what)
    {
        if (at > furthest_) {
            furthest_ = at;
            expected_.clear();
        }
        if (at == furthest_) {
            for (const std::string &e : expected_)
                if (e == what)
                    return;
            expected_.push_back(std::move(what));
        }
    }

    bool at_end() const { return pos_ >= s_.size(); }

    // Only looks: it neither moves pos_ nor notes anything. Near the end substr gives fewer bytes,
    // so a cut-off text compares unequal.
    bool starts_with(std::string_view text) const
    {
        return s_.substr(pos_, text.size()) == text;
    }

    // The exact text; on a mismatch notes the rest of it at the first byte
    // that differs and leaves the position alone.
    bool lit(std::string_view text)
    {
        std::size_t i = 0;
        while (i < text.size() && pos_ + i < s_.size() && s_[pos_ + i] == text[i])
            ++i;
        if (i == text.size()) {
            pos_ += i;
            return true;
        }
        expect(pos_ + i, vtest::visible(text.substr(i), vtest::Lines::one));
        return false;
    }

    bool digit_at(std::size_t i) const
    {
        return i < s_.size() && s_[i] >= '0' && s_[i] <= '9';
    }

    // printf's "%d".
    bool integer(int &out)
    {
        std::size_t i = pos_;
        bool negative = false;
        if (i < s_.size() && s_[i] == '-') {
            negative = true;
            ++i;
        }
        if (!digit_at(i)) {
            expect(i, negative ? "a digit" : "a whole number");
            return false;
        }
        long long v = 0;
        const std::size_t digits = i;
        while (digit_at(i)) {
            v = v * 10 + (s_[i] - '0');
            // Stops a long run of digits before v can overflow. The limit is one above INT_MAX
            // because -2147483648 is a valid int; without the minus, the check after the loop
            // refuses 2147483648.
            if (v > 2147483648LL) {
                expect(pos_, "a whole number within the range of int");
                return false;
            }
            ++i;
        }
        // "0" passes, while "07" is refused at its second byte, since "%d" prints no padding.
        if (s_[digits] == '0' && i - digits > 1) {
            expect(digits + 1, "no leading zero");
            return false;
        }
        if (negative)
            v = -v;
        if (v > INT_MAX || v < INT_MIN) {
            expect(pos_, "a whole number within the range of int");
            return false;
        }
        out = static_cast<int>(v);
        pos_ = i;
        return true;
    }

    // printf's "%f": an optional sign, digits, a point and six decimals.
    bool real(double &out)
    {
        std::size_t i = pos_;
        // A minus before zero is fine here: "%f" prints small negative values as "-0.000000".
        // Words such as "inf" and "nan" fail at the digit check.
        if (i < s_.size() && s_[i] == '-')
            ++i;
        if (!digit_at(i)) {
            expect(i, i == pos_ ? "a number with six decimals" : "a digit");
            return false;
        }
        const std::size_t digits = i;
        while (digit_at(i))
            ++i;
        if (s_[digits] == '0' && i - digits > 1) {
            expect(digits + 1, "\".\" (no leading zero)");
            return false;
        }
        if (i >= s_.size() || s_[i] != '.') {
            expect(i, "\".\" and six decimals");
            return false;
        }
        ++i;
        // Takes exactly six. A seventh digit stays unread, and the literal the caller expects next
        // refuses it.
        for (int d = 0; d < 6; ++d, ++i)
            if (!digit_at(i)) {
                expect(i, "a decimal (six after the point)");
                return false;
            }
        // strtod needs a terminated string, which a view into the log is not, hence the copy.
        out = std::strtod(std::string(s_.substr(pos_, i - pos_)).c_str(), nullptr);
        pos_ = i;
        return true;
    }

    // Appends without checking for room. Reshape puts the most ints, 6, and rotation the most
    // reals, 16, so the arrays in Report must hold at least that many.
    static void put_int(Report &r, int v) { r.ints[r.int_count++] = v; }
    static void put_real(Report &r, double v) { r.reals[r.real_count++] = v; }

    // Tries one alternative; on failure puts the position back.
    template <class F>
    bool attempt(Report &r, F &&alternative)
    {
        const std::size_t start = pos_;
        // Works on a copy, so values put before a late mismatch, such as half a rotation matrix,
        // do not stay in front of the next alternative's.
        Report trial = r;
        if (alternative(trial)) {
            r = trial;
            return true;
        }
        // Only the position goes back; furthest_ and expected_ stay, which is how a failed
        // alternative still adds to the error.
        pos_ = start;
        return false;
    }

    // Needs no attempt around it: lit moves pos_ only on a full match, and r is written only after
    // one.
    bool one_of(Report &r, Kind kind, const Message *table, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            if (lit(table[i].text)) {
                r.kind = kind;
                put_int(r, table[i].a);
                if (kind == Kind::Mouse)
                    put_int(r, table[i].b);
                return true;
            }
        }
        return false;
    }

    bool report(Report &r, bool &last)
    {
        if (starts_with(glut_prefix)) {
            pos_ += glut_prefix.size();
            return glut_message(r, last);
        }
        if (starts_with(glui_prefix)) {
            pos_ += glui_prefix.size();
            return glui_message(r, last);
        }
        // Neither prefix: both note where they stop matching.
        lit(glut_prefix);
        // The prefixes share "GLU", so for "GLX" both are noted at the third byte. For "GLUT;" the
        // first gets further and its note alone survives.
        lit(glui_prefix);
        return false;
    }

    // After a prefix with no message: the next report must follow at once.
    bool bare(Report &r, Kind kind)
    {
        r.kind = kind;
        if (at_end()) {
            if (options_.allow_bare_prefix_at_end)
                return true;
            expect(pos_, "a message after the prefix");
            return false;
        }
        // The next prefix is left unread for run's next turn, so a bare report is only its own six
        // bytes long.
        if (starts_with(glut_prefix) || starts_with(glui_prefix))
            return true;
        expect(pos_, "the next report's prefix (after a bare prefix)");
        lit(glut_prefix);
        lit(glui_prefix);
        return false;
    }

    // When no message matched even its first byte, one line says so
    // instead of every message's first word.
    void summarize(std::size_t message_start, const char *what)
    {
        // If some message got past its first byte, furthest_ is already beyond message_start and
        // the more exact notes are kept.
        if (furthest_ == message_start) {
            expected_.clear();
            expected_.push_back(what);
        }
    }

    bool glut_message(Report &r, bool &last)
    {
        const std::size_t message_start = pos_;
        if (attempt(r, [&](Report &t) { return reshape(t); }))
            return true;
        if (attempt(r, [&](Report &t) { return key(t, last); }))
            return true;
        if (one_of(r, Kind::Special, special_messages, std::size(special_messages)))
            return true;
        if (one_of(r, Kind::Mouse, mouse_messages, std::size(mouse_messages)))
            return true;
        if (one_of(r, Kind::Entry, entry_messages, std::size(entry_messages)))
            return true;
        if (attempt(r, [&](Report &t) {
                int x = 0, y = 0;
                if (!(lit("Mouse Drag Position: ") && integer(x) && lit(", ") && integer(y) &&
                      lit(".\n")))
                    return false;
                t.kind = Kind::Drag;
                put_int(t, x);
                put_int(t, y);
                return true;
            }))
            return true;
        summarize(message_start, "a main-window message (key, special key, mouse button, drag, "
                                 "entry or reshape)");
        // Must come last, when all messages have missed. If this fails too, its notes at the
        // message start do not displace a deeper mismatch.
        return bare(r, Kind::GlutBare);
    }

    // Two log lines make one report. The ints are window width and height, then the drawing area's
    // x, y, width and height.
    bool reshape(Report &r)
    {
        int v[6];
        if (!(lit("Window Width: ") && integer(v[0]) && lit(", Window Height: ") &&
              integer(v[1]) && lit(".\n") && lit("Drawing Area: x: ") && integer(v[2]) &&
              lit(", y: ") && integer(v[3]) && lit(", width: ") && integer(v[4]) &&
              lit(", height: ") && integer(v[5]) && lit(".\n")))
            return false;
        r.kind = Kind::Reshape;
        for (int x : v)
            put_int(r, x);
        return true;
    }

    bool key(Report &r, bool &last)
    {
        if (!lit("User is hitting the '"))
            return false;
        if (at_end()) {
            expect(pos_, "the key's character");
            return false;
        }
        // Any byte can be the key, even a quote or a newline. The cast keeps bytes above 127
        // positive: 0xE9 must be followed by code 233, not -23.
        const int ch = static_cast<unsigned char>(s_[pos_]);
        ++pos_;
        if (!lit("' key.\n") || !lit("ASCII code is "))
            return false;
        const std::size_t code_at = pos_;
        int code = 0;
        if (!integer(code) || !lit(".\n"))
            return false;
        if (code != ch) {
            expect(code_at, "the code of the key's character, " + std::to_string(ch));
            return false;
        }
        // Codes 8, 13 and 32 require a second line, which belongs to the same report.
        switch (code) {
        case 8:
            if (!lit("User is hitting the Back Space key.\n"))
                return false;
            break;
        case 13:
            if (!lit("User is hitting the Return key.\n"))
                return false;
            break;
        case 32:
            if (!lit("User is hitting the Space key.\n"))
                return false;
            break;
        // attempt does not restore last, so it is set only here, where nothing after it can fail.
        case 27: last = true; break;
        default: break;
        }
        r.kind = Kind::Key;
        put_int(r, code);
        return true;
    }

    bool glui_message(Report &r, bool &last)
    {
        const std::size_t message_start = pos_;
        int n = 0;
        // Shared by the alternatives below; each one reads its values anew before storing them, so
        // leftovers from a miss do no harm.
        double a = 0, b = 0;
        if (attempt(r, [&](Report &t) {
                if (!(lit("Color List box item changed: ") && lit("Item ") && integer(n) &&
                      lit(" selected.\n")))
                    return false;
                t.kind = Kind::Color;
                put_int(t, n);
                return true;
            }))
            return true;
        if (attempt(r, [&](Report &t) {
                if (!(lit("Radio Button ") && integer(n) && lit(" selected.\n")))
                    return false;
                t.kind = Kind::Radio;
                put_int(t, n);
                return true;
            }))
            return true;
        if (attempt(r, [&](Report &t) {
                if (!(lit("Translating X and Y coordinates: ") && lit("X: ") && real(a) &&
                      lit(", Y: ") && real(b) && lit(".\n")))
                    return false;
                t.kind = Kind::TranslateXY;
                put_real(t, a);
                put_real(t, b);
                return true;
            }))
            return true;
        if (attempt(r, [&](Report &t) {
                if (!(lit("Translating Z coordinate: ") && lit("Z: ") && real(a) && lit(".\n")))
                    return false;
                t.kind = Kind::TranslateZ;
                put_real(t, a);
                return true;
            }))
            return true;
        if (attempt(r, [&](Report &t) {
                if (!lit("Rotating archball!\n"))
                    return false;
                for (int row = 0; row < 4; ++row) {
                    for (int col = 0; col < 4; ++col) {
                        // A tab follows every number, the fourth in a row included, so each row
                        // ends in a tab and a newline.
                        if (!(real(a) && lit("\t")))
                            return false;
                        put_real(t, a);
                    }
                    if (!lit("\n"))
                        return false;
                }
                t.kind = Kind::Rotation;
                return true;
            }))
            return true;
        if (attempt(r, [&](Report &t) {
                if (!(lit("Scaling Object: ") && real(a) && lit(".\n")))
                    return false;
                t.kind = Kind::Scale;
                put_real(t, a);
                return true;
            }))
            return true;
        if (lit("Quit Button clicked... Exit!\n")) {
            r.kind = Kind::Quit;
            last = true;
            return true;
        }
        summarize(message_start, "a control message (colour, radio button, translation, "
                                 "rotation, scale or quit)");
        return bare(r, Kind::GluiBare);
    }

    std::string_view s_;
    const Options &options_;
    const Visitor &visit_;
    std::size_t pos_ = 0;
    // Where the deepest mismatch of the current report lies; expected_ holds what was wanted at
    // that byte and no other.
    std::size_t furthest_ = 0;
    std::vector<std::string> expected_;
};

}  // namespace

// The parser lives only for this call. The visitor is called during it, as reports match, so it
// may have received some before a failing Result comes back.
Result check_log(std::string_view log, const Options &options, const Visitor &visit)
{
    return Parser(log, options, visit).run();
}

}  // namespace vlog
