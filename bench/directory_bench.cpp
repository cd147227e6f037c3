// vellumor_directory_bench: what reading a folder costs a file browser.
//
// Folders of 1 000 and 20 000 entries, made in a temporary folder at the
// start (a tenth of them folders, one in fifty a link to a folder, one in a
// hundred a dangling link, a few names with é, the rest files), timed for:
//   ReadDirectory  the whole read: realpath, readdir, a stat for each link,
//                  the shown names and the sort (CPU time counts the
//                  kernel's part too; user_ms and system_ms split it)
//   MakeListing    the library's own part alone: shown names and the sort of
//                  entries already read
//   BrowserOpen    a GLUI_FileBrowser (display-free) reading the folder and
//                  filling its list: what the user waits for (user_ms is
//                  the library's own time, system_ms the kernel's)
//
//   vellumor_directory_bench [--quick] [Google Benchmark flags]
//
// --quick runs every benchmark for a moment only: a check that they work.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "directory.h"
#include "glui_internal.h"
#include "host.h"
#include "metrics.h"

namespace {

using GLUI_Internal::DirReading;
using GLUI_Internal::RawEntry;

std::string bench_root;
std::map<long, std::string> folders;  // entries -> its folder

std::string name_of(long i)
{
    char buf[64];
    const char *stem = i % 7 == 0 ? "Report" : i % 7 == 3 ? "caf\xC3\xA9" : "photo";
    std::snprintf(buf, sizeof buf, "%s_%05ld%s", stem, (i * 7919) % 100003, i % 10 == 0 ? "" : ".dat");
    return buf;
}

bool make_folder(long entries, std::string *path)
{
    *path = bench_root + "/n" + std::to_string(entries);
    if (mkdir(path->c_str(), 0755) != 0) return false;
    for (long i = 0; i < entries; ++i) {
        const std::string p = *path + "/" + name_of(i);
        bool ok;
        if (i % 10 == 0) ok = mkdir(p.c_str(), 0755) == 0;
        else if (i % 50 == 1) ok = symlink(name_of(0).c_str(), p.c_str()) == 0;
        else if (i % 100 == 2) ok = symlink("nowhere", p.c_str()) == 0;
        else {
            const int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            ok = fd >= 0 && close(fd) == 0;
        }
        if (!ok) {
            std::fprintf(stderr, "cannot make %s: %s\n", p.c_str(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

// This thread's user or system CPU time so far.
double thread_seconds(bool system)
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    const timeval &t = system ? u.ru_stime : u.ru_utime;
    return (double)t.tv_sec + (double)t.tv_usec * 1e-6;
}

void BM_ReadDirectory(benchmark::State &state)
{
    const std::string &path = folders.at(state.range(0));
    std::size_t rows = 0;
    const double user0 = thread_seconds(false), system0 = thread_seconds(true);
    for (auto _ : state) {
        const DirReading r = GLUI_Internal::read_directory(path);
        if (r.error) {
            state.SkipWithError(std::strerror(r.error));
            return;
        }
        rows = r.entries.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = (double)rows;
    // The kernel's part (readdir, stat) apart from the program's own.
    const double runs = (double)state.iterations();
    state.counters["user_ms"] = (thread_seconds(false) - user0) * 1e3 / runs;
    state.counters["system_ms"] = (thread_seconds(true) - system0) * 1e3 / runs;
}

void BM_MakeListing(benchmark::State &state)
{
    // The entries as readdir gives them (its order), read once.
    const DirReading r = GLUI_Internal::read_directory(folders.at(state.range(0)));
    std::vector<RawEntry> raw;
    for (const auto &e : r.entries)
        if (e.kind != GLUI_Internal::DirEntry::Kind::up) raw.push_back({e.name, e.is_folder()});
    std::srand(1);
    for (std::size_t i = raw.size(); i > 1; --i)
        std::swap(raw[i - 1], raw[(std::size_t)std::rand() % i]);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<RawEntry> copy = raw;
        state.ResumeTiming();
        benchmark::DoNotOptimize(GLUI_Internal::make_listing(std::move(copy), false));
    }
}

void BM_BrowserOpen(benchmark::State &state)
{
    const std::string &path = folders.at(state.range(0));
    GLUI_Internal::DetachedHost host;
    GLUI ui(host, GLUI_Internal::font_metrics(), 0);
    GLUI_FileBrowser *fb = new GLUI_FileBrowser(&ui, "Files");
    const double user0 = thread_seconds(false), system0 = thread_seconds(true);
    for (auto _ : state) {
        fb->fbreaddir(path.c_str());
        if (*fb->message()) {
            state.SkipWithError(fb->message());
            return;
        }
        benchmark::DoNotOptimize(fb->list->item_count());
    }
    state.counters["rows"] = (double)fb->list->item_count();
    const double runs = (double)state.iterations();
    state.counters["user_ms"] = (thread_seconds(false) - user0) * 1e3 / runs;
    state.counters["system_ms"] = (thread_seconds(true) - system0) * 1e3 / runs;
}

}  // namespace

BENCHMARK(BM_ReadDirectory)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeListing)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserOpen)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    std::vector<char *> args(argv, argv + argc);
    static char quick_time[] = "--benchmark_min_time=0.002";
    for (char *&a : args)
        if (std::strcmp(a, "--quick") == 0) a = quick_time;
    int n = (int)args.size();
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 2;

    std::error_code ec;
    std::string tmpl = (std::filesystem::temp_directory_path(ec) / "vellumor-dir-bench-XXXXXX").string();
    if (ec || !mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "cannot make a temporary folder: %s\n", std::strerror(errno));
        return 1;
    }
    bench_root = tmpl;
    bool made = true;
    for (const long entries : {1000L, 20000L})
        made = made && make_folder(entries, &folders[entries]);
    if (made) {
        std::cout << "file browser folders; entries made in " << bench_root << "\n" << std::flush;
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    std::filesystem::remove_all(bench_root, ec);
    return made ? 0 : 1;
}
