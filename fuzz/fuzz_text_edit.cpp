// The fields' text rules fed arbitrary edit sequences: the editing model
// against a plain model of what its interface promises (typing, moves and
// selections with Shift, word moves and erasures, pastes of arbitrary and
// huge bytes, cut and copy), over UTF-8 text; the view that keeps the caret
// inside the box; the rules that read and commit typed text; and the field
// itself fed keys, clicks and drags with every modifier, with pastes of
// arbitrary bytes answered at once or late through a recording host. A
// first byte of 0xF1 plays the model over several lines (line breaks, tabs,
// Up and Down, a small room: the line index checked against a scan of the
// whole text), 0xF2 a text box in a panel window fed keys, the pointer,
// the wheel and pastes (its text, lines and live variable checked).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include <cctype>
#include <vector>

#include "fuzz_common.h"
#include "text_edit.h"
#include "text_field.h"
#include "text_lines.h"
#include "utf8.h"
#include "value_rules.h"

namespace {

// The promised behaviour, written out plainly: the text as a list of
// characters (each its UTF-8 bytes), the caret and the anchor as counts of
// characters.
struct Model {
    std::vector<std::string> chars;
    // Both positions run from 0 to chars.size(), and the two are equal when nothing is selected.
    // TextEdit counts in bytes instead, so bytes() and char_at_byte() convert between them.
    std::size_t caret = 0;
    std::size_t anchor = 0;
    std::size_t max = 0;

    static std::vector<std::string> split(const std::string &utf8)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < utf8.size();) {
            // utf8_next gives the offset where the next character starts, not a length; hence n -
            // i. An "a" followed by a two-byte letter becomes two elements, of one and two bytes.
            const std::size_t n = GLUI_Internal::utf8_next(utf8, i);
            out.push_back(utf8.substr(i, n - i));
            i = n;
        }
        return out;
    }
    std::string text() const
    {
        std::string t;
        for (const std::string &c : chars) t += c;
        return t;
    }
    std::size_t bytes(std::size_t n) const  // the byte offset of character n
    {
        // n may equal chars.size(), which gives the length of the whole text; more than that would
        // read past the list.
        std::size_t b = 0;
        for (std::size_t i = 0; i < n; ++i) b += chars[i].size();
        return b;
    }
    std::size_t char_at_byte(std::size_t b) const  // the last boundary at or before byte b
    {
        // With characters of one and two bytes, b = 2 takes the first (at = 1) and stops, as 1 + 2
        // > 2: the answer is 1, the boundary before the byte. Any b past the end gives
        // chars.size().
        std::size_t n = 0, at = 0;
        while (n < chars.size() && at + chars[n].size() <= b) at += chars[n++].size();
        return n;
    }
    std::size_t lo() const { return std::min(caret, anchor); }
    std::size_t hi() const { return std::max(caret, anchor); }
    bool selected() const { return caret != anchor; }
    std::size_t selected_bytes() const { return bytes(hi()) - bytes(lo()); }
    bool move(std::size_t to, bool extend)
    {
        // Worked out before the caret moves. A plain move to where the caret already stands still
        // counts as a change if it drops a selection.
        const bool changed = to != caret || (!extend && selected());
        caret = to;
        if (!extend)
            anchor = to;
        return changed;
    }
    bool cut()
    {
        if (!selected())
            return false;
        chars.erase(chars.begin() + static_cast<long>(lo()), chars.begin() + static_cast<long>(hi()));
        // lo() still gives the start of the erased part, because caret and anchor have not been
        // touched yet.
        caret = anchor = lo();
        return true;
    }
    // Word characters: ASCII letters, digits and '_', and from U+00C0 on
    // all but the multiplication and division signs.
    bool word(std::size_t n) const
    {
        const std::string &c = chars[n];
        // isalnum needs a value in the range of unsigned char; a plain char may be negative for
        // bytes from 0x80 on.
        const unsigned char b = static_cast<unsigned char>(c[0]);
        if (c.size() == 1)
            return std::isalnum(b) || b == '_';
        // The replacement character counts as part of a word; the multiplication and division
        // signs, which share their first byte with letters, do not.
        if (c == "\xEF\xBF\xBD" || c == "\xC3\x97" || c == "\xC3\xB7")
            return c == "\xEF\xBF\xBD";
        // 0xC2 is the first byte of exactly U+0080 to U+00BF, so one byte settles it.
        return !(b == 0xC2);  // U+0080..U+00BF are not letters
    }
    // Goes back over what is not a word, then over the word before it. In "ab, cd" from 4 it
    // passes the space and the comma to 2, then the letters to 0. At the start it stays at 0.
    std::size_t word_start(std::size_t n) const
    {
        while (n > 0 && !word(n - 1)) --n;
        while (n > 0 && word(n - 1)) --n;
        return n;
    }
    // The mirror of word_start: in "ab, cd" from 2 it passes the comma and the space to 4, then
    // the word to 6.
    std::size_t word_end(std::size_t n) const
    {
        while (n < chars.size() && !word(n)) ++n;
        while (n < chars.size() && word(n)) ++n;
        return n;
    }
    // Takes its range from the caller and ignores any selection, so callers try cut() first. An
    // empty range changes nothing, and false is then the expected answer of the edit as well.
    bool erase(std::size_t from, std::size_t to)  // characters [from, to)
    {
        if (from == to)
            return false;
        chars.erase(chars.begin() + static_cast<long>(from), chars.begin() + static_cast<long>(to));
        caret = anchor = from;
        return true;
    }
};

