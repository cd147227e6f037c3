/*
 * Turns environment variables into run settings, and a run's output, memory figure and log into
 * text or a verdict that a test can show. The functions share no state and need no order among
 * themselves. `summary` reads from a live process and `resident_kib` from /proc, while the
 * sanitizer and log checks work on text already collected. Evidence is cut to a few thousand
 * bytes, or to a few lines around the mismatch.
 */
#include "storm_support.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace storm {

// ---------------------------------------------------------------- settings

long env_number(const char *name, long fallback)
{
    const char *v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    char *end = nullptr;
    const long n = std::strtol(v, &end, 10);
    // `end` stops at the first character strtol could not use, so "12" passes while "12x", "12 "
    // and a lone blank throw.
    if (*end != '\0')
        throw std::runtime_error(std::string(name) + " is not a number: " + v);
    return n;
}

std::uint64_t seed_from_env(const char *name)
{
    const char *v = std::getenv(name);
    if (v && *v)
        return std::strtoull(v, nullptr, 10);
    std::random_device device;
    // Two 32-bit draws fill the upper and lower halves; without the cast, shifting a 32-bit value
    // by 32 would be undefined.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::vector<std::string> env_words(const char *name)
{
    std::vector<std::string> words;
    const char *v = std::getenv(name);
    if (!v)
        return words;
    std::istringstream in(v);
    std::string w;
    // Splits at white space alone: quotes are not special, so no word can contain a blank.
    while (in >> w)
        words.push_back(w);
    return words;
}

// ---------------------------------------------------------------- judging a run

Point origin_of(viewer_x::Viewer &v)
{
    const vtest::Geometry g = v.x->geometry(v.window);
    return Point{g.x, g.y};
}

std::string summary(vtest::Process &program)
{
    program.read_available();
    // The zero timeout asks for the state without waiting for a running program to end.
    const std::optional<vtest::ExitStatus> status = program.wait_exit(Millis{0});
    const std::string &out = program.output();
    const std::string &err = program.errors();
    std::ostringstream s;
    // The size test below keeps the unsigned subtraction from wrapping: 5000 bytes start at 2000,
    // 100 bytes at 0.
    s << "program: " << program.executable() << "\nstate: "
      << (status ? "ended with " + status->describe() : std::string("running")) << "\n"
      << "standard output (" << out.size() << " bytes), the end:\n"
      << vtest::visible(out.substr(out.size() > 3000 ? out.size() - 3000 : 0)) << "\n"
      << "standard error (" << err.size() << " bytes), the start:\n"
      << vtest::visible(err.substr(0, 4000)) << "\n";
    return s.str();
}

long resident_kib(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The offset 6 steps over "VmRSS:"; strtol then skips the blanks and stops before the unit.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

std::string sanitizer_report(const std::string &errors)
{
    for (const char *mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                             "AddressSanitizer:DEADLYSIGNAL", "runtime error:",
                             "SUMMARY: UndefinedBehaviorSanitizer", "SUMMARY: AddressSanitizer"}) {
        // Marks are tried in list order, so an "ERROR:" heading is preferred to a "SUMMARY:" line
        // wherever each stands.
        const std::size_t at = errors.find(mark);
        if (at != std::string::npos) {
            // Back up to the start of the line, to keep what precedes the mark, such as the source
            // position before "runtime error:".
            const std::size_t from = errors.rfind('\n', at);
            return errors.substr(from == std::string::npos ? 0 : from + 1, 4000);
        }
    }
    return "";
}

std::string save_artifact(const std::string &name, const std::string &text)
{
    std::string path = vtest::artifact_path(name);  // ".../test-artifacts/<name>.png"
    const std::size_t dot = path.rfind(".png");
    if (dot != std::string::npos)
        path.erase(dot);
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

::testing::AssertionResult log_is_well_formed(const std::string &log, const vlog::Visitor &visit)
{
    const vlog::Result r = vlog::check_log(log, {}, visit);
    if (r.ok)
        return ::testing::AssertionSuccess();
    // The lines around the place, for the failure message.
    std::size_t from = r.offset;
    // Stops on the fourth newline back, so up to three whole lines precede the failing one; the
    // loop after it adds up to two following lines.
    for (int lines = 0; from > 0 && lines < 4; --from)
        if (log[from - 1] == '\n')
            ++lines;
    std::size_t to = log.find('\n', r.offset);
    for (int lines = 0; to != std::string::npos && lines < 2; ++lines)
        to = log.find('\n', to + 1);
    const std::string context = log.substr(from, to == std::string::npos ? std::string::npos
                                                                       : to + 1 - from);
    return ::testing::AssertionFailure() << "the log stops matching at " << r.message()
                                         << "\naround there:\n"
                                         << vtest::visible(context);
}

}  // namespace storm
