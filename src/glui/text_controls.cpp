// Static text and the text field.
#include "glui_internal.h"

#include <algorithm>

#include "event.h"
#include "field_keys.h"
#include "look.h"
#include "metrics.h"
#include "number_entry.h"
#include "text_buffer.h"
#include "text_field.h"
#include "utf8.h"
#include "value_rules.h"

using GLUI_Internal::Rect;
using GLUI_Internal::Size;

GLUI_StaticText::GLUI_StaticText(GLUI_Parent parent, const char *name)
    : GLUI_Control(parent.glui(), parent.panel(), name, -1, nullptr)
{
    join();
}

// The label font's metrics size the text, as they place it in draw(), so the measured box fits
// what is drawn.
Size GLUI_StaticText::measure(const GLUI_Internal::Metrics &m, bool) const
{
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    return Size{lm.text_width(name_) + GLUI_Internal::look::text_room,
                lm.line_height() + GLUI_Internal::look::text_room};
}

void GLUI_StaticText::draw(GLUI_Internal::Painter &p) const
{
    p.text(rect_.x, GLUI_Internal::text_top(rect_, label_metrics(p.metrics())), name_,
           GLUI_Internal::look::text, label_font());
}

// ---------------------------------------------------------------------------

namespace {

// An unknown type becomes text, so the rest of the class has three types to deal with. The
// constructor compares the result with its argument to tell that this happened.
int normal_type(int data_type)
{
    if (data_type == GLUI_EDITTEXT_INT || data_type == GLUI_EDITTEXT_FLOAT)
        return data_type;
    return GLUI_EDITTEXT_TEXT;
}

// What a text field takes: UTF-8 with no control characters, up to its
// room in bytes.
bool valid_text(const std::string &text, std::size_t room)
{
    // Text that one_line() would alter is refused here, not repaired. The room counts bytes: with
    // room 3, two characters of two bytes each are already too long.
    return text.size() <= room && GLUI_Internal::utf8_valid(text) &&
           GLUI_Internal::one_line(text) == text;
}

}  // namespace

// Where its parts sit, as place() works them out (GLUI_Internal::PartsRecord).
struct GLUI_EditText::Parts {
    GLUI_Rect label;
    // The whole box; handle() starts an edit by mouse only for a press inside it.
    GLUI_Rect field;
    GLUI_Rect text;  // inside the field
    // Comes from the field's own metrics, while the label's y comes from the label font's.
    int text_y = 0;
};