int width_of(std::string_view s)
{
    int w = 0;
    // Each byte is 1 to 9 wide ('a' is 97, 97 % 9 is 7, so 8). No byte has width zero, so a longer
    // text is always wider, and the width of a text is the sum of its parts.
    for (unsigned char c : s)
        w += 1 + c % 9;  // uneven widths, as a real font has
    return w;
}

void check_view(const std::string &text, std::size_t caret, std::size_t previous, int box)
{
    const GLUI_Internal::TextWidth width = width_of;
    // previous is the first byte shown last time, from which the view scrolls; it may be stale, as
    // the text may have shrunk since.
    const GLUI_Internal::VisibleRange v =
        GLUI_Internal::visible_range(text, caret, previous, box, width);
    FUZZ_CHECK(v.first <= v.last && v.last <= text.size(), "range %zu..%zu of %zu", v.first,
               v.last, text.size());
    const std::size_t c = std::min(caret, text.size());
    FUZZ_CHECK(v.first <= c && c <= v.last, "caret %zu outside %zu..%zu", c, v.first, v.last);
    // Even an empty text is 0 wide and could not fit a negative box, so for those only the order
    // of the offsets and the caret's place are checked.
    if (box >= 0)
        FUZZ_CHECK(width_of(std::string_view(text).substr(v.first, v.last - v.first)) <= box,
                   "drawn text wider than the box %d", box);
    // A point half way into the box, measured from the first byte shown, has to fall between that
    // byte and the end of the text.
    const std::size_t at = GLUI_Internal::caret_at_x(text, v.first, box / 2, width);
    FUZZ_CHECK(at >= std::min(v.first, text.size()) && at <= text.size(), "caret_at_x %zu", at);
}

// Only what the field takes: digits, signs, points, exponents and spaces.
bool plain_number_chars(const std::string &t)
{
    // An empty text passes as well; check_commit then expects it to be refused as a number.
    return std::all_of(t.begin(), t.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' ||
               c == 'E' || c == ' ';
    });
}

