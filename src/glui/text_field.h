// The editable one-line field of the spinner and the text field: its text
// being edited (TextEdit), the view scrolled to keep the caret in sight,
// the keys and pointer gestures that edit and select, copy and paste
// through the X selections, the refusal of what it has no room for, and
// how it draws. The owner decides what the text means: it shows a value in
// the field, and reads the text back when the user commits it.
//
//   key (freeglut's codes)              result    field
//   printable character                 Used      inserted, replacing the selection; refused
//                                                 visibly when there is no room, and a
//                                                 character the field does not take (a
//                                                 Latin-1 byte in a number field, 128..159)
//   Backspace (8), Delete (127)         Used      the selection, else the character erased
//   Ctrl+Backspace (8), Ctrl+Delete     Used      the selection, else back to the start of the
//                                                 word before / on to the end of the next
//                                                 (Ctrl+H arrives as Ctrl+Backspace does)
//   Left, Right, Home, End              Used      caret moved; the selection cleared
//   Ctrl+Left, Ctrl+Right               Used      caret moved a word
//   Shift with any of these moves       Used      the selection extended to the caret
//   Ctrl+A (1)                          Used      all selected
//   Ctrl+C (3), Ctrl+Insert             Used      the selection copied to CLIPBOARD
//   Ctrl+X (24), Shift+Delete           Used      the selection copied and erased
//   Ctrl+V (22), Shift+Insert           Used      CLIPBOARD pasted (see below)
//   Enter, Tab, Escape                  Ends      nothing: the owner commits or reverts
//                                                 (field_keys.h)
//   Ctrl with any other key, any other  Ignored
//
//   pointer                             field
//   left press                          caret there (Shift: selection extended there); the
//                                       owner captures the pointer for the drag
//   motion while held                   selection extended to the pointer; past either end
//                                       of the box, one character beyond the view, which
//                                       scrolls
//   second / third left press near      the word (or run of separators) / all selected
//   the last within the interval
//   release                             the drag ends
//   middle press                        caret there, PRIMARY pasted; nothing captured
//
// A selection the user makes (Shift moves, Ctrl+A, a drag, a double or
// triple click) becomes the PRIMARY selection; the selection the field
// makes itself (all, on focus by Tab and after a commit) does not.
//
// A paste: the text is made one line (line breaks at its start and end
// dropped, then only its first line kept, tabs as spaces, other control
// characters dropped) and replaces the selection. What passes the room is
// cut on a character's boundary and the refusal shows; a number field
// takes a paste only when its text then reads as a number, and shows the
// refusal otherwise. The answer may come later (another program owns the
// selection): it goes in only if the same edit is still going on with the
// same text; otherwise it is dropped. The user's own input after the paste
// waits for the answer (the master holds it), so only what the program
// does meanwhile can end the edit or change the text first.
//
// A refusal shows (in the refusal colour) until the next key or the end of
// the edit.
#pragma once

#include "glui_internal.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "event.h"
#include "text_edit.h"

namespace GLUI_Internal {

class Host;
class Painter;
class Metrics;

// Two presses of the left button this close in time (seconds) and place
// (pixels each way) make a double click; a third, a triple click.
inline constexpr double multi_click_interval = 0.4;
inline constexpr int multi_click_distance = 4;

// Pasted text as a one-line field takes it (see above); `*broken` says
// whether a line break was found (and the rest dropped).
std::string one_line(std::string_view utf8, bool *broken = nullptr);
// How many bytes a paste into a field of `room` bytes is read with: the
// room and ample slack for what one_line drops, within the selections' cap.
std::size_t paste_read_room(std::size_t room);

class TextField {
public:
    enum class Kind { text, number };
    explicit TextField(std::size_t max_length, Kind kind = Kind::text);
    ~TextField();
    TextField(const TextField &) = delete;
    TextField &operator=(const TextField &) = delete;

    // The host whose clock times the clicks and through which the field
    // copies and pastes; `late` runs when a paste's answer changed the field
    // after the event that asked for it (the owner scrolls and draws).
    void attach(Host *host, std::function<void()> late);

