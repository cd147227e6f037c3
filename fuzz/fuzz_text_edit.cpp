// The spinner field's text rules fed arbitrary edit sequences: the editing
// model against a plain model of what its interface promises, the view
// that keeps the caret inside the box, and the rules that read and commit
// typed text.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "fuzz_common.h"
#include "text_edit.h"
#include "value_rules.h"

namespace {

// The promised behaviour, written out plainly.
struct Model {
    std::string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
    std::size_t max = 0;

    std::size_t lo() const { return std::min(caret, anchor); }
    std::size_t hi() const { return std::max(caret, anchor); }
    bool selected() const { return caret != anchor; }
    bool move(std::size_t to)
    {
        const bool changed = to != caret || selected();
        caret = anchor = to;
        return changed;
    }
    bool cut()
    {
        if (!selected())
            return false;
        text.erase(lo(), hi() - lo());
        caret = anchor = lo();
        return true;
    }
};

int width_of(std::string_view s)
{
    int w = 0;
    for (unsigned char c : s)
        w += 1 + c % 9;  // uneven widths, as a real font has
    return w;
}

void check_view(const std::string &text, std::size_t caret, std::size_t previous, int box)
{
    const GLUI_Internal::TextWidth width = width_of;
    const GLUI_Internal::VisibleRange v =
        GLUI_Internal::visible_range(text, caret, previous, box, width);
    FUZZ_CHECK(v.first <= v.last && v.last <= text.size(), "range %zu..%zu of %zu", v.first,
               v.last, text.size());
    const std::size_t c = std::min(caret, text.size());
    FUZZ_CHECK(v.first <= c && c <= v.last, "caret %zu outside %zu..%zu", c, v.first, v.last);
    if (box >= 0)
        FUZZ_CHECK(width_of(std::string_view(text).substr(v.first, v.last - v.first)) <= box,
                   "drawn text wider than the box %d", box);
    const std::size_t at = GLUI_Internal::caret_at_x(text, v.first, box / 2, width);
    FUZZ_CHECK(at >= std::min(v.first, text.size()) && at <= text.size(), "caret_at_x %zu", at);
}

// Only what the field takes: digits, signs, points, exponents and spaces.
bool plain_number_chars(const std::string &t)
{
    return std::all_of(t.begin(), t.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' ||
               c == 'E' || c == ' ';
    });
}

