// Program output shown in a message: every byte readable.
#pragma once

#include <string>
#include <string_view>

namespace vtest {

enum class Lines {
    split,  // each line of the text on a line of its own, in quotes of its own
    one,    // all on one line
};

// `text` in double quotes with control characters, quotes and backslashes
// written as C escapes (\n, \r, \t, \b, \", \\, \x1b), for failure messages.
std::string visible(std::string_view text, Lines lines = Lines::split);

}  // namespace vtest