void check_commit(const std::string &text, float low, float high, bool clamp, float start)
{
    GLUI_Internal::Limits limits;
    // The caller draws low and high independently, so they are put in order here.
    limits.low = std::min(low, high);
    limits.high = std::max(low, high);
    limits.clamp = clamp;
    // Less than the 31 bytes the edited text can reach, so texts over the maximum come up too and
    // must be refused.
    const std::size_t max_len = 24;
    const std::optional<float> parsed = GLUI_Internal::parse_number(text, max_len);
    if (parsed) {
        FUZZ_CHECK(std::isfinite(*parsed), "parse_number gave a non-finite value");
        FUZZ_CHECK(text.size() <= max_len, "parse_number took text past its maximum");
    }
    // strtod also reads "inf", "nan" and hexadecimal. Keeping to these characters leaves texts on
    // which it and the field's rules should agree.
    if (plain_number_chars(text) && text.size() <= max_len) {
        // The C library's reading of the same text, trimmed of spaces.
        const std::size_t b = text.find_first_not_of(' ');
        const std::size_t e = text.find_last_not_of(' ');
        // For "  12 " b is 2 and e is 3, which gives two characters. A text of spaces alone has no
        // such positions and becomes empty.
        const std::string core = b == std::string::npos ? "" : text.substr(b, e - b + 1);
        char *end = nullptr;
        // strtod is not called for an empty core, and end then stays null; the next test looks at
        // core.empty() before it uses end.
        const double d = core.empty() ? 0.0 : std::strtod(core.c_str(), &end);
        // A number only if strtod used every character: "1e" stops after the 1, and "1 2" at the
        // space, so both have to be refused.
        const bool whole = !core.empty() && end == core.c_str() + core.size() &&
                           core.find(' ') == std::string::npos;
        // Close to the largest float and beyond it either answer is accepted, since rounding
        // decides there whether the value still fits.
        if (whole && std::fabs(d) < 0.999 * FLT_MAX) {
            FUZZ_CHECK(parsed.has_value(), "\"%s\" is a number but was refused", text.c_str());
            // Rounded to float first, as the parser's result is one; a plain double would differ
            // from it by the rounding alone.
            const double want = static_cast<float>(d);
            // The small constant is for zero and values near it, where the relative part of the
            // tolerance shrinks to nothing.
            FUZZ_CHECK(std::fabs(*parsed - want) <= 1e-6 * std::fabs(want) + 1e-37,
                       "\"%s\" read as %g, not %g", text.c_str(), (double)*parsed, want);
        }
        if (!whole)
            FUZZ_CHECK(!parsed.has_value(), "\"%s\" is not a number but read as %g",
                       text.c_str(), (double)*parsed);
    }

    // A copy, so that start remains to compare with after commit_text has written to it.
    float value = start;
    const GLUI_Internal::Commit result = GLUI_Internal::commit_text(text, value, limits, max_len);
    switch (result) {
    case GLUI_Internal::Commit::Refused:
        FUZZ_CHECK(!parsed, "a number was refused");
        // Compares the bytes: == would take 0.0 and -0.0 for the same value, and a refusal must
        // not write at all.
        FUZZ_CHECK(std::memcmp(&value, &start, sizeof value) == 0, "a refusal changed the value");
        break;
    case GLUI_Internal::Commit::Unchanged:
        FUZZ_CHECK(value == start, "unchanged, yet %g became %g", (double)start, (double)value);
        break;
    case GLUI_Internal::Commit::Changed:
        FUZZ_CHECK(parsed.has_value(), "changed without a number");
        FUZZ_CHECK(std::isfinite(value), "stored a non-finite value");
        FUZZ_CHECK(value != start, "changed to the same value");
        // Asked only of a changed value: start is drawn without regard to the limits.
        if (clamp)
            FUZZ_CHECK(value >= limits.low && value <= limits.high, "%g outside %g..%g",
                       (double)value, (double)limits.low, (double)limits.high);
        break;
    }
    // Whatever the outcome, the value that is left has to format as a text with a decimal point.
    const std::string shown = GLUI_Internal::format_value(value);
    FUZZ_CHECK(!shown.empty() && shown.find('.') != std::string::npos,
               "format_value gave \"%s\"", shown.c_str());
}

// Arbitrary bytes as a character the field might be given: ASCII, a
// Latin-1 letter, any code point, or a malformed byte.
std::string some_character(fuzz::Bytes &in)
{
    // Kind 0 is any single byte, kind 1 runs from U+00A0 to U+00FF. Kind 2 puts fifteen bits above
    // five more, up to 0x7FFF << 5 | 31 = 0xFFFFF. Kind 3 is a lone byte from 0x80 up, which is
    // malformed by itself.
    const int kind = in.byte() % 4;
    std::string c;
    if (kind == 0)
        c.push_back(static_cast<char>(in.byte()));
    else if (kind == 1)
        GLUI_Internal::utf8_append(c, 0xA0 + in.byte() % 0x60);
    else if (kind == 2)
        GLUI_Internal::utf8_append(c, static_cast<char32_t>(in.number(0, 0x7FFF)) << 5 |
                                          (in.byte() & 31));
    else
        c.push_back(static_cast<char>(0x80 | in.byte()));
    return c;
}

// Arbitrary bytes to paste; now and then a huge run of them (far past
// any room here).
std::string some_paste(fuzz::Bytes &in)
{
    std::string t;
    const int n = in.byte() % 24;
    for (int i = 0; i < n; ++i) t.push_back(static_cast<char>(in.byte()));
    // The test for an empty text comes first: it keeps the division below from being by zero.
    if (!t.empty() && in.byte() == 0xFF) {
        // One copy more than the division gives, so the result always passes 64 KiB: for 23 bytes,
        // 2849 + 1 copies make 65550.
        const std::size_t copies = (std::size_t{1} << 16) / t.size() + 1;  // 64 KiB
        std::string huge;
        huge.reserve(copies * t.size());
        for (std::size_t i = 0; i < copies; ++i) huge += t;
        t.swap(huge);
    }
    return t;
}