// The variable is bound by what it is: a number field's through the void *
// its data type names; a text field's as the char buffer or GLUI_String it
// was given as. A variable of the wrong kind for the data type, or a data
// type the library does not know, binds nothing: never read or written.
GLUI_EditText::GLUI_EditText(GLUI_Parent parent, const char *name, int data_type, Var var,
                             int id, GLUI_CB callback)
    : GLUI_Control(parent.glui(), parent.panel(), name, id, callback),
      data_type_(normal_type(data_type)),
      text_value_(std::make_unique<GLUI_Internal::LiveValue<std::string>>()),
      parts_(GLUI_Internal::parts_of<Parts>(this))
{
    const bool known = data_type == data_type_;
    GLUI_Internal::LiveValue<double> number_value;
    // Type and kind must agree in each branch. An int field given a GLUI_String matches none of
    // them, so number_value stays unbound and the field keeps its value to itself.
    if (known && var.at && var.kind == Var::Untyped && data_type_ == GLUI_EDITTEXT_INT)
        number_value = GLUI_Internal::LiveValue<double>(static_cast<int *>(var.at));
    else if (known && var.at && var.kind == Var::Untyped && data_type_ == GLUI_EDITTEXT_FLOAT)
        number_value = GLUI_Internal::LiveValue<double>(static_cast<float *>(var.at));
    else if (known && var.at && data_type_ == GLUI_EDITTEXT_TEXT && var.kind == Var::String)
        *text_value_ = GLUI_Internal::LiveValue<std::string>(static_cast<std::string *>(var.at));
    else if (known && var.at && data_type_ == GLUI_EDITTEXT_TEXT) {
        // An untyped pointer carries no size, so the array behind it must have at least
        // assumed_buffer_size bytes. A Chars variable brings its own count.
        const std::size_t bytes = var.kind == Var::Chars ? var.bytes : assumed_buffer_size;
        // text_value_ is bound through this raw pointer, so buffer_ has to live as long as the
        // binding. text_room() reads it too, which is why it is set before field_ is made.
        buffer_.reset(new GLUI_Internal::TextBuffer{static_cast<char *>(var.at), bytes});
        *text_value_ = GLUI_Internal::LiveValue<std::string>(buffer_.get());
    }
    using Field = GLUI_Internal::TextField;
    field_ = std::make_unique<Field>(is_number() ? GLUI_Spinner::max_text : text_room(),
                                     is_number() ? Field::Kind::number : Field::Kind::text);
    // Scrolls before redrawing, so that the new picture has the caret in view.
    field_->attach(&glui->host(), [this] {
        field_follows_caret();
        redraw();
    });
    // Starts from what the variable holds, if the field takes it; not
    // written back.
    if (is_number()) {
        // The entry works on field_, passed by reference, so the field must exist first. From here
        // on, a non-null number_ is what tells the other methods that this is a number field.
        number_ = std::make_unique<GLUI_Internal::NumberEntry>(
            data_type_ == GLUI_EDITTEXT_INT, number_value, *field_, GLUI_Spinner::max_text);
    } else {
        // A first text that is malformed or too long leaves the control empty while the variable
        // keeps its bytes. sync_live() goes on ignoring them until the program stores something
        // valid.
        if (!valid_text(text_value_->get(), text_room()))
            text_value_->take(std::string());
        field_->show(formatted());
    }
    // By now field_ exists, which draw(), handle() and sync_live() use without a check.
    join();
}

GLUI_EditText::GLUI_EditText(GLUI_Parent parent, const char *name, int data_type, void *live_var,
                             int id, GLUI_CB callback)
    : GLUI_EditText(parent, name, data_type, Var{live_var, 0, Var::Untyped}, id, callback)
{
}

GLUI_EditText::GLUI_EditText(GLUI_Parent parent, const char *name, GLUI_String &live_var, int id,
                             GLUI_CB callback)
    : GLUI_EditText(parent, name, GLUI_EDITTEXT_TEXT, Var{&live_var, 0, Var::String}, id,
                    callback)
{
}

GLUI_EditText::GLUI_EditText(GLUI_Parent parent, const char *name, int *live_var, int id,
                             GLUI_CB callback)
    : GLUI_EditText(parent, name, GLUI_EDITTEXT_INT, live_var, id, callback)
{
}

GLUI_EditText::GLUI_EditText(GLUI_Parent parent, const char *name, float *live_var, int id,
                             GLUI_CB callback)
    : GLUI_EditText(parent, name, GLUI_EDITTEXT_FLOAT, live_var, id, callback)
{
}

// A 16-byte buffer gives 15, or max_text if that is smaller. A GLUI_String, or no variable, gives
// max_text.
std::size_t GLUI_EditText::text_room() const
{
    return buffer_ ? std::min(max_text, buffer_->room()) : max_text;
}

GLUI_EditText::~GLUI_EditText() = default;

GLUI_Rect GLUI_EditText::field_rect() const
{
    return parts_->field;
}

// A text field has no number_ and ignores limits; the number getters answer 0 for it.
void GLUI_EditText::set_float_limits(float low, float high, int limit_type)
{
    if (!number_)
        return;
    number_->set_limits(low, high, limit_type);
    redraw();
}

void GLUI_EditText::set_int_limits(int low, int high, int limit_type)
{
    if (!number_)
        return;
    number_->set_limits(low, high, limit_type);
    redraw();
}

