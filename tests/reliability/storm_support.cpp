#include "storm_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace storm {

// ---------------------------------------------------------------- the layout probe

const Control &PanelState::get(const std::string &kind, const std::string &name) const
{
    for (const Control &c : controls)
        if (c.kind == kind && c.name == name)
            return c;
    throw std::runtime_error("the probe printed no " + kind + " \"" + name + "\"");
}

namespace {

// "key=value" fields of one line; a quoted value may hold spaces.
std::map<std::string, std::string> fields(const std::string &line)
{
    std::map<std::string, std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ')
            ++i;
        const std::size_t eq = line.find('=', i);
        if (eq == std::string::npos)
            break;
        const std::string key = line.substr(i, eq - i);
        std::size_t end;
        std::string value;
        if (eq + 1 < line.size() && line[eq + 1] == '"') {
            end = line.find('"', eq + 2);
            if (end == std::string::npos)
                throw std::runtime_error("unclosed quote in: " + line);
            value = line.substr(eq + 2, end - eq - 2);
            ++end;
        } else {
            end = line.find(' ', eq);
            if (end == std::string::npos)
                end = line.size();
            value = line.substr(eq + 1, end - eq - 1);
        }
        out[key] = value;
        i = end;
    }
    return out;
}

int number(const std::map<std::string, std::string> &f, const std::string &key,
           const std::string &line)
{
    auto it = f.find(key);
    if (it == f.end())
        throw std::runtime_error("no " + key + "= in: " + line);
    return std::stoi(it->second);
}

Rect rect_of(const std::map<std::string, std::string> &f, const std::string &line)
{
    return Rect{number(f, "x", line), number(f, "y", line), number(f, "w", line),
                number(f, "h", line)};
}

Rect part_of(const std::string &value)
{
    Rect r;
    if (std::sscanf(value.c_str(), "%d,%d,%d,%d", &r.x, &r.y, &r.width, &r.height) != 4)
        throw std::runtime_error("bad part rectangle " + value);
    return r;
}

}  // namespace

Layout parse_layout(const std::string &text)
{
    Layout layout;
    PanelState *state = nullptr;
    bool ended = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("subwindow ", 0) == 0) {
            const auto f = fields(line.substr(10));
            layout.subwindows.push_back(rect_of(f, line));
            layout.ids.push_back(number(f, "id", line));
        } else if (line == "state open") {
            state = &layout.open;
        } else if (line == "state closed") {
            state = &layout.closed;
        } else if (line.rfind("control ", 0) == 0) {
            if (!state)
                throw std::runtime_error("a control before any state line: " + line);
            const auto f = fields(line.substr(8));
            Control c;
            c.sub = number(f, "sub", line);
            if (c.sub < 0 || c.sub >= static_cast<int>(layout.subwindows.size()))
                throw std::runtime_error("no such subwindow in: " + line);
            const Rect s = layout.subwindows[static_cast<std::size_t>(c.sub)];
            auto shift = [&](Rect r) { return Rect{r.x + s.x, r.y + s.y, r.width, r.height}; };
            c.kind = f.at("kind");
            c.name = f.count("name") ? f.at("name") : "";
            c.rect = shift(rect_of(f, line));
            for (const char *p : {"box", "field", "up", "down", "pad", "ball", "header"})
                if (f.count(p))
                    c.parts[p] = shift(part_of(f.at(p)));
            state->controls.push_back(c);
        } else if (line == "end") {
            ended = true;
        }
    }
    if (!ended)
        throw std::runtime_error("the layout printout has no \"end\":\n" + text);
    if (layout.subwindows.size() != 2)
        throw std::runtime_error("expected two subwindows in:\n" + text);
    return layout;
}

Layout probe_layout(const std::string &probe, const std::string &display)
{
    vtest::Process p(probe, {}, display);
    const std::optional<vtest::ExitStatus> status = p.wait_exit(vtest::patience);
    if (!status || !status->exited() || status->code() != 0)
        throw std::runtime_error("the layout probe did not finish well\n" + p.describe());
    return parse_layout(p.output());
}

// ---------------------------------------------------------------- settings

long env_number(const char *name, long fallback)
{
    const char *v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    char *end = nullptr;
    const long n = std::strtol(v, &end, 10);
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
    while (in >> w)
        words.push_back(w);
    return words;
}

// ---------------------------------------------------------------- one running viewer

::testing::AssertionResult Viewer::start(const std::string &executable,
                                         const std::vector<std::string> &wrapper,
                                         int screen_width, int screen_height, Millis timeout)
{
    server = std::make_unique<vtest::Xvfb>(screen_width, screen_height);
    if (wrapper.empty()) {
        program = std::make_unique<vtest::Process>(executable, std::vector<std::string>{},
                                                   server->display());
    } else {
        // The wrapper by name, found on PATH as a shell would.
        std::string command = wrapper.front();
        if (command.find('/') == std::string::npos) {
            std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
            std::string dir;
            while (std::getline(path, dir, ':'))
                if (!dir.empty() && access((dir + "/" + command).c_str(), X_OK) == 0) {
                    command = dir + "/" + command;
                    break;
                }
        }
        std::vector<std::string> args(wrapper.begin() + 1, wrapper.end());
        args.push_back(executable);
        program = std::make_unique<vtest::Process>(command, args, server->display());
    }
    x = std::make_unique<vtest::XClient>(server->display());
    const std::optional<Window> found = x->find_window_by_title("Vellumor", timeout);
    if (!found)
        return ::testing::AssertionFailure() << "no Vellumor window appeared\n"
                                             << program->describe();
    window = *found;
    if (!x->wait_mapped(window, timeout))
        return ::testing::AssertionFailure() << "the window was never mapped\n"
                                             << program->describe();
    if (!program->wait_for_output("Drawing Area: ", timeout))
        return ::testing::AssertionFailure() << "no reshape was logged\n" << program->describe();
    const vtest::Geometry g = x->geometry(window);
    origin = Point{g.x, g.y};
    return ::testing::AssertionSuccess();
}

std::string summary(vtest::Process &program)
{
    program.read_available();
    const std::optional<vtest::ExitStatus> status = program.wait_exit(Millis{0});
    const std::string &out = program.output();
    const std::string &err = program.errors();
    std::ostringstream s;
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
        const std::size_t at = errors.find(mark);
        if (at != std::string::npos) {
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