// The rules that hold after any operation, whichever mode runs. op serves the messages alone; the
// callers add 100, 200 or 300 to it, so a failure tells which mode it came from.
void check_edit(const GLUI_Internal::TextEdit &edit, std::size_t max, int op)
{
    const std::string &t = edit.text();
    FUZZ_CHECK(t.size() <= max, "text of %zu bytes in a room of %zu after %d", t.size(), max, op);
    FUZZ_CHECK(GLUI_Internal::utf8_valid(t), "text not UTF-8 after operation %d", op);
    for (std::size_t p : {edit.caret(), edit.anchor()}) {
        FUZZ_CHECK(p <= t.size(), "position %zu past the text (%zu) after %d", p, t.size(), op);
        // From a boundary, a step forward and one back return to the same place; from inside a
        // character they do not. The end of the text has no next character and is taken as it is.
        FUZZ_CHECK(p == t.size() || GLUI_Internal::utf8_prev(t, GLUI_Internal::utf8_next(t, p)) == p,
                   "position %zu inside a character after %d", p, op);
    }
}

// The field with its host: keys with any modifiers, presses, drags and
// releases at any place and time, pastes answered now or later.
void run_field(fuzz::Bytes &in)
{
    glui_testing::FakeHost host;
    glui_testing::FixedMetrics metrics;
    const std::size_t room = 1 + in.byte() % 40;
    using Kind = GLUI_Internal::TextField::Kind;
    GLUI_Internal::TextField field(room, in.byte() & 1 ? Kind::number : Kind::text);
    field.attach(&host, [] {});
    // Cleaned before it is handed over, since the field is expected to hold a single line from the
    // start.
    field.begin(GLUI_Internal::one_line(some_paste(in)), in.byte() & 1);
    const int text_x = 3, box = 40;
    while (!in.empty()) {
        const int op = in.byte() % 8;
        // Read for every operation, even those without modifiers, so an operation begins with the
        // same two bytes. The low three bits are one modifier each.
        const std::uint8_t m = in.byte();
        const GLUI_Internal::Modifiers mods{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0};
        bool look = false;
        switch (op) {
        case 0:
        case 1: field.key(GLUI_Internal::Event::key_press(in.byte(), mods), &look); break;
        case 2: field.key(GLUI_Internal::Event::special(100 + in.byte() % 9, mods), &look); break;
        case 3: {
            // Time moves only here, by less than one, so presses may follow at the same instant or
            // some way apart.
            host.clock += in.byte() / 256.0;
            const int button = in.byte() % 3;
            // Positions lie on both sides of the text, which starts at 3 in a box of 40.
            field.press(GLUI_Internal::Event::press(in.number(-20, 80), 5, button, mods), text_x,
                        metrics);
            break;
        }
        // Nothing ties a drag or a release to an earlier press: the field has to take them in any
        // order.
        case 4: field.drag(in.number(-40, 100), text_x, box, metrics); break;
        case 5: field.release(); break;
        case 6: {  // another program takes a selection, or answers a paste
            const auto which = in.byte() & 1 ? GLUI_Internal::Selection::primary
                                             : GLUI_Internal::Selection::clipboard;
            host.other_owner(which, some_paste(in));
            // An answer needs a request that is still waiting. One may have waited through any
            // number of other operations, so the text may have changed since it was asked for.
            if (!host.pastes.empty())
                host.answer_paste(static_cast<GLUI_Internal::selection::Paste>(in.byte() % 4));
            break;
        }
        default:
            if (in.byte() & 1) {
                field.restart(GLUI_Internal::one_line(some_paste(in)));
            } else {
                // Ends the editing and starts again with the field's own text, as when the focus
                // leaves and comes back.
                field.end();
                field.begin(field.text(), in.byte() & 1);
            }
            break;
        }
        // Follows after each operation, whatever it was, so the view is brought up to date for any
        // text the checks below accept.
        field.follow_caret(metrics, box);
        check_edit(field.edit(), room, 100 + op);
        // one_line changes a text that holds anything a single line may not, so a text it leaves
        // alone is one line already.
        FUZZ_CHECK(GLUI_Internal::one_line(field.text()) == field.text(),
                   "a line break or control character in the field");
        // Once for each selection the host keeps. One that is not owned has no offered text to
        // check.
        for (int i = 0; i < 2; ++i)
            FUZZ_CHECK(!host.owned[i] || GLUI_Internal::utf8_valid(host.selections[i]),
                       "offered text is not UTF-8");
    }
}