int GLUI_EditText::get_int_val() const
{
    return number_ ? number_->int_value() : 0;
}

float GLUI_EditText::get_float_val() const
{
    return number_ ? number_->value() : 0.0f;
}

void GLUI_EditText::set_int_val(int v)
{
    if (number_ && number_->set_value(v))
        redraw();
}

void GLUI_EditText::set_float_val(float v)
{
    if (number_ && number_->set_value(v))
        redraw();
}

void GLUI_EditText::set_text(const char *text)
{
    const std::string t = text ? text : "";
    if (number_) {
        // A number, as the spinner's set_text takes it.
        if (number_->set_text(t.c_str()))
            redraw();
        return;
    }
    // Unsuitable text is refused whole, not cut: the value, the variable and an edit in progress
    // stay as they were.
    if (!valid_text(t, text_room()))
        return;
    text_value_->set(t);
    // Ends an edit in progress without committing it, so the program's text wins over what the
    // user was typing.
    field_->end();
    show_value(false);
    redraw();
}

// During an edit this is what has been typed so far, which the value and the variable may not have
// yet.
const char *GLUI_EditText::get_text() const
{
    // The field holds the value's text whenever it is not being edited.
    return field_->text().c_str();
}

bool GLUI_EditText::editing() const
{
    return field_->editing();
}

bool GLUI_EditText::key_refused() const
{
    return field_->key_refused();
}

std::string GLUI_EditText::formatted() const
{
    return number_ ? number_->text() : text_value_->get();
}

void GLUI_EditText::show_value(bool select_all)
{
    field_->show(formatted(), select_all);
}

// Carries a change the program made to its variable into the field. It never calls
// value_changed(), since the program already knows.
void GLUI_EditText::sync_live()
{
    if (number_) {
        if (number_->follow())
            redraw();
        return;
    }
    // The user's typing stays until the edit ends.
    if (field_->edited())
        return;
    std::string text = text_value_->variable();
    if (text == text_value_->get() || !valid_text(text, text_room()))
        return;
    // take() adopts the text without writing it back, unlike set() in commit(). If part of the old
    // text was selected during an edit, the whole new text is selected.
    text_value_->take(std::move(text));
    show_value(field_->editing() && field_->edit().has_selection());
    redraw();
}

void GLUI_EditText::commit()
{
    // Without an edit there is nothing to store, so a caller has to commit before it ends the
    // edit.
    if (!field_->editing())
        return;
    bool changed = false;
    if (number_) {
        changed = number_->commit();
    } else {
        // Text the user did not touch only shows the value.
        if (field_->edited() && field_->text() != text_value_->get()) {
            // No valid_text() here: the field was made with text_room() as its limit and is relied
            // on to hold only text that fits.
            text_value_->set(field_->text());
            changed = true;
        }
        // The field shows the value, selected so that the next keystroke
        // replaces it.
        field_->restart(formatted());
    }
    redraw();
    // Comes last, so that whatever it runs finds the new value stored and the field already
    // showing it.
    if (changed)
        value_changed();
}

void GLUI_EditText::focus_changed(bool gained, bool by_keyboard)
{
    if (gained) {
        field_->begin(formatted(), by_keyboard);
    } else {
        // Must come before end(): commit() returns at once when the field is not editing, and the
        // typed text would be lost. show_value() then replaces whatever was left in the field with
        // the stored value.
        commit();
        field_->end();
        show_value(false);
    }
    GLUI_Control::focus_changed(gained, by_keyboard);
}