    const std::string &text() const { return edit_.text(); }
    const TextEdit &edit() const { return edit_; }
    // The user is editing: the field has the focus and shows a caret.
    bool editing() const { return editing_; }
    // The user changed the text since it last showed the value.
    bool edited() const { return edited_; }
    bool key_refused() const { return key_refused_; }
    // The first byte drawn.
    std::size_t first_visible() const { return first_visible_; }

    // Shows the owner's value, selected or not; nothing is edited then.
    void show(const std::string &value_text, bool select_all = false);
    // Editing starts, from the value shown, scrolled to the start.
    void begin(const std::string &value_text, bool select_all);
    // Editing ends; the refusal with it.
    void end();
    // The edit goes on from the value shown again (after a commit or an
    // abandon): selected, scrolled to the start, no refusal.
    void restart(const std::string &value_text);

    // Ends: a key that ends the edit, left to the owner (field_end says
    // what it does).
    enum class Key { Ignored, Used, Ends };
    // Feeds a key (Key or Special event); `look_changed` says whether the
    // field needs drawing again, whatever the result.
    Key key(const Event &e, bool *look_changed);

    // Pointer events over text drawn from `text_x` in a box `box_width`
    // wide (window pixels). press() says whether the owner is to capture
    // the pointer (a left press: the drag); drag() and release() follow it.
    bool press(const Event &e, int text_x, const Metrics &m);
    void drag(int x, int text_x, int box_width, const Metrics &m);
    void release();
    bool dragging() const { return dragging_; }
    // Scrolls so that the caret stays in a text box `text_width` wide.
    void follow_caret(const Metrics &m, int text_width);

    // --- For an owner that lays the text out itself (a text box's lines) ---
    // Pastes keep their lines (multi_line, text_lines.h) instead of being
    // made one line.
    void keep_lines(bool keep) { keep_lines_ = keep; }
    // press() with the caret position under the pointer worked out by the
    // owner; drag_to() extends a drag's selection to a position.
    bool press_at(const Event &e, std::size_t at);
    void drag_to(std::size_t at);
    // The presses of the current multi-click: 1, 2 (a double click), 3.
    int clicks() const { return clicks_; }
    // Editing starts (or goes on) from the text as it is, the caret where
    // it was: an owner whose text is always the value (a text box).
    void resume();
    // Selects [anchor, caret) as the user's gesture (PRIMARY), keeping the
    // multi-click going: a double or triple click the owner narrows.
    void owner_select(std::size_t anchor, std::size_t caret);
    // A key of the owner's own (a text box's Enter, Tab, Up, Down ...):
    // `op` runs on the edit and says whether it changed anything, with
    // key()'s bookkeeping: the refusal shows until the next key (an edit
    // that did nothing is refused), an edit marks the text edited, a move
    // selecting (Shift) offers PRIMARY.
    enum class Change { edit, move, select };
    void owner_key(Change kind, const std::function<bool(TextEdit &)> &op, bool *look_changed);

    // The field: sunk, white (or the refusal colour), its text clipped to
    // `inner` with its top at `text_y`; while `focused` and editing, the
    // selection and the caret; focused and not editing, the focus mark.
    void draw(Painter &p, const Rect &field, const Rect &inner, int text_y, bool focused) const;

private:
    // The current edit changed in a way a late paste must not outlive.
    void new_edit() { ++edit_id_; }
    bool typed(const Event &e, bool *edit);
    void offer_primary();
    bool copy();
    void request_paste(bool primary);
    // A paste's answer; `late`: after the event that asked for it.
    void take_paste(const std::string &text, bool cut_short, bool late);

    TextEdit edit_;
    Kind kind_;
    Host *host_ = nullptr;
    std::function<void()> late_;
    bool editing_ = false;
    bool edited_ = false;
    bool key_refused_ = false;
    std::size_t first_visible_ = 0;
    std::uint64_t edit_id_ = 0;
    bool keep_lines_ = false;
    // The pointer: a drag, and the last left press, for multi-clicks.
    bool dragging_ = false;
    int clicks_ = 0;
    double last_press_ = 0;
    int last_x_ = 0, last_y_ = 0;
    // Tells a paste's callback whether the field is still there.
    std::shared_ptr<TextField *> self_;
};

}  // namespace GLUI_Internal