// The lines a multi-line edit keeps, against a scan from scratch.
void check_lines(const GLUI_Internal::TextEdit &edit, int op)
{
    // Built from the whole text in one go, while the edit's own index has been kept up through all
    // the edits so far. The counts are compared first, because the loop asks both for the same
    // line numbers.
    GLUI_Internal::LineIndex fresh;
    fresh.rebuild(edit.text());
    const GLUI_Internal::LineIndex &kept = edit.lines();
    FUZZ_CHECK(kept.count() == fresh.count(), "%zu lines kept, %zu in the text after %d",
               kept.count(), fresh.count(), op);
    for (std::size_t i = 0; i < fresh.count(); ++i)
        FUZZ_CHECK(kept.start(i) == fresh.start(i), "line %zu starts at %zu, not %zu after %d", i,
                   kept.start(i), fresh.start(i), op);
}

// The editing model over several lines in a small room: line breaks, tabs,
// Up and Down by any count, the line's ends, pastes of lines, and every
// one-line operation, with the selection extended or not.
void run_lines(fuzz::Bytes &in)
{
    // From 0 to 47 bytes; with no room at all every insertion has to be refused.
    const std::size_t room = in.byte() % 48;
    GLUI_Internal::TextEdit edit(room);
    edit.set_text(GLUI_Internal::multi_line(some_paste(in)));
    // At least 1, so a tab stop never has width zero.
    const int tab = 1 + in.byte() % 60;
    auto width = [](std::string_view t) {
        int n = 0;
        // Counts characters, not bytes: a letter of two bytes is 7 wide, just like an ASCII one.
        for (std::size_t i = 0; i < t.size(); i = GLUI_Internal::utf8_next(t, i)) n += 7;
        return n;
    };
    // The two directions of one mapping, from an offset in a line to its x and back, which have to
    // use the same tab and width. The functions hold references to these locals, so the geometry
    // must not outlive them.
    const GLUI_Internal::TextEdit::LineGeometry geometry{
        [&](std::string_view line, std::size_t offset) {
            return GLUI_Internal::line_x(line, offset, tab, width);
        },
        [&](std::string_view line, int x) {
            return GLUI_Internal::line_offset_at(line, x, tab, width);
        }};
    while (!in.empty()) {
        const int op = in.byte() % 16;
        const bool extend = in.byte() & 1;
        bool cut = false;
        switch (op) {
        case 0: edit.insert_break(); break;
        case 1: edit.insert_tab(); break;
        // From four lines up to four down, zero included; counts past the first or last line come
        // up easily in so small a room.
        case 2: edit.vertical((long)(in.byte() % 9) - 4, extend, geometry); break;
        case 3: edit.line_home(extend); break;
        case 4: edit.line_end(extend); break;
        case 5: edit.paste(GLUI_Internal::multi_line(some_paste(in)), &cut); break;
        case 6: edit.insert(some_character(in)); break;
        case 7: edit.backspace(); break;
        case 8: edit.del(); break;
        case 9: edit.backspace_word(); break;
        case 10: edit.del_word(); break;
        // Offsets up to 255, far past the room and perhaps inside a character; check_edit then
        // looks at where both ends came to rest.
        case 11: edit.select(in.byte(), in.byte()); break;
        case 12: edit.left(extend); break;
        case 13: edit.right(extend); break;
        case 14: edit.word_right(extend); break;
        default: edit.erase_selection(); break;
        }
        // There is no plain model here and the operations' answers are not compared: what is
        // checked is the room, the encoding, the positions, the line index and the characters
        // allowed.
        check_edit(edit, room, 200 + op);
        check_lines(edit, 200 + op);
        FUZZ_CHECK(GLUI_Internal::multi_line(edit.text()) == edit.text(),
                   "a character a text box does not take after %d", op);
    }
}

