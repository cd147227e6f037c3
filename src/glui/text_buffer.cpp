/*
 * Copies text between a std::string and a fixed char array by byte count, so a cut can fall inside
 * a multi-byte UTF-8 character.
 */
#include "text_buffer.h"

#include <algorithm>
#include <cstring>

namespace GLUI_Internal {

void live_write(TextBuffer *var, const std::string &v)
{
    const std::size_t n = std::min(v.size(), var->room());
    std::memcpy(var->data, v.data(), n);
    var->data[n] = '\0';
}

void live_read(const TextBuffer *var, std::string &v)
{
    const void *nul = std::memchr(var->data, '\0', var->room());
    v.assign(var->data, nul ? static_cast<const char *>(nul) - var->data : var->room());
}

}  // namespace GLUI_Internal
