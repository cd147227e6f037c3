// The keys that end the edit of a one-line field, and what its owner (a
// spinner, an edit text: both the same) does with them. The field hands
// them back untouched (TextField::key answers Key::Ends); every other key
// is the field's own. Plain logic: the owner commits and reverts.
//
//   key (a Key event, any modifiers)  the owner                 the key
//   Enter (13)                        commits the typing        used
//   Tab (9), Shift+Tab                commits the typing        passed on: the window
//                                                               moves the focus on (back)
//   Escape (27)                       reverts: the value shown  used
//                                     again, selected
//   anything else, a Special key      nothing (no value): not a key that ends the edit
//   numbered as one of these
//
// A commit stores the typing and calls back only if the value changed; the
// edit then goes on from the value, selected. Keys that are the owner's
// own come apart from this: a spinner's Up and Down commit and then step
// (spinner.cpp); a command line takes plain Enter, Tab and Escape first
// (command_line.cpp); a text box breaks the line and tabs (text_box.cpp).
#pragma once

#include <optional>

#include "event.h"

namespace GLUI_Internal {

struct FieldEnd {
    enum class Act { commit, revert };
    Act act;
    // The control keeps the key; otherwise the window takes it.
    bool used;

    bool operator==(const FieldEnd &o) const { return act == o.act && used == o.used; }
};

std::optional<FieldEnd> field_end(const Event &e);

}  // namespace GLUI_Internal