// A text box in a panel window: keys with any modifiers, presses, drags,
// the wheel and pastes answered now or later; its text, lines and live
// variable checked after each.
void run_box(fuzz::Bytes &in)
{
    glui_testing::FakeHost host;
    glui_testing::FixedMetrics metrics;
    GLUI ui(host, metrics, 1);
    GLUI_String var = GLUI_Internal::multi_line(some_paste(in));
    auto *box = new GLUI_TextBox(&ui, var, in.byte() & 1);
    // Set before the content is measured, so that the window is made to fit this height.
    box->set_h(40 + in.byte() % 100);
    const GLUI_Internal::Size s = ui.content_size();
    ui.set_size(s.w, s.h);
    ui.ensure_layout();
    ui.set_focus(box);
    // Read after the layout, which places the box, and then used as the origin for all pointer
    // positions below.
    const GLUI_Internal::Rect r = box->get_rect();
    while (!in.empty()) {
        const int op = in.byte() % 8;
        const std::uint8_t m = in.byte();
        const GLUI_Internal::Modifiers mods{(m & 1) != 0, (m & 2) != 0, (m & 4) != 0};
        switch (op) {
        case 0:
        case 1: ui.dispatch(GLUI_Internal::Event::key_press(in.byte(), mods)); break;
        case 2: ui.dispatch(GLUI_Internal::Event::special(100 + in.byte() % 9, mods)); break;
        case 3: {
            host.clock += in.byte() / 256.0;
            // Up to 20 outside the box on each side, with more button numbers than run_field uses,
            // so that the wheel is among them.
            ui.dispatch(GLUI_Internal::Event::press(r.x + in.number(-20, r.w + 20),
                                                    r.y + in.number(-20, r.h + 20),
                                                    in.byte() % 6, mods));
            break;
        }
        case 4:
            // Reaches further out than the presses do, as a drag may leave the box.
            ui.dispatch(GLUI_Internal::Event::motion(r.x + in.number(-60, r.w + 60),
                                                     r.y + in.number(-60, r.h + 60)));
            break;
        case 5:
            ui.dispatch(GLUI_Internal::Event::release(r.x + 5, r.y + 5, in.byte() % 3));
            break;
        case 6: {
            const auto which = in.byte() & 1 ? GLUI_Internal::Selection::primary
                                             : GLUI_Internal::Selection::clipboard;
            host.other_owner(which, some_paste(in));
            if (!host.pastes.empty())
                host.answer_paste(static_cast<GLUI_Internal::selection::Paste>(in.byte() % 4));
            break;
        }
        default:
            // Raw bytes, not cleaned first: the C string ends at the first NUL, and the checks
            // below hold the box itself to valid UTF-8 and to its own characters.
            if (in.byte() & 1)
                box->set_text(some_paste(in).c_str());
            else
                ui.set_focus(in.byte() & 1 ? box : nullptr);
            break;
        }
        const GLUI_Internal::TextEdit &edit = box->field().edit();
        check_edit(edit, GLUI_TextBox::max_text, 300 + op);
        check_lines(edit, 300 + op);
        FUZZ_CHECK(GLUI_Internal::multi_line(edit.text()) == edit.text(),
                   "a character a text box does not take after %d", op);
        // Checked after every event, so the variable has to follow each edit at once and not just
        // when the focus leaves.
        FUZZ_CHECK(var == edit.text(), "the live variable is not the text after %d", op);
        // The first line shown is always one that exists, so even an empty text has to count as at
        // least one line.
        FUZZ_CHECK(box->get_start() >= 0 && box->get_start() < box->get_num_lines(),
                   "first line %d of %d shown", box->get_start(), box->get_num_lines());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    // Used up in every mode, so the rest of the input starts at the second byte. Any value but the
    // three below runs the edit against the plain model.
    const std::uint8_t which = in.byte();
    if (which == 0xF0) {
        run_field(in);
        return 0;
    }
    if (which == 0xF1) {
        run_lines(in);
        return 0;
    }
    if (which == 0xF2) {
        run_box(in);
        return 0;
    }
    // From 0 to 31 bytes. The positions drawn below go up to 39, so some lie past the end of any
    // text.
    const std::size_t max = in.byte() % 32;
    // In steps of an eighth from -16 to 15.875, as (255 - 128) / 8 is 15.875. low may come out
    // above high; check_commit puts them in order.
    const float low = static_cast<float>(static_cast<int>(in.byte()) - 128) / 8.0f;
    const float high = static_cast<float>(static_cast<int>(in.byte()) - 128) / 8.0f;
    const bool clamp = in.byte() & 1;
    const float start = static_cast<float>(in.byte()) / 16.0f;
    GLUI_Internal::TextEdit edit(max);
    Model model;
    model.max = max;
    std::size_t previous_first = 0;

    while (!in.empty()) {
        const int op = in.byte() % 20;
        // The byte for Shift is read only for the four moves, 5 to 8; the word moves read their
        // own.
        const bool extend = op >= 5 && op <= 8 && (in.byte() & 1);
        // got is what the edit answers, want what the model expects; both say whether something
        // changed.
        bool got = false, want = false;
        switch (op) {
        case 0:
        case 1:
        case 2: {  // typing is the commonest
            const std::string c = some_character(in);
            // A single byte goes in through the overload for a char, anything longer through the
            // one for a string, so both are run.
            got = c.size() == 1 ? edit.insert(c[0]) : edit.insert(std::string_view(c));
            std::size_t len = 0;
            const char32_t cp = GLUI_Internal::utf8_decode(c, 0, &len);
            // One well-formed character (U+FFFD itself too, not a malformed byte).
            const bool one = len == c.size() &&
                             (cp != GLUI_Internal::kReplacementCharacter || c == "\xEF\xBF\xBD");
            // Leaves out the control characters below 32 and from U+007F to U+009F. U+00A0, two
            // bytes long, is the first one taken after them.
            const bool printable = one && cp >= 32 && !(cp >= 0x7F && cp < 0xA0) &&
                                   (c.size() > 1 || cp <= 126);
            // The selection's bytes count as room, since typing replaces it: 5 bytes in a room of
            // 5, with 2 selected, still take a two-byte letter (5 - 2 + 2).
            if (printable &&
                model.bytes(model.chars.size()) - model.selected_bytes() + c.size() <= max) {
                // Cut only once the character is known to fit, so a refused one leaves the
                // selection as it was. The cut also puts the caret where the character goes.
                model.cut();
                model.chars.insert(model.chars.begin() + static_cast<long>(model.caret), c);
                model.caret = model.anchor = model.caret + 1;
                want = true;
            }
            break;
        }
        case 3:
            got = edit.backspace();
            // With a selection, that alone is erased and the character before it stays; the ||
            // stops after a successful cut.
            want = model.cut() || (model.caret > 0 && model.erase(model.caret - 1, model.caret));
            break;
        case 4:
            got = edit.del();
            want = model.cut();
            // The caret keeps its place, as the characters after it move up. At the end of the
            // text nothing changes.
            if (!want && model.caret < model.chars.size()) {
                model.chars.erase(model.chars.begin() + static_cast<long>(model.caret));
                want = true;
            }
            break;
        case 5:
            got = edit.left(extend);
            // Without Shift a selection collapses to its start and the caret goes no further: with
            // 2 to 5 selected, Left gives 2. With Shift the caret moves by one and the anchor
            // stays.
            want = model.move(!extend && model.selected() ? model.lo()
                                                          : (model.caret ? model.caret - 1 : 0),
                              extend);
            break;
        case 6:
            got = edit.right(extend);
            want = model.move(!extend && model.selected()
                                  ? model.hi()
                                  : std::min(model.caret + 1, model.chars.size()),
                              extend);
            break;
        case 7:
            got = edit.home(extend);
            want = model.move(0, extend);
            break;
        case 8:
            got = edit.end(extend);
            want = model.move(model.chars.size(), extend);
            break;
        case 9: {
            const std::size_t pos = in.byte() % 40;
            edit.set_caret(pos);
            // The byte may be past the text or inside a character; char_at_byte takes it back to a
            // boundary, which is what set_caret has to do.
            model.move(model.char_at_byte(pos), false);
            got = want = true;
            break;
        }
        case 10: {
            std::string t;
            for (int n = in.byte() % 40; n > 0; --n)
                t.push_back(static_cast<char>(in.byte()));
            t = GLUI_Internal::utf8_sanitized(t);  // as the owners give it
            const bool all = in.byte() & 1;
            edit.set_text(t, all);
            // The model drops whole characters from the end until the text fits. In a room of 4,
            // characters of 1, 2 and 2 bytes become the first two, 3 bytes in all.
            model.chars = Model::split(t);
            while (model.bytes(model.chars.size()) > max) model.chars.pop_back();
            model.caret = model.chars.size();
            model.anchor = all ? 0 : model.caret;
            got = want = true;
            break;
        }
        case 11:
            edit.select_all();
            model.anchor = 0;
            model.caret = model.chars.size();
            got = want = true;
            break;
        case 12: {  // words, with Shift or not
            const bool shift = in.byte() & 1;
            if (in.byte() & 1) {
                got = edit.word_left(shift);
                // Starts from the caret even when something is selected, unlike Left and Right,
                // which go to the selection's edge.
                want = model.move(model.word_start(model.caret), shift);
            } else {
                got = edit.word_right(shift);
                want = model.move(model.word_end(model.caret), shift);
            }
            break;
        }
        case 13:
            got = edit.backspace_word();
            // At the start of the text word_start gives the caret itself, so the range is empty
            // and false is expected.
            want = model.cut() || model.erase(model.word_start(model.caret), model.caret);
            break;
        case 14: {
            got = edit.del_word();
            want = model.cut();
            if (!want) {
                const std::size_t caret = model.caret;
                want = model.erase(caret, model.word_end(caret));
                model.caret = model.anchor = caret;
            }
            break;
        }
        case 15:
        case 16: {  // a paste of arbitrary bytes, made one line as the field makes it
            const std::string line = GLUI_Internal::one_line(some_paste(in));
            bool cut = false;
            got = edit.paste(line, &cut);
            const std::vector<std::string> pasted = Model::split(line);
            // What is free once the selection is gone, as the paste replaces it. The text never
            // exceeds max, so this cannot wrap below zero.
            std::size_t free = max - (model.bytes(model.chars.size()) - model.selected_bytes());
            // Counts the whole characters that fit and stops at the first that does not, even if a
            // shorter one follows. With 3 bytes free, characters of 1, 2 and 2 bytes give n = 2,
            // and the paste counts as cut.
            std::size_t n = 0;
            while (n < pasted.size() && pasted[n].size() <= free) free -= pasted[n++].size();
            FUZZ_CHECK(cut == (n < pasted.size()), "paste cut %d, expected %d", cut,
                       n < pasted.size());
            // When nothing fits, or nothing was pasted, the selection stays and no change is
            // expected.
            if (n > 0) {
                model.cut();
                model.chars.insert(model.chars.begin() + static_cast<long>(model.caret),
                                   pasted.begin(), pasted.begin() + static_cast<long>(n));
                model.caret = model.anchor = model.caret + n;
                want = true;
            }
            break;
        }
        case 17: {  // cut (copy is the same without the erasure)
            // Read before the erasure, after which nothing is selected.
            const std::string selected = edit.selected_text();
            FUZZ_CHECK(selected == model.text().substr(model.bytes(model.lo()),
                                                       model.selected_bytes()),
                       "selected text differs");
            got = edit.erase_selection();
            want = model.cut();
            break;
        }
        case 18: {
            const std::size_t a = in.byte() % 40, c = in.byte() % 40;
            // The first offset is the anchor and the second the caret, so a selection may run
            // backwards.
            edit.select(a, c);
            model.anchor = model.char_at_byte(a);
            model.caret = model.char_at_byte(c);
            got = want = true;
            break;
        }
        default: {
            const std::size_t pos = in.byte() % 40;
            edit.extend_to(pos);
            // Moves the caret alone; the anchor stays, and so the selection grows, shrinks or
            // turns round.
            model.move(model.char_at_byte(pos), true);
            got = want = true;
            break;
        }
        }
        // The three operations left out set a position and give no answer to compare. 10 and 11
        // give none either and set both values to true.
        if (op != 9 && op != 18 && op < 19)
            FUZZ_CHECK(got == want, "operation %d answered %d, expected %d", op, got, want);
        const std::string mtext = model.text();
        FUZZ_CHECK(edit.text() == mtext, "text \"%s\", expected \"%s\" after operation %d",
                   edit.text().c_str(), mtext.c_str(), op);
        // The model counts characters and the edit bytes, so the positions are converted before
        // they are compared.
        FUZZ_CHECK(edit.caret() == model.bytes(model.caret) &&
                       edit.anchor() == model.bytes(model.anchor),
                   "caret %zu anchor %zu, expected %zu %zu after operation %d", edit.caret(),
                   edit.anchor(), model.bytes(model.caret), model.bytes(model.anchor), op);
        check_edit(edit, max, op);

        // From -16 to 239, so boxes with no width or a negative one are tried as well.
        const int box = static_cast<int>(in.byte()) - 16;
        check_view(edit.text(), edit.caret(), previous_first, box);
        // Stored only after check_view has used the old value. The next round scrolls from here,
        // as a field does from one drawing to the next.
        previous_first =
            GLUI_Internal::visible_range(edit.text(), edit.caret(), previous_first, box, width_of)
                .first;
    }

    // What was typed, committed with limits from the input.
    check_commit(edit.text(), low, high, clamp, start);
    return 0;
}