bool GLUI_EditText::handle_key(const GLUI_Internal::Event &e)
{
    // The focus can outlast an edit: set_text() ends one without moving the focus. The next key
    // then starts a new edit from the current value.
    if (!field_->editing()) {
        field_->begin(formatted(), false);
        redraw();
    }
    bool look_changed = false;
    using K = GLUI_Internal::TextField::Key;
    switch (field_->key(e, &look_changed)) {
    case K::Ends: {
        // The result is dereferenced directly, so key() may answer Ends only for events that
        // field_end() recognises. Keep the two in step when adding a key.
        const GLUI_Internal::FieldEnd end = *GLUI_Internal::field_end(e);
        if (end.act == GLUI_Internal::FieldEnd::Act::commit) {
            commit();
        } else {
            // Cancelling drops the typed text and starts again from the stored value; the edit
            // itself stays open.
            field_->restart(formatted());
            redraw();
        }
        return end.used;
    }
    case K::Used:
        if (look_changed)
            redraw();
        return true;
    case K::Ignored: break;
    }
    // An ignored key can still have changed how the field looks, so it is redrawn although the
    // event is passed on as unused.
    if (look_changed)
        redraw();
    return false;
}

bool GLUI_EditText::handle(const GLUI_Internal::Event &e)
{
    bool used = false;
    switch (e.type) {
    case GLUI_Internal::EventType::Key:
    case GLUI_Internal::EventType::Special: used = handle_key(e); break;
    case GLUI_Internal::EventType::Press:
        if (parts_->field.contains(e.x, e.y)) {
            // A press during an edit only moves within it; beginning again would throw away the
            // typed text.
            if (!field_->editing())
                field_->begin(formatted(), false);
            used = field_->press(e, parts_->text.x, glui->metrics());  // a drag: captured
            redraw();
        }
        break;
    case GLUI_Internal::EventType::Motion:
        field_->drag(e.x, parts_->text.x, parts_->text.w, glui->metrics());
        redraw();
        used = true;
        break;
    case GLUI_Internal::EventType::Release:
    case GLUI_Internal::EventType::Cancel:
        field_->release();
        used = true;
        break;
    }
    // Runs after every event, used or not, because a key, a press or a drag may have moved the
    // caret out of view.
    field_follows_caret();
    return used;
}

// The width is the one from the last place(), so a new layout has to be in parts_ before this can
// scroll correctly.
void GLUI_EditText::field_follows_caret()
{
    field_->follow_caret(glui->metrics(), parts_->text.w);
}

Size GLUI_EditText::measure(const GLUI_Internal::Metrics &m, bool) const
{
    // A number field has the spinner's room; a text field a little more.
    const int field = m.text_width(is_number() ? "-00000.000" : "00000000000000") +
                      2 * GLUI_Internal::look::field_text_inset;
    // The label and the field may use different fonts, so the height is that of the taller one.
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    return Size{GLUI_Internal::label_room(lm, name_) + field,
                std::max(GLUI_Internal::field_height(m), lm.line_height())};
}

void GLUI_EditText::place(const Rect &r, const GLUI_Internal::Metrics &m)
{
    GLUI_Control::place(r, m);
    const GLUI_Internal::Metrics &lm = label_metrics(m);
    const int label = GLUI_Internal::label_room(lm, name_);
    const int ty = GLUI_Internal::text_top(r, m);
    // The field takes what the label leaves. With r.x 10, r.w 200 and a label room of 60, it
    // starts at 70 and is 140 wide, so both end at 210.
    Rect field{r.x + label, r.y, r.w - label, r.h};
    *parts_ = Parts{GLUI_Internal::text_box(r.x, GLUI_Internal::text_top(r, lm), name_, lm), field,
                    GLUI_Internal::inset(field, GLUI_Internal::look::field_text_inset,
                                         GLUI_Internal::look::bevel_inset),
                    ty};
}

void GLUI_EditText::draw(GLUI_Internal::Painter &p) const
{
    if (!name_.empty())
        p.text(parts_->label.x, parts_->label.y, name_, GLUI_Internal::look::text, label_font());
    field_->draw(p, parts_->field, parts_->text, parts_->text_y, has_focus());
}
