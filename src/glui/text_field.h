// The editable one-line field of the spinner and the text field: its text
// being edited, the view scrolled to keep the caret in sight, the caret a
// click places, the keys that edit it, the refusal of a key it has no room
// for, and how it draws. The owner decides what the text means: it shows a
// value in the field, and reads the text back when the user commits it.
//
//   key                                   result    field
//   printable character                   Used      inserted (replacing the selection);
//                                                   refused visibly when there is no room
//   Backspace, Delete                     Used      erased
//   Left, Right, Home, End (special)      Used      caret moved
//   Enter, Tab, Escape                    Enter, Tab, Escape: the owner commits or abandons
//   any other key                         Ignored
//
// A refusal shows (in the refusal colour) until the next key or the end of
// the edit.
#pragma once

#include "glui_internal.h"

#include <cstddef>
#include <string>

#include "event.h"
#include "text_edit.h"

namespace GLUI_Internal {

class Painter;
class Metrics;

class TextField {
public:
    explicit TextField(std::size_t max_length) : edit_(max_length) {}

    const std::string &text() const { return edit_.text(); }
    const TextEdit &edit() const { return edit_; }
    // The user is editing: the field has the focus and shows a caret.
    bool editing() const { return editing_; }
    // The user changed the text since it last showed the value.
    bool edited() const { return edited_; }
    bool key_refused() const { return key_refused_; }

    // Shows the owner's value, selected or not; nothing is edited then.
    void show(const std::string &value_text, bool select_all = false);
    // Editing starts, from the value shown, scrolled to the start.
    void begin(const std::string &value_text, bool select_all);
    // Editing ends; the refusal with it.
    void end();
    // The edit goes on from the value shown again (after a commit or an
    // abandon): selected, scrolled to the start, no refusal.
    void restart(const std::string &value_text);

    enum class Key { Ignored, Used, Enter, Tab, Escape };
    // Feeds a key (Key or Special event); `look_changed` says whether the
    // field needs drawing again, whatever the result.
    Key key(const Event &e, bool *look_changed);
    // A click at window x over text drawn from `text_x`: the caret goes to
    // the nearest place between characters.
    void click(int x, int text_x, const Metrics &m);
    // Scrolls so that the caret stays in a text box `text_width` wide.
    void follow_caret(const Metrics &m, int text_width);

    // The field: sunk, white (or the refusal colour), its text clipped to
    // `inner` with its top at `text_y`; while `focused` and editing, the
    // selection and the caret; focused and not editing, the focus mark.
    void draw(Painter &p, const Rect &field, const Rect &inner, int text_y, bool focused) const;

private:
    TextEdit edit_;
    bool editing_ = false;
    bool edited_ = false;
    bool key_refused_ = false;
    std::size_t first_visible_ = 0;
};

}  // namespace GLUI_Internal
