// A text field's char buffer as its live variable, for LiveValue: what the
// library writes there never passes the buffer's size and always ends in a
// NUL; what it reads stops at the first NUL, or before the last byte if
// the program left none.
#pragma once

#include <cstddef>
#include <string>

namespace GLUI_Internal {

struct TextBuffer {
    char *data;
    std::size_t size;  // in bytes, the NUL's included; at least 1

    // The characters it holds at most.
    std::size_t room() const { return size - 1; }
};

// The text, cut to the room, and its NUL.
void live_write(TextBuffer *var, const std::string &v);
void live_read(const TextBuffer *var, std::string &v);

}  // namespace GLUI_Internal