void check_commit(const std::string &text, float low, float high, bool clamp, float start)
{
    GLUI_Internal::Limits limits;
    limits.low = std::min(low, high);
    limits.high = std::max(low, high);
    limits.clamp = clamp;
    const std::size_t max_len = 24;
    const std::optional<float> parsed = GLUI_Internal::parse_number(text, max_len);
    if (parsed) {
        FUZZ_CHECK(std::isfinite(*parsed), "parse_number gave a non-finite value");
        FUZZ_CHECK(text.size() <= max_len, "parse_number took text past its maximum");
    }
    if (plain_number_chars(text) && text.size() <= max_len) {
        // The C library's reading of the same text, trimmed of spaces.
        const std::size_t b = text.find_first_not_of(' ');
        const std::size_t e = text.find_last_not_of(' ');
        const std::string core = b == std::string::npos ? "" : text.substr(b, e - b + 1);
        char *end = nullptr;
        const double d = core.empty() ? 0.0 : std::strtod(core.c_str(), &end);
        const bool whole = !core.empty() && end == core.c_str() + core.size() &&
                           core.find(' ') == std::string::npos;
        if (whole && std::fabs(d) < 0.999 * FLT_MAX) {
            FUZZ_CHECK(parsed.has_value(), "\"%s\" is a number but was refused", text.c_str());
            const double want = static_cast<float>(d);
            FUZZ_CHECK(std::fabs(*parsed - want) <= 1e-6 * std::fabs(want) + 1e-37,
                       "\"%s\" read as %g, not %g", text.c_str(), (double)*parsed, want);
        }
        if (!whole)
            FUZZ_CHECK(!parsed.has_value(), "\"%s\" is not a number but read as %g",
                       text.c_str(), (double)*parsed);
    }

    float value = start;
    const GLUI_Internal::Commit result = GLUI_Internal::commit_text(text, value, limits, max_len);
    switch (result) {
    case GLUI_Internal::Commit::Refused:
        FUZZ_CHECK(!parsed, "a number was refused");
        FUZZ_CHECK(std::memcmp(&value, &start, sizeof value) == 0, "a refusal changed the value");
        break;
    case GLUI_Internal::Commit::Unchanged:
        FUZZ_CHECK(value == start, "unchanged, yet %g became %g", (double)start, (double)value);
        break;
    case GLUI_Internal::Commit::Changed:
        FUZZ_CHECK(parsed.has_value(), "changed without a number");
        FUZZ_CHECK(std::isfinite(value), "stored a non-finite value");
        FUZZ_CHECK(value != start, "changed to the same value");
        if (clamp)
            FUZZ_CHECK(value >= limits.low && value <= limits.high, "%g outside %g..%g",
                       (double)value, (double)limits.low, (double)limits.high);
        break;
    }
    const std::string shown = GLUI_Internal::format_value(value);
    FUZZ_CHECK(!shown.empty() && shown.find('.') != std::string::npos,
               "format_value gave \"%s\"", shown.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    const std::size_t max = in.byte() % 32;
    const float low = static_cast<float>(static_cast<int>(in.byte()) - 128) / 8.0f;
    const float high = static_cast<float>(static_cast<int>(in.byte()) - 128) / 8.0f;
    const bool clamp = in.byte() & 1;
    const float start = static_cast<float>(in.byte()) / 16.0f;
    GLUI_Internal::TextEdit edit(max);
    Model model;
    model.max = max;
    std::size_t previous_first = 0;

    while (!in.empty()) {
        const int op = in.byte() % 12;
        bool got = false, want = false;
        switch (op) {
        case 0:
        case 1:
        case 2: {  // typing is the commonest
            const char c = static_cast<char>(in.byte());
            got = edit.insert(c);
            const bool printable = c >= 32 && c <= 126;
            if (printable && model.text.size() - (model.hi() - model.lo()) + 1 <= max) {
                model.cut();
                model.text.insert(model.caret, 1, c);
                model.caret = model.anchor = model.caret + 1;
                want = true;
            }
            break;
        }
        case 3:
            got = edit.backspace();
            want = model.cut();
            if (!want && model.caret > 0) {
                model.text.erase(model.caret - 1, 1);
                model.caret = model.anchor = model.caret - 1;
                want = true;
            }
            break;
        case 4:
            got = edit.del();
            want = model.cut();
            if (!want && model.caret < model.text.size()) {
                model.text.erase(model.caret, 1);
                want = true;
            }
            break;
        case 5:
            got = edit.left();
            want = model.move(model.selected() ? model.lo() : (model.caret ? model.caret - 1 : 0));
            break;
        case 6:
            got = edit.right();
            want = model.move(model.selected() ? model.hi()
                                               : std::min(model.caret + 1, model.text.size()));
            break;
        case 7:
            got = edit.home();
            want = model.move(0);
            break;
        case 8:
            got = edit.end();
            want = model.move(model.text.size());
            break;
        case 9: {
            const std::size_t pos = in.byte() % 40;
            edit.set_caret(pos);
            model.caret = model.anchor = std::min(pos, model.text.size());
            got = want = true;
            break;
        }
        case 10: {
            std::string t;
            for (int n = in.byte() % 40; n > 0; --n)
                t.push_back(static_cast<char>(in.byte()));
            const bool all = in.byte() & 1;
            edit.set_text(t, all);
            model.text = t.substr(0, std::min(t.size(), max));
            model.caret = model.text.size();
            model.anchor = all ? 0 : model.caret;
            got = want = true;
            break;
        }
        default:
            edit.select_all();
            model.anchor = 0;
            model.caret = model.text.size();
            got = want = true;
            break;
        }
        FUZZ_CHECK(got == want, "operation %d answered %d, expected %d", op, got, want);
        FUZZ_CHECK(edit.text() == model.text, "text \"%s\", expected \"%s\" after operation %d",
                   edit.text().c_str(), model.text.c_str(), op);
        FUZZ_CHECK(edit.caret() == model.caret && edit.anchor() == model.anchor,
                   "caret %zu anchor %zu, expected %zu %zu after operation %d", edit.caret(),
                   edit.anchor(), model.caret, model.anchor, op);
        FUZZ_CHECK(edit.text().size() <= max, "text longer than %zu", max);

        const int box = static_cast<int>(in.byte()) - 16;
        check_view(edit.text(), edit.caret(), previous_first, box);
        previous_first =
            GLUI_Internal::visible_range(edit.text(), edit.caret(), previous_first, box, width_of)
                .first;
    }

    // What was typed, committed with limits from the input.
    check_commit(edit.text(), low, high, clamp, start);
    return 0;
}
