// The X selections' conversions and a paste's parts, fed arbitrary bytes
// as another program may send them: whatever comes, the text handed on is
// valid UTF-8 and within the room, Latin-1 round-trips, and a cut keeps
// the start of the text on a character's boundary.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_common.h"
#include "selection_rules.h"

namespace {

using namespace GLUI_Internal;
using namespace GLUI_Internal::selection;

bool is_valid(std::string_view s)
{
    return utf8_sanitized(s) == s;
}

void check_paste(const Pasted &p, std::size_t room, std::string_view what)
{
    FUZZ_CHECK(p.text.size() <= room, "%.*s: %zu bytes in a room of %zu",
               static_cast<int>(what.size()), what.data(), p.text.size(), room);
    FUZZ_CHECK(is_valid(p.text), "%.*s: text is not valid UTF-8", static_cast<int>(what.size()),
               what.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    const std::size_t room = static_cast<std::size_t>(in.number(0, 300));
    const bool latin1 = in.byte() & 1;
    const std::size_t split = static_cast<std::size_t>(in.number(1, 64));
    std::string raw;
    while (!in.empty())
        raw.push_back(static_cast<char>(in.byte()));

    const std::string valid = utf8_sanitized(raw);
    FUZZ_CHECK(is_valid(valid), "utf8_sanitized is not idempotent");
    FUZZ_CHECK(valid.size() >= raw.size(), "utf8_sanitized shrank the text");
    const std::string from_latin1 = utf8_from_latin1(raw);
    FUZZ_CHECK(is_valid(from_latin1), "Latin-1 gave invalid UTF-8");
    FUZZ_CHECK(latin1_from_utf8(from_latin1) == raw, "Latin-1 does not round-trip");

    const std::string_view kept = utf8_prefix(valid, room);
    FUZZ_CHECK(kept.size() <= room && std::string_view(valid).substr(0, kept.size()) == kept,
               "prefix is not a start within the room");
    FUZZ_CHECK(is_valid(kept), "prefix cut through a character");

    const std::string type = latin1 ? "STRING" : "UTF8_STRING";
    const std::string &text = latin1 ? from_latin1 : valid;
    const Pasted whole = decode(type, raw, true, room);
    check_paste(whole, room, "decode");
    FUZZ_CHECK((whole.status == Paste::whole) == (text.size() <= room), "whole or cut wrongly");
    FUZZ_CHECK(whole.text == utf8_prefix(text, room), "decode kept another start");

    // The same bytes in parts of a large transfer.
    const Clock::time_point t{};
    Fetch f(room, t);
    f.incr_started(t);
    for (std::size_t at = 0; at < raw.size() && f.state() == Fetch::State::receiving; at += split)
        f.part(type, std::string_view(raw).substr(at, split), t);
    f.part(type, "", t);
    FUZZ_CHECK(f.state() == Fetch::State::done, "the transfer never ended");
    check_paste(f.result(), room, "parts");
    FUZZ_CHECK(f.result().text == whole.text, "parts decoded otherwise than the whole");
    return 0;
}
