/*
 * Checks how a folder on disk becomes rows of names and how a Directory moves between folders. The
 * first tests pass hand-made names, entries and error codes to the helper functions and never
 * touch the disk. The rest use a fixture that builds a real tree with links, a FIFO and folders of
 * reduced mode, then step through it by row index and look at the path, listing, chosen file and
 * error left behind. Paths are compared as plain strings, so the fixture resolves links in its own
 * root first. The permission check cannot run as root, so it may move to a forked child that
 * reports back as text over a pipe.
 */
#include "directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "utf8.h"

namespace GLUI_Internal {

// Kept outside the unnamed namespace so that argument-dependent lookup finds it when std::vector
// compares its elements; the whole-listing comparisons below rely on that.
bool operator==(const DirEntry &a, const DirEntry &b)
{
    return a.name == b.name && a.shown == b.shown && a.kind == b.kind;
}

namespace {

using Kind = DirEntry::Kind;
using Step = Directory::Step;

// Whether `shown` is fit for one row: valid UTF-8 with no control
// character, line break or bidirectional mark in it.
::testing::AssertionResult fit_for_a_row(const std::string &shown)
{
    // Validity comes first because the loop below decodes code point by code point and trusts the
    // length it gets for each.
    if (!utf8_valid(shown)) return ::testing::AssertionFailure() << "not UTF-8";
    for (std::size_t i = 0; i < shown.size();) {
        std::size_t n;
        const char32_t cp = utf8_decode(shown, i, &n);
        // In order: the C0 codes, DEL with the C1 codes, the line and paragraph separators, and
        // the bidirectional embeddings and overrides U+202A to U+202E.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
            (cp >= 0x202A && cp <= 0x202E))
            return ::testing::AssertionFailure() << "code point " << std::hex << (unsigned)cp
                                                 << " at byte " << std::dec << i;
        // Moves on by the bytes of the decoded character, so the index stays on a character
        // boundary: 2 for an é, 3 for U+FFFD.
        i += n;
    }
    return ::testing::AssertionSuccess();
}

TEST(DirectoryNames, ShownNamesAreOneReadableRow)
{
    struct Case {
        const char *what;
        // A std::string rather than a C string, because the NUL case carries its length: "a\0b"
        // with 3 would otherwise end after the a.
        std::string raw;
        std::string shown;
    } cases[] = {
        {"plain", "notes.txt", "notes.txt"},
        {"empty", "", ""},
        {"UTF-8 kept", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"a replacement character on disk stays", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
        {"Latin-1 bytes", "caf\xE9", "caf\xEF\xBF\xBD"},
        {"each bad byte", "bad\xFF\xFEname", "bad\xEF\xBF\xBD\xEF\xBF\xBDname"},
        {"newline", "line\nbreak", "line\\nbreak"},
        {"tab and return", "a\tb\r", "a\\tb\\r"},
        {"other C0 codes", std::string("\x01z\x1B", 3), "\\x01z\\x1B"},
        {"NUL", std::string("a\0b", 3), "a\\x00b"},
        {"DEL", "x\x7F", "x\\x7F"},
        {"C1 next line", "a\xC2\x85" "b", "a\\u0085b"},
        {"line separator", "a\xE2\x80\xA8", "a\\u2028"},
        {"right-to-left override", "\xE2\x80\xAEtxt.exe", "\\u202Etxt.exe"},
        {"a backslash stays", "back\\slash", "back\\slash"},
        {"encoded newline byte inside a bad sequence", "\xE2\n", "\xEF\xBF\xBD\\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shown = shown_name(c.raw);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(fit_for_a_row(shown));
        // Holds the size bound that kShownPerRawByte promises. The tightest row here is the one of
        // C0 codes: 3 raw bytes become 4 + 1 + 4 = 9 shown bytes, so a factor below 3 fails. The
        // empty name checks 0 against 0.
        EXPECT_LE(shown.size(), kShownPerRawByte * c.raw.size());
    }
}

TEST(DirectoryNames, OrderFoldsAsciiCaseAndBreaksTiesByBytes)
{
    // The place of "_x" shows that folding goes to lower case: '_' is 0x5F, below 'a' (0x61) but
    // above 'A' (0x41). É and é stay in byte order after Z, since only ASCII is folded and bytes
    // from 0x80 up must compare as unsigned.
    const std::vector<std::string> expected = {
        "_x", "A", "a", "a.txt", "ab", "B", "b", "b.txt", "bad\xFF", "Z", "\xC3\x89", "\xC3\xA9",
    };
    std::vector<std::string> names = expected;
    // Reversing and then rotating by 5 gives a fixed, disordered start ("b", "B", "ab", ...), so
    // the sort has work to do and a failure repeats exactly.
    std::reverse(names.begin(), names.end());
    std::rotate(names.begin(), names.begin() + 5, names.end());
    std::sort(names.begin(), names.end(), [](const std::string &a, const std::string &b) {
        return name_less(a, b);
    });
    EXPECT_EQ(names, expected);
    // A strict total order: exactly one of a < b, b < a for distinct names.
    for (const std::string &a : expected)
        for (const std::string &b : expected)
            EXPECT_EQ(name_less(a, b) + name_less(b, a), a == b ? 0 : 1) << a << " / " << b;
}

TEST(DirectoryNames, ListingPutsTheWayUpThenFoldersThenFiles)
{
    // Folders and files are interleaved and out of order, so neither the grouping nor the sorting
    // can come from the input order.
    const std::vector<RawEntry> raw = {
        {"zeta", false}, {"Docs", true}, {"apple", false}, {"bin", true}, {"line\nx", false}};
    struct Case {
        bool at_root;
        std::vector<std::string> names;
    } cases[] = {
        {false, {"..", "bin", "Docs", "apple", "line\nx", "zeta"}},
        {true, {"bin", "Docs", "apple", "line\nx", "zeta"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at_root ? "at the root" : "below it");
        const std::vector<DirEntry> rows = make_listing(raw, c.at_root);
        std::vector<std::string> names;
        for (const DirEntry &e : rows) {
            // The raw name is collected, not the shown one: "line\nx" must keep its newline, as
            // this is the name that later leads back to the file.
            names.push_back(e.name);
            EXPECT_EQ(e.shown, shown_name(e.name));
        }
        EXPECT_EQ(names, c.names);
        // Below the root the first row is the way up; at the root there is none, and the first
        // folder takes its place.
        EXPECT_EQ(rows.front().kind, c.at_root ? Kind::folder : Kind::up);
        EXPECT_EQ(rows.back().kind, Kind::file);
    }
}

TEST(DirectoryNames, ErrorMessagesSayWhy)
{
    const struct {
        int error;
        const char *message;
    } cases[] = {
        {EACCES, "Cannot read folder: Permission denied"},
        {ENOENT, "Cannot read folder: No such folder"},
        {ENOTDIR, "Cannot read folder: Not a folder"},
        {ENAMETOOLONG, "Cannot read folder: Path too long"},
        {ELOOP, "Cannot read folder: Too many levels of links"},
        {EIO, "Cannot read folder: Input/output error"},
    };
    // ENOENT and ENOTDIR have to speak of folders rather than repeat the system's text about files
    // and directories.
    for (const auto &c : cases)
        EXPECT_EQ(folder_error_message(c.error), c.message);
}

// A temporary folder tree:
//   alpha/        inner.txt, up -> ..
//   Beta/
//   café/
//   locked/       mode 000: nobody but root reads it
//   noexec/       mode 644 (readable, not searchable): sub/, lnk -> ..
//   self -> .     a link to a folder that is its own parent
//   to_alpha -> alpha
//   A.txt a.txt b.txt, bad\xFF\xFEname, line\nbreak
//   dangling -> nowhere, loop_a -> loop_b -> loop_a, pipe (a FIFO)
class DirectoryTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the template has to be a writable
        // string and not a literal.
        std::string tmpl = (std::filesystem::temp_directory_path() / "glui-dir-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr) << std::strerror(errno);
        // Directory reports paths with links resolved. If the temporary folder were itself reached
        // through a link, comparing path() with an unresolved root_ would fail.
        char *real = realpath(tmpl.c_str(), nullptr);
        ASSERT_NE(real, nullptr);
        // The tree is a folder of a private one, so that going up from it
        // lists a folder no other test writes to (the temporary folder
        // itself changes as tests run in parallel).
        base_ = real;
        // realpath allocates the buffer when its second argument is null, and the caller frees it;
        // base_ already holds a copy.
        std::free(real);
        root_ = base_ + "/tree";
        // Searchable by everyone: the unreadable case runs as another user.
        ASSERT_EQ(chmod(base_.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(root_.c_str(), 0755), 0);
        // A parent has to come before its child in this list: noexec before noexec/sub.
        for (const char *d : {"alpha", "Beta", "caf\xC3\xA9", "locked", "noexec", "noexec/sub"})
            ASSERT_EQ(mkdir(at(d).c_str(), 0755), 0) << d;
        for (const char *f : {"A.txt", "a.txt", "b.txt", "bad\xFF\xFEname", "line\nbreak",
                              "alpha/inner.txt"})
            std::ofstream(at(f)) << "x";
        // symlink stores the target as text without checking it, which is why the dangling link
        // and the two links naming each other can be made. A relative target counts from the
        // folder that holds the link, so alpha/up leads to the tree itself.
        const struct {
            const char *target, *link;
        } links[] = {{".", "self"},         {"alpha", "to_alpha"},    {"nowhere", "dangling"},
                     {"loop_b", "loop_a"},  {"loop_a", "loop_b"},     {"..", "alpha/up"},
                     {"..", "noexec/lnk"}};
        for (const auto &l : links)
            ASSERT_EQ(symlink(l.target, at(l.link).c_str()), 0) << l.link;
        ASSERT_EQ(mkfifo(at("pipe").c_str(), 0644), 0);
        // The modes are cut down last: without search permission on noexec, a user other than root
        // could no longer create sub or lnk in it.
        ASSERT_EQ(chmod(at("noexec").c_str(), 0644), 0);
        ASSERT_EQ(chmod(at("locked").c_str(), 0), 0);
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT ended SetUp early. With base_ still empty, the paths
        // below would start at the file system's root.
        if (base_.empty()) return;
        // Modes are restored first, because remove_all must be able to read and search these
        // folders when not run as root.
        chmod(at("noexec").c_str(), 0755);
        chmod(at("locked").c_str(), 0755);
        std::error_code ec;
        // The overload with an error code does not throw, so a leftover file cannot turn a passed
        // test into a failed one.
        std::filesystem::remove_all(base_, ec);
    }
    // An empty `rel` gives the root without a trailing slash, so the result can be compared
    // directly with Directory::path().
    std::string at(const std::string &rel) const { return rel.empty() ? root_ : root_ + "/" + rel; }

    // Looks up by raw name, so names with bad bytes or a newline are found too. A missing name
    // records a failure and returns the size, one past the last valid index.
    static std::size_t index_of(const Directory &d, const std::string &name)
    {
        const auto &es = d.entries();
        for (std::size_t i = 0; i < es.size(); ++i)
            if (es[i].name == name) return i;
        ADD_FAILURE() << "no entry " << name << " in " << d.path();
        return es.size();
    }
    // Expects an absolute path without a trailing slash. "/tmp/x/tree" gives "/tmp/x", while "/x"
    // has its only slash at 0 and gives "/" instead of an empty string.
    static std::string parent_of(const std::string &p)
    {
        const std::size_t slash = p.rfind('/');
        return slash == 0 ? "/" : p.substr(0, slash);
    }

    std::string base_;  // private; holds the tree alone
    std::string root_;
};

TEST_F(DirectoryTree, ListsFoldersThenFilesWithShownNames)
{
    Directory d;
    ASSERT_EQ(d.open(root_), Step::changed) << d.error();
    EXPECT_EQ(d.path(), root_);
    EXPECT_EQ(d.error(), "");
    const struct Row {
        std::string name, shown;
        Kind kind;
    } expected[] = {
        {"..", "..", Kind::up},
        {"alpha", "alpha", Kind::folder},
        {"Beta", "Beta", Kind::folder},
        {"caf\xC3\xA9", "caf\xC3\xA9", Kind::folder},
        {"locked", "locked", Kind::folder},
        {"noexec", "noexec", Kind::folder},
        {"self", "self", Kind::folder},
        {"to_alpha", "to_alpha", Kind::folder},
        {"A.txt", "A.txt", Kind::file},
        {"a.txt", "a.txt", Kind::file},
        {"b.txt", "b.txt", Kind::file},
        {"bad\xFF\xFEname", "bad\xEF\xBF\xBD\xEF\xBF\xBDname", Kind::file},
        {"dangling", "dangling", Kind::file},
        {"line\nbreak", "line\\nbreak", Kind::file},
        {"loop_a", "loop_a", Kind::file},
        {"loop_b", "loop_b", Kind::file},
        {"pipe", "pipe", Kind::file},
    };
    const auto &got = d.entries();
    // Fatal on purpose: the loop indexes `expected` by the size of the listing, and a longer
    // listing would read past the array.
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(expected[i].shown);
        EXPECT_EQ(got[i].name, expected[i].name);
        EXPECT_EQ(got[i].shown, expected[i].shown);
        EXPECT_EQ(got[i].kind, expected[i].kind);
    }
}

TEST_F(DirectoryTree, WithoutAFileTypeEachEntryIsStatted)
{
    // What a file system that gives DT_UNKNOWN (or a link) leads to.
    const struct {
        const char *name;
        bool folder;
    } cases[] = {
        {"alpha", true},    {"self", true},      {"to_alpha", true}, {"A.txt", false},
        {"dangling", false}, {"loop_a", false},  {"pipe", false},    {"absent", false},
    };
    // entry_is_folder takes names relative to an open folder, hence a descriptor here instead of a
    // path.
    const int fd = open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (const auto &c : cases) {
        // Both types leave the answer to a stat that follows links: self and to_alpha count as
        // folders only through their targets. Where that stat fails, as for dangling, loop_a and
        // absent, the answer is "not a folder".
        EXPECT_EQ(entry_is_folder(fd, c.name, DT_UNKNOWN), c.folder) << c.name;
        EXPECT_EQ(entry_is_folder(fd, c.name, DT_LNK), c.folder) << c.name;
    }
    // d_type is believed where it tells: no stat for a folder or a file.
    EXPECT_TRUE(entry_is_folder(fd, "absent", DT_DIR));
    // On disk alpha is a folder, so false can only come from the DT_REG passed in.
    EXPECT_FALSE(entry_is_folder(fd, "alpha", DT_REG));
    close(fd);
}

TEST_F(DirectoryTree, EnteringFoldersLinksTheWayUpAndFiles)
{
    const struct Case {
        const char *what;
        std::string from;  // below root_
        std::string entry;
        bool allow;
        Step step;
        std::string path;    // below root_ afterwards; "<parent>" for root_'s parent
        std::string chosen;  // below root_; "" for none
    } cases[] = {
        {"a folder", "", "alpha", true, Step::changed, "alpha", ""},
        {"a folder with é", "", "caf\xC3\xA9", true, Step::changed, "caf\xC3\xA9", ""},
        {"a link to a folder goes to the folder itself", "", "to_alpha", true, Step::changed, "alpha", ""},
        {"a link to . stays put", "", "self", true, Step::changed, "", ""},
        {"a link to .. goes up", "alpha", "up", true, Step::changed, "", ""},
        {"up from the link's target", "alpha", "..", true, Step::changed, "", ""},
        {"up from the tree", "", "..", true, Step::changed, "<parent>", ""},
        {"no folder change allowed", "", "alpha", false, Step::refused, "", ""},
        {"no going up allowed", "alpha", "..", false, Step::refused, "alpha", ""},
        {"a file", "", "A.txt", true, Step::chosen, "", "A.txt"},
        {"a file while folders are fixed", "", "b.txt", false, Step::chosen, "", "b.txt"},
        {"raw bytes kept", "", "bad\xFF\xFEname", true, Step::chosen, "", "bad\xFF\xFEname"},
        {"a newline kept", "", "line\nbreak", true, Step::chosen, "", "line\nbreak"},
        {"a file in a folder", "alpha", "inner.txt", true, Step::chosen, "alpha", "alpha/inner.txt"},
        {"a dangling link is a file", "", "dangling", true, Step::chosen, "", "dangling"},
        {"a link loop is a file", "", "loop_b", true, Step::chosen, "", "loop_b"},
        {"a FIFO is a file, never opened", "", "pipe", true, Step::chosen, "", "pipe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Directory d;
        ASSERT_EQ(d.open(at(c.from)), Step::changed) << d.error();
        // Set after open(), so the restriction applies to the enter() under test and not to
        // reaching the starting folder.
        d.set_allow_change_dir(c.allow);
        EXPECT_EQ(d.enter(index_of(d, c.entry)), c.step) << d.error();
        EXPECT_EQ(d.path(), c.path == "<parent>" ? parent_of(root_) : at(c.path));
        EXPECT_EQ(d.chosen(), c.chosen.empty() ? "" : at(c.chosen));
        // Holds for the refused steps as well: a refusal is reported by the returned Step alone
        // and leaves no message.
        EXPECT_EQ(d.error(), "");
        // The listing is the one of the folder now current.
        EXPECT_EQ(d.entries(), read_directory(d.path()).entries);
    }
}

TEST_F(DirectoryTree, LinkLoopsNeverGrowThePath)
{
    Directory d;
    // Resolved link by link: self and self stay at the root, to_alpha leads to alpha, up leads
    // back, and the last self stays there.
    ASSERT_EQ(d.open(at("self/self/to_alpha/up/self")), Step::changed) << d.error();
    EXPECT_EQ(d.path(), root_);
    // Each round ends where it began. If link names were appended instead of resolved, a round
    // would add "/self/to_alpha/up", 17 bytes, and 200 rounds 3400.
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(d.enter(index_of(d, "self")), Step::changed);
        ASSERT_EQ(d.enter(index_of(d, "to_alpha")), Step::changed);
        ASSERT_EQ(d.enter(index_of(d, "up")), Step::changed);
    }
    EXPECT_EQ(d.path(), root_);
    // A loop of links as the path to open fails, and says so.
    EXPECT_EQ(d.open(at("loop_a")), Step::failed);
    EXPECT_EQ(d.error_code(), ELOOP);
    EXPECT_EQ(d.path(), root_);
}

TEST_F(DirectoryTree, AFolderThatCannotBeReadLeavesTheListingAsItWas)
{
    const struct Case {
        const char *what;
        // The NUL case passes 7 bytes. Cut at the NUL, the path would name alpha and open without
        // error, so the whole string has to be examined before it reaches a system call.
        std::string path;
        int error;
        const char *message;
    } cases[] = {
        {"a file", at("A.txt"), ENOTDIR, "Cannot read folder: Not a folder"},
        {"a FIFO", at("pipe"), ENOTDIR, "Cannot read folder: Not a folder"},
        {"below a file", at("A.txt/x"), ENOTDIR, "Cannot read folder: Not a folder"},
        {"missing", at("missing"), ENOENT, "Cannot read folder: No such folder"},
        {"a dangling link", at("dangling"), ENOENT, "Cannot read folder: No such folder"},
        {"a link loop", at("loop_a/x"), ELOOP, "Cannot read folder: Too many levels of links"},
        {"longer than a path may be", at(std::string(PATH_MAX, 'a')), ENAMETOOLONG,
         "Cannot read folder: Path too long"},
        {"a name longer than a name may be", at(std::string(NAME_MAX + 1, 'a')), ENAMETOOLONG,
         "Cannot read folder: Path too long"},
        {"a NUL inside", at(std::string("alpha\0x", 7)), ENOENT, "Cannot read folder: No such folder"},
        {"empty", "", ENOENT, "Cannot read folder: No such folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Directory d;
        ASSERT_EQ(d.open(root_), Step::changed);
        // Chooses a file first, so that the failed open() has a choice it could lose; chosen() is
        // checked again below.
        ASSERT_EQ(d.enter(index_of(d, "a.txt")), Step::chosen);
        // A copy, since a reference to the entries would follow any change and compare equal to
        // itself.
        const std::vector<DirEntry> before = d.entries();
        EXPECT_EQ(d.open(c.path), Step::failed);
        EXPECT_EQ(d.error_code(), c.error);
        EXPECT_EQ(d.error(), c.message);
        EXPECT_EQ(d.path(), root_);
        EXPECT_EQ(d.entries(), before);
        EXPECT_EQ(d.chosen(), at("a.txt"));
        // Still usable: a step that works clears the message.
        EXPECT_EQ(d.enter(index_of(d, "alpha")), Step::changed);
        EXPECT_EQ(d.error(), "");
    }
}

TEST_F(DirectoryTree, AFolderThatVanishesKeepsItsListingAndTheWayUp)
{
    ASSERT_EQ(mkdir(at("gone").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(at("gone/child").c_str(), 0755), 0);
    Directory d;
    ASSERT_EQ(d.open(at("gone")), Step::changed);
    const std::vector<DirEntry> shown = d.entries();
    ASSERT_EQ(shown.size(), 2u);  // "..", "child"
    // rmdir removes only empty folders, so the child goes first.
    ASSERT_EQ(rmdir(at("gone/child").c_str()), 0);
    ASSERT_EQ(rmdir(at("gone").c_str()), 0);

    EXPECT_EQ(d.reload(), Step::failed);
    EXPECT_EQ(d.error(), "Cannot read folder: No such folder");
    // The row for child is still in the kept listing, so it can be picked, but the folder behind
    // it is gone.
    EXPECT_EQ(d.enter(index_of(d, "child")), Step::failed);
    EXPECT_EQ(d.error(), "Cannot read folder: No such folder");
    EXPECT_EQ(d.path(), at("gone"));
    EXPECT_EQ(d.entries(), shown);
    // Up still works: it needs nothing of the folder that went.
    EXPECT_EQ(d.enter(index_of(d, "..")), Step::changed) << d.error();
    EXPECT_EQ(d.path(), root_);
}

TEST_F(DirectoryTree, UpFromAFolderWhoseParentWentToo)
{
    // A whole branch removed while shown: up goes to the nearest folder
    // that is still there, not into a folder that is not.
    ASSERT_EQ(mkdir(at("gone").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(at("gone/deeper").c_str(), 0755), 0);
    Directory d;
    ASSERT_EQ(d.open(at("gone/deeper")), Step::changed);
    ASSERT_EQ(rmdir(at("gone/deeper").c_str()), 0);
    ASSERT_EQ(rmdir(at("gone").c_str()), 0);
    // The direct parent, gone, no longer exists, so one step up skips it and lands on the tree's
    // root.
    EXPECT_EQ(d.enter(index_of(d, "..")), Step::changed) << d.error();
    EXPECT_EQ(d.path(), root_);
    EXPECT_EQ(d.error(), "");
}

// Runs `check` (which returns what went wrong, "" for nothing) as a user
// that is not root: root reads every folder whatever its mode, so as root
// the check runs in a child process that has become the user "nobody".
// Returns "skip: ..." when that cannot be done.
std::string as_unprivileged(const std::function<std::string()> &check)
{
    // Any other user can run the check in this process, with no child needed.
    if (geteuid() != 0) return check();
    int fds[2];
    if (pipe(fds) != 0) return "skip: no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "skip: no fork";
    if (pid == 0) {
        close(fds[0]);
        std::string out;
        const gid_t nogroup = 65534;
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. The supplementary groups are replaced too, as one inherited from root could
        // still grant access.
        if (setgroups(1, &nogroup) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
            out = "skip: cannot become nobody";
        else
            out = check();
        // A failed write ends with status 2, which the parent turns into text of its own, so a
        // lost report cannot pass for success.
        if (write(fds[1], out.data(), out.size()) < 0) _exit(2);
        // _exit keeps the child from returning into the test runner and carrying on with the
        // remaining tests, and skips exit handlers and stdio buffers inherited from the parent.
        _exit(0);
    }
    // The parent has to drop its own write end. While it stays open, read never reports end of
    // file and the loop below would wait forever.
    close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, (std::size_t)n);
    close(fds[0]);
    int status = 0;
    // Waits only after the pipe is drained: a child blocked on a full pipe would never exit. The
    // call also reaps the child.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " (the child did not end well)";
    return out;
}

// Returns the mismatch as text instead of using EXPECT_EQ, because a failure recorded in the
// forked child would vanish with it. Each message ends in a newline so that several can be joined.
std::string expect_equal(const std::string &what, const std::string &got, const std::string &want)
{
    return got == want ? "" : what + ": got \"" + got + "\", want \"" + want + "\"\n";
}

TEST_F(DirectoryTree, AnUnreadableFolderIsListedButNotEntered)
{
    // A local copy lets the lambda capture the path by value, without the fixture's `this`.
    const std::string root = root_;
    const std::string out = as_unprivileged([root] {
        Directory d;
        if (d.open(root) != Step::changed) return "skip: the tree is out of reach: " + d.error();
        std::string wrong;
        const auto &es = d.entries();
        // Searched by hand because index_of reports a miss through ADD_FAILURE, which would be
        // lost in the child.
        const auto locked = std::find_if(es.begin(), es.end(),
                                         [](const DirEntry &e) { return e.name == "locked"; });
        if (locked == es.end() || locked->kind != Kind::folder) wrong += "locked is not a folder\n";
        const std::vector<DirEntry> before = es;
        const Step step = d.enter((std::size_t)(locked - es.begin()));
        if (step != Step::failed) wrong += "entering locked did not fail\n";
        wrong += expect_equal("message", d.error(), "Cannot read folder: Permission denied");
        wrong += expect_equal("path", d.path(), root);
        if (d.entries() != before) wrong += "the listing changed\n";
        // A folder read but not searchable: its entries cannot be statted;
        // the listing still works and a link in it is listed as a file.
        if (d.open(root + "/noexec") != Step::changed) return wrong + "noexec: " + d.error() + "\n";
        std::string rows;
        for (const DirEntry &e : d.entries())
            rows += e.name + (e.is_folder() ? "/ " : " ");
        // sub is known as a folder from its d_type alone. lnk needs a stat, which fails without
        // search permission, so it is listed as a file; the way up counts as a folder and gets a
        // slash.
        wrong += expect_equal("noexec", rows, "../ sub/ lnk ");
        return wrong;
    });
    // rfind from position 0 matches only at the very start, so a report that merely contains
    // "skip:" still counts as a failure. The skip is issued here because it must act on the
    // parent's test.
    if (out.rfind("skip:", 0) == 0) GTEST_SKIP() << out;
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace GLUI_Internal
