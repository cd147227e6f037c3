// A file browser's handling of names, fed arbitrary bytes as a file system
// may hold them: the shown text is valid UTF-8 with no control character,
// line break or bidirectional mark, at most kShownPerRawByte bytes for each
// raw byte, and shows itself unchanged; the listing's order is a strict
// total order, and a listing has the way up, then folders, then files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "directory.h"
#include "fuzz_common.h"
#include "utf8.h"

namespace {

using namespace GLUI_Internal;

bool escaped(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

void check_shown(std::string_view raw)
{
    const std::string shown = shown_name(raw);
    FUZZ_CHECK(utf8_valid(shown), "shown name is not UTF-8");
    FUZZ_CHECK(shown.size() <= kShownPerRawByte * raw.size(), "%zu bytes shown for %zu", shown.size(),
               raw.size());
    for (std::size_t i = 0; i < shown.size();) {
        std::size_t n;
        const char32_t cp = utf8_decode(shown, i, &n);
        FUZZ_CHECK(!escaped(cp), "U+%04X shown at byte %zu", static_cast<unsigned>(cp), i);
        i += n;
    }
    FUZZ_CHECK(shown_name(shown) == shown, "a shown name does not show as itself");
    if (utf8_valid(raw)) {
        bool plain = true;
        for (std::size_t i = 0; i < raw.size() && plain;) {
            std::size_t n;
            plain = !escaped(utf8_decode(raw, i, &n));
            i += n;
        }
        FUZZ_CHECK(!plain || shown == raw, "a plain UTF-8 name was changed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view all(reinterpret_cast<const char *>(data), size);
    check_shown(all);

    // Names split at NUL, each with a folder flag from its first byte.
    std::vector<RawEntry> raw;
    for (std::size_t start = 0; start <= all.size() && raw.size() < 24;) {
        std::size_t end = all.find('\0', start);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view name = all.substr(start, end - start);
        check_shown(name);
        raw.push_back({std::string(name), !name.empty() && (name[0] & 1)});
        start = end + 1;
    }
    for (const RawEntry &a : raw)
        for (const RawEntry &b : raw) {
            const int both = name_less(a.name, b.name) + name_less(b.name, a.name);
            FUZZ_CHECK(both == (a.name == b.name ? 0 : 1), "order is not strict and total");
            if (name_less(a.name, b.name))
                for (const RawEntry &c : raw)
                    FUZZ_CHECK(!name_less(b.name, c.name) || name_less(a.name, c.name),
                               "order is not transitive");
        }

    const bool at_root = size > 0 && (data[0] & 2);
    const std::vector<DirEntry> rows = make_listing(raw, at_root);
    FUZZ_CHECK(rows.size() == raw.size() + (at_root ? 0 : 1), "listing has %zu rows", rows.size());
    std::size_t i = 0;
    if (!at_root) {
        FUZZ_CHECK(rows[0].kind == DirEntry::Kind::up && rows[0].name == "..", "no way up first");
        ++i;
    }
    for (; i < rows.size(); ++i) {
        FUZZ_CHECK(rows[i].kind != DirEntry::Kind::up, "a second way up");
        FUZZ_CHECK(rows[i].shown == shown_name(rows[i].name), "row shows another name");
        if (i + 1 < rows.size() && rows[i + 1].kind == rows[i].kind)
            FUZZ_CHECK(!name_less(rows[i + 1].name, rows[i].name), "rows out of order");
        if (i + 1 < rows.size())
            FUZZ_CHECK(!(rows[i].kind == DirEntry::Kind::file && rows[i + 1].kind == DirEntry::Kind::folder),
                       "a folder after a file");
    }
    return 0;
}
