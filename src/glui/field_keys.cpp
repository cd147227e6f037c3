/*
 * Turns one event into a commit or revert decision, keeping no state between calls.
 */
#include "field_keys.h"

namespace GLUI_Internal {

std::optional<FieldEnd> field_end(const Event &e)
{
    // Special codes share e.key, so a 13 there must not read as Enter.
    if (e.type != EventType::Key)
        return std::nullopt;
    switch (e.key) {
    case KEY_ENTER: return FieldEnd{FieldEnd::Act::commit, true};
    case KEY_TAB: return FieldEnd{FieldEnd::Act::commit, false};
    case KEY_ESCAPE: return FieldEnd{FieldEnd::Act::revert, true};
    default: return std::nullopt;
    }
}

}  // namespace GLUI_Internal
