// Waiting for a condition with a deadline instead of sleeping for a guess.
#pragma once

#include <chrono>
#include <thread>

namespace vtest {

using Millis = std::chrono::milliseconds;

// How long a test waits for anything a healthy program does at once. Only a
// broken program ever uses it up, so it can be generous enough for a slow,
// loaded machine or a sanitizer build.
constexpr Millis patience{60000};

// Calls `predicate` every `interval` until it returns true (then true) or
// `timeout` has passed (then false). The predicate is always tried at least
// once, and once more at the deadline.
template <class Predicate>
bool wait_until(Predicate &&predicate, Millis timeout, Millis interval = Millis{20})
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (predicate())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return predicate();
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(interval, deadline - now));
    }
}

}  // namespace vtest
