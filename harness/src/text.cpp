/*
 * Writes text as quoted, C-like literals for messages, so that control characters and bytes
 * outside ASCII can be seen; split, a new pair of quotes opens after each line end.
 */
#include "vtest/text.h"

#include <cstdio>

namespace vtest {

std::string visible(std::string_view text, Lines lines)
{
    std::string out = "\"";
    // Unsigned, so that byte 0xe9 becomes \xe9 and is not sign-extended.
    for (unsigned char c : text) {
        switch (c) {
        case '\n': out += lines == Lines::split ? "\\n\"\n\"" : "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c >= 0x7f) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += "\"";
    // Split, a text that ends in a line end leaves an empty pair of quotes
    // behind.
    const std::string tail = "\n\"\"";
    // Only splitting puts a raw line end into out, so unsplit text is never cut here.
    if (out.size() > tail.size() && out.compare(out.size() - tail.size(), tail.size(), tail) == 0)
        out.erase(out.size() - tail.size());
    return out;
}

}  // namespace vtest
