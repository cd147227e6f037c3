// xclip as the other program of the selection tests: reading a selection
// to the end, or owning one with a file's bytes until another client
// takes it; and the files it reads.
#pragma once

#include "vtest/session.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace xclip {

// A file that goes away with the test.
class TempFile {
public:
    explicit TempFile(const std::string &content)
    {
        char name[] = "/tmp/vellumor-selection-XXXXXX";
        const int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path_ = name;
        std::ofstream(path_, std::ios::binary) << content;
    }
    ~TempFile() { unlink(path_.c_str()); }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    const std::string &path() const { return path_; }

private:
    std::string path_;
};

// The owner of "clipboard" or "primary" on the server.
inline Window owner(Display *d, const std::string &selection)
{
    const Atom atom = XInternAtom(d, selection == "clipboard" ? "CLIPBOARD" : "PRIMARY", False);
    return XGetSelectionOwner(d, atom);
}

struct Run {
    int status = -1;
    std::string output;
};

// xclip to the end, reading a selection.
inline Run out(const std::string &display, const std::vector<std::string> &args)
{
    vtest::Process p("/usr/bin/xclip", args, display);
    const std::optional<vtest::ExitStatus> s = p.wait_exit(vtest::patience);
    EXPECT_TRUE(s) << "xclip did not end\n" << p.describe();
    return Run{s ? s->code() : -1, p.output()};
}

// xclip owning `selection` with `file`'s bytes, until another client takes
// it; returns once it owns it.
inline std::unique_ptr<vtest::Process> in(vtest::XClient &x, const std::string &display,
                                          const std::string &selection, const TempFile &file,
                                          const std::vector<std::string> &more = {})
{
    const Window before = owner(x.display(), selection);
    std::vector<std::string> args{"-i", "-quiet", "-selection", selection};
    args.insert(args.end(), more.begin(), more.end());
    auto p = std::make_unique<vtest::Process>("/usr/bin/xclip", args, display,
                                              vtest::Environment{},
                                              vtest::Descriptors{{0, file.path()}});
    // Seen taking it, or saying it has: with -quiet it writes that it waits
    // for requests once it owns the selection, which a window of the same
    // id as the owner before (or a program taking it back at once) hides.
    EXPECT_TRUE(vtest::wait_until(
        [&] {
            const Window now = owner(x.display(), selection);
            if (now != None && now != before)
                return true;
            p->read_available();
            return p->errors().find("Waiting for selection requests") != std::string::npos;
        },
        vtest::patience))
        << "xclip never took " << selection << "\n"
        << p->describe();
    return p;
}

}  // namespace xclip
