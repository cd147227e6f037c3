// A folder's entries as a file browser shows them, and moving between
// folders: no drawing, no window, nothing executed and no file opened.
//
// | what                | rule |
// |---------------------|------|
// | reading             | opendir/readdir only; every name is listed (those starting with "." too) but "." itself; ".." comes first unless the folder is "/" |
// | order               | folders, then files; in each, names compared byte by byte with ASCII A-Z folded to a-z, ties (names that differ only in ASCII case) broken by the plain bytes: "A" "a" "B" "b" "Z" "é" |
// | folder or file      | the entry's d_type; a link or DT_UNKNOWN asks fstatat (following links): a link to a folder is a folder; a stat that fails (dangling link, link loop, no permission) makes the entry a file and never fails the listing |
// | raw name            | the bytes as on disk: what a path is made of |
// | shown name          | UTF-8 for the row: malformed bytes as U+FFFD (utf8_sanitized); a control character (U+0000-U+001F, U+007F, U+0080-U+009F), a line or paragraph separator (U+2028, U+2029) or a bidirectional mark (U+200E, U+200F, U+202A-U+202E, U+2066-U+2069) as an escape: "\n" "\t" "\r", "\xHH" for the other C0 codes and DEL, "\uHHHH" for the rest; a backslash stays as it is. Never longer than kShownPerRawByte bytes for each raw byte |
// | current folder      | always absolute and canonical (realpath after each change), so a link to "." or to a parent never grows the path and ".." is the real parent |
// | entering a folder   | current/name, made canonical, then read; refused while changing folders is not allowed |
// | entering ".."       | the current path less its last part, needing nothing of the current folder (it may have gone); past parents that have gone too, to the nearest one there; refused likewise |
// | entering a file     | chooses current/name as raw bytes (not canonical: the name the user picked), also while changing folders is not allowed |
// | an error            | a folder that cannot be read (permission, gone, not a folder, path too long, link loop) leaves the current folder, its entries and the chosen file as they were, and sets error() to a line such as "Cannot read folder: Permission denied" |
// | exceptions          | none for anything a file system does; reading reports running out of memory as an error too |
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace GLUI_Internal {

// The most bytes one raw byte becomes in a shown name ("\x01" is four).
inline constexpr std::size_t kShownPerRawByte = 4;

// What a row shows for the raw name `raw`: valid UTF-8 without control
// characters, at most kShownPerRawByte * raw.size() bytes.
std::string shown_name(std::string_view raw);

// The listing's order of names (within folders, within files): a strict
// total order on distinct byte strings.
bool name_less(std::string_view a, std::string_view b);

// Whether the entry `name` of the open folder `dir_fd` is a folder, from
// `d_type` where it tells (DT_DIR, DT_REG ...), otherwise (DT_LNK,
// DT_UNKNOWN) from fstatat following links; false when that fails.
bool entry_is_folder(int dir_fd, const char *name, unsigned char d_type);

struct DirEntry {
    enum class Kind { up, folder, file };
    std::string name;   // raw bytes; ".." for the way up
    std::string shown;  // shown_name(name)
    Kind kind = Kind::file;

    bool is_folder() const { return kind != Kind::file; }
};

// One entry as read, before it is shown and sorted.
struct RawEntry {
    std::string name;
    bool folder = false;
};

// The rows for the entries `raw` of a folder (shown names, the order
// above, ".." first unless `at_root`).
std::vector<DirEntry> make_listing(std::vector<RawEntry> raw, bool at_root);

// The outcome of reading one folder.
struct DirReading {
    int error = 0;                  // errno of the failure; 0 when read
    std::string path;               // the canonical path read
    std::vector<DirEntry> entries;  // when read
};

// Reads the folder at `path` (any path: relative, through links).
DirReading read_directory(const std::string &path);

// "Cannot read folder: ..." for an errno.
std::string folder_error_message(int error);

// The current folder of a file browser and what was chosen in it.
class Directory {
public:
    enum class Step {
        changed,  // now in another folder (or the same one read again)
        chosen,   // a file was chosen: chosen()
        refused,  // changing folders is not allowed, or no such entry
        failed,   // the folder could not be read: error(); nothing changed
    };

    // Reads `path` and makes it the current folder; on failure the current
    // folder and its entries stay as they were.
    Step open(const std::string &path);
    // Reads the current folder again.
    Step reload() { return open(path_.empty() ? std::string(".") : path_); }
    // Opens a folder entry, goes up for "..", or chooses a file.
    Step enter(std::size_t index);

    void set_allow_change_dir(bool allow) { allow_change_dir_ = allow; }
    bool allow_change_dir() const { return allow_change_dir_; }

    const std::string &path() const { return path_; }  // canonical, raw; "" before the first open
    const std::vector<DirEntry> &entries() const { return entries_; }
    const std::string &chosen() const { return chosen_; }  // raw full path; "" until a file is chosen
    // Why the last open or enter failed; "" once one changes folder or chooses.
    const std::string &error() const { return error_; }
    int error_code() const { return error_code_; }

private:
    std::string child_path(const std::string &name) const;

    std::string path_;
    std::vector<DirEntry> entries_;
    std::string chosen_;
    std::string error_;
    int error_code_ = 0;
    bool allow_change_dir_ = true;
};

}  // namespace GLUI_Internal
