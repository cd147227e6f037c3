// Stand-ins for the fuzz targets: a host that does nothing (and keeps a
// clock the target moves), the tests' fixed-width font metrics, and a
// reader that takes what a target needs from the fuzz bytes.
#pragma once

#include <GL/glui.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "event.h"
#include "glui_testing/fake_host.h"
#include "host.h"

namespace fuzz {

// Stops the run with a message libFuzzer keeps next to the input.
#define FUZZ_CHECK(cond, ...)                                                   \
    do {                                                                        \
        if (!(cond)) {                                                          \
            std::fprintf(stderr, "check failed: %s: ", #cond);                  \
            std::fprintf(stderr, __VA_ARGS__);                                  \
            std::fprintf(stderr, "\n");                                         \
            std::abort();                                                       \
        }                                                                       \
    } while (0)

// No window, and a clock that moves only when the input says so.
class NullHost : public GLUI_Internal::DetachedHost {
public:
    NullHost() { current = 1; }
    double now() override { return clock; }

    double clock = 0.0;
};

using glui_testing::FixedMetrics;

// Bytes taken from the front; zeros once they run out.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int number(int lo, int hi)  // lo..hi inclusive
    {
        const unsigned span = static_cast<unsigned>(hi - lo) + 1u;
        const unsigned raw = static_cast<unsigned>(byte()) << 8 | byte();
        return lo + static_cast<int>(raw % span);
    }
    float real()
    {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | byte();
        float f;
        static_assert(sizeof f == sizeof bits);
        __builtin_memcpy(&f, &bits, sizeof f);
        return f;
    }
    // A label: empty, short, or very long, of any bytes but NUL.
    std::string label()
    {
        const int kind = byte() % 4;
        std::size_t n = kind == 0 ? 0 : kind == 3 ? 200 + byte() * 8u : byte() % 24u;
        std::string s;
        const std::uint8_t fill = static_cast<std::uint8_t>(byte() | 1);
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t c = i < 24 ? byte() : fill;
            s.push_back(static_cast<char>(c ? c : 'x'));
        }
        return s;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace fuzz
