// vellumor_log_check: checks a captured viewer log against the log's
// grammar.
//
//   vellumor_log_check [--allow-bare-end] [--list] [FILE | -]
//
// Reads FILE (standard input when none or "-"). Exit status 0 when the
// whole log is a sequence of the viewer's reports, 1 when it is not (with
// where it stops matching on standard error), 2 when it cannot be read.
// --list prints every report matched, one a line: byte offset and kind.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "log_grammar.h"

int main(int argc, char **argv)
{
    vlog::Options options;
    bool list = false;
    const char *path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--allow-bare-end") == 0) {
            options.allow_bare_prefix_at_end = true;
        } else if (std::strcmp(argv[i], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << "usage: " << argv[0] << " [--allow-bare-end] [--list] [FILE | -]\n";
            return 0;
        } else if (!path && (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0)) {
            path = argv[i];
        } else {
            std::cerr << argv[0] << ": unknown argument " << argv[i] << "\n";
            return 2;
        }
    }

    std::string log;
    std::string name = "<stdin>";
    if (!path || std::strcmp(path, "-") == 0) {
        std::ostringstream all;
        all << std::cin.rdbuf();
        log = all.str();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::cerr << argv[0] << ": cannot read " << path << "\n";
            return 2;
        }
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        name = path;
    }

    vlog::Visitor print;
    if (list)
        print = [](const vlog::Report &r) {
            std::cout << r.offset << " " << vlog::kind_name(r.kind) << "\n";
        };
    const vlog::Result result = vlog::check_log(log, options, print);
    if (!result.ok) {
        std::cerr << name << ": log stops matching at " << result.message() << "\n";
        return 1;
    }
    std::cout << name << ": well formed, " << result.message() << ", " << log.size()
              << " bytes\n";
    return 0;
}
