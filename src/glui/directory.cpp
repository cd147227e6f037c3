/*
 * Reads a folder into sorted rows and keeps track of the current one. read_directory() resolves
 * the path, collects the raw entries and passes them to make_listing(), which orders them and
 * pairs each raw name with one fit to show. Directory::open() takes over a reading only if it
 * succeeded, so after a failure the old path and rows stay and just the error changes.
 * Directory::enter() acts on a row: it chooses a file, or goes through open() for a folder or the
 * parent.
 */
#include "directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <system_error>

#include "utf8.h"

namespace GLUI_Internal {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Code points a row shows as an escape: they would break the row, move the
// pen or reorder the text around them.
bool shown_escaped(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

void append_escape(std::string &out, char32_t cp)
{
    switch (cp) {
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    if (cp < 0x80) {
        out += "\\x";
        out += kHex[cp >> 4];
        out += kHex[cp & 0xF];
        return;
    }
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(cp >> shift) & 0xF];
}

// A quick test that lets ordinary names skip the decoding in shown_name().
bool plain_ascii(std::string_view s)
{
    for (const char c : s)
        if ((unsigned char)c < 0x20 || (unsigned char)c > 0x7E) return false;
    return true;
}

// Folds ASCII letters only and leaves other bytes alone, so the order does not depend on the
// locale.
unsigned char fold(char c)
{
    const auto u = (unsigned char)c;
    return u >= 'A' && u <= 'Z' ? (unsigned char)(u + ('a' - 'A')) : u;
}

bool is_dot_or_dot_dot(const char *n)
{
    return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
}

// name_less, inlined into the sort.
inline bool names_in_order(std::string_view a, std::string_view b)
{
    // Up to the first differing byte the folded names agree too; from there
    // on compare folded, and keep that byte's order for a tie.
    const std::size_t n = std::min(a.size(), b.size());
    // "Readme" and "readme" differ at byte 0 but fold alike to the end, so the tie decides and the
    // capital, having the lower byte, comes first.
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    // One name is the start of the other, and the shorter goes first. Equal names give false, as
    // std::sort requires.
    if (i == n) return a.size() < b.size();
    const bool tie = (unsigned char)a[i] < (unsigned char)b[i];
    for (; i < n; ++i) {
        const unsigned char fa = fold(a[i]), fb = fold(b[i]);
        if (fa != fb) return fa < fb;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return tie;
}

// An absolute path less its last part ("/" stays "/").
std::string parent_path(const std::string &path)
{
    // "/usr/lib" gives "/usr"; in "/usr" the only slash is at 0, which gives "/".
    const std::size_t slash = path.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : path.substr(0, slash);
}

struct CloseDir {
    void operator()(DIR *d) const { closedir(d); }
};

}  // namespace

// The result is for display only. A backslash already in the name is not escaped, so the raw name
// cannot be recovered from it; paths are built from DirEntry::name.
std::string shown_name(std::string_view raw)
{
    if (plain_ascii(raw)) return std::string(raw);
    const std::string clean = utf8_sanitized(raw);
    std::string out;
    out.reserve(clean.size());
    for (std::size_t i = 0; i < clean.size();) {
        std::size_t n;
        const char32_t cp = utf8_decode(clean, i, &n);
        if (shown_escaped(cp)) append_escape(out, cp);
        else out.append(clean, i, n);
        i += n;
    }
    return out;
}

bool name_less(std::string_view a, std::string_view b)
{
    return names_in_order(a, b);
}

// The type from readdir() settles it without a further system call, except for links and unknown
// types. A link whose target cannot be reached counts as no folder.
bool entry_is_folder(int dir_fd, const char *name, unsigned char d_type)
{
    switch (d_type) {
    case DT_DIR: return true;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return false;
    }
    // Following the link, but never mounting what an automount point hides.
    struct stat st;
    if (fstatat(dir_fd, name, &st, AT_NO_AUTOMOUNT) != 0) return false;
    return S_ISDIR(st.st_mode);
}

std::vector<DirEntry> make_listing(std::vector<RawEntry> raw, bool at_root)
{
    std::sort(raw.begin(), raw.end(), [](const RawEntry &a, const RawEntry &b) {
        if (a.folder != b.folder) return a.folder;
        return names_in_order(a.name, b.name);
    });
    std::vector<DirEntry> out;
    out.reserve(raw.size() + 1);
    // Added after the sort, so that it heads the list whatever the other names are.
    if (!at_root) out.push_back({"..", "..", DirEntry::Kind::up});
    for (RawEntry &r : raw) {
        DirEntry e;
        // Has to come before the next line, which moves the raw name away.
        e.shown = shown_name(r.name);
        e.name = std::move(r.name);
        e.kind = r.folder ? DirEntry::Kind::folder : DirEntry::Kind::file;
        out.push_back(std::move(e));
    }
    return out;
}

DirReading read_directory(const std::string &path)
{
    DirReading r;
    try {
        // c_str() would end at the embedded null, and a different, shorter path would be opened.
        if (path.find('\0') != std::string::npos) {
            r.error = ENOENT;
            return r;
        }
        // PATH_MAX counts the terminating null, so a path of exactly that length is already too
        // long.
        if (path.size() >= PATH_MAX) {
            r.error = ENAMETOOLONG;
            return r;
        }
        // Given a null buffer, realpath() allocates the result with malloc, hence free as the
        // deleter.
        std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
        if (!real) {
            r.error = errno ? errno : ENOENT;
            return r;
        }
        std::unique_ptr<DIR, CloseDir> dir(opendir(real.get()));
        if (!dir) {
            r.error = errno ? errno : ENOENT;
            return r;
        }
        const int fd = dirfd(dir.get());
        std::vector<RawEntry> raw;
        for (;;) {
            // readdir() returns null both at the end and on an error, and only errno tells them
            // apart. It is cleared on each round because the fstatat() in entry_is_folder() may
            // have set it.
            errno = 0;
            const dirent *e = readdir(dir.get());
            if (!e) break;
            if (is_dot_or_dot_dot(e->d_name)) continue;
            raw.push_back({e->d_name, entry_is_folder(fd, e->d_name, e->d_type)});
        }
        // A listing cut short by an error is dropped, not returned in part.
        if (errno != 0) {
            r.error = errno;
            return r;
        }
        r.path = real.get();
        r.entries = make_listing(std::move(raw), r.path == "/");
    } catch (const std::bad_alloc &) {
        r = DirReading{};
        r.error = ENOMEM;
    }
    return r;
}

std::string folder_error_message(int error)
{
    std::string why;
    switch (error) {
    case EACCES:
    case EPERM: why = "Permission denied"; break;
    case ENOENT: why = "No such folder"; break;
    case ENOTDIR: why = "Not a folder"; break;
    case ENAMETOOLONG: why = "Path too long"; break;
    case ELOOP: why = "Too many levels of links"; break;
    case ENOMEM: why = "Out of memory"; break;
    default: why = std::generic_category().message(error); break;
    }
    return "Cannot read folder: " + why;
}

Directory::Step Directory::open(const std::string &path)
{
    DirReading r = read_directory(path);
    if (r.error != 0) {
        error_code_ = r.error;
        error_ = folder_error_message(r.error);
        return Step::failed;
    }
    path_ = std::move(r.path);
    entries_ = std::move(r.entries);
    error_.clear();
    error_code_ = 0;
    return Step::changed;
}

std::string Directory::child_path(const std::string &name) const
{
    // The root already ends in a slash: "/" and "usr" give "/usr", not "//usr".
    return path_ == "/" ? "/" + name : path_ + "/" + name;
}

Directory::Step Directory::enter(std::size_t index)
{
    if (index >= entries_.size()) return Step::refused;
    const DirEntry &e = entries_[index];
    if (e.kind == DirEntry::Kind::file) {
        chosen_ = child_path(e.name);
        error_.clear();
        error_code_ = 0;
        return Step::chosen;
    }
    // Checked after the file case, so files can still be chosen when changing folders is not
    // allowed.
    if (!allow_change_dir_) return Step::refused;
    if (e.kind == DirEntry::Kind::folder) return open(child_path(e.name));
    // Up: the canonical path less its last part, which needs no reading of
    // the current folder (it may have gone). Past parents that have gone too,
    // to the nearest that is there.
    std::string up = path_;
    for (;;) {
        up = parent_path(up);
        const Step step = open(up);
        // Stops at the first folder that opens, at the root, or at an error other than a missing
        // folder. From /a/b/c with /a/b gone, /a/b fails and /a is opened.
        if (step != Step::failed || up == "/" || (error_code_ != ENOENT && error_code_ != ENOTDIR))
            return step;
    }
}

}  // namespace GLUI_Internal
