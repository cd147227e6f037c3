// A number the user types in a field, steps or drags: the value of a
// spinner and of a number text field. It holds the number (a decimal, see
// value_rules.h), the float the program sees in the live variable, the
// limits, and the text field that shows it, and applies value_rules.h's
// rules to every way the number changes:
//
//   way                          the number                   the field
//   set_limits (set_*_limits)    brought within them          shows it, unless edited
//   set_value (set_*_val)        the float's decimal, or      the edit ends, shows it
//                                the int itself
//   set_text (set_text)          the text's number, or none   the edit ends, shows it
//   follow (sync_live)           the variable's, unless       shows it, unless edited
//                                the user is typing
//   commit (Enter, Tab, a click  the typing's, if edited      shows it, selected
//   elsewhere)                   and a number
//   take (arrows, drags, wheel)  the number given             unchanged
//
// Every way makes the number whole for an int control and brings it within
// the limits. Only commit and take are the user's: they say whether the
// value the program sees changed, and the owner then calls back. That
// value is the float nearest the number, or for an int control the number
// itself: every int the variable can hold, exactly. Nothing
// here redraws or calls back; the owner does both.
#pragma once

#include <cstddef>
#include <string>

#include "glui_internal.h"  // LiveValue
#include "text_field.h"
#include "value_rules.h"

namespace GLUI_Internal {

class NumberEntry {
public:
    // `whole` for an int control. Starts from what `value`'s variable
    // holds, as follow() takes a number the program writes (a value that is
    // not finite starts at 0), without writing it back; the field shows it.
    // `max_len` is the longest text read as a number.
    NumberEntry(bool whole, LiveValue<double> value, TextField &field, std::size_t max_len);

    bool whole() const { return limits_.whole; }
    // The value the program sees as a float, and as the nearest int
    // (INT_MIN or INT_MAX beyond the int range).
    float value() const { return static_cast<float>(value_.get()); }
    int int_value() const;
    // The number itself, which may hold more digits than its float.
    double number() const { return number_; }
    const Limits &limits() const { return limits_; }
    // What the field shows for the number: "%ld" for an int control, else
    // format_value's.
    std::string text() const;

    // The limits in either order, as limit_type (GLUI_LIMIT_CLAMP, _WRAP or
    // _NONE) says, then the number within them.
    void set_limits(double low, double high, int limit_type);
    // The program's value (a float, or an int); false, changing nothing,
    // when it is not finite.
    bool set_value(double v);
    // The program's text as a number; false, changing nothing (an edit
    // goes on), when it is not entirely one.
    bool set_text(const char *text);
    // What the program wrote in the variable, unless the user is typing
    // or the rules leave nothing new to show; true when the field shows a
    // new number.
    bool follow();
    // Ends the user's typing: an edited field's text, read as a number,
    // becomes the number (refused text changes nothing); either way the
    // edit goes on from the number shown, selected. False with no edit.
    // True when the value the program sees changed.
    bool commit();
    // A number the user gave by other means than typing (an arrow, a drag,
    // the wheel); true when the value the program sees changed.
    bool take(double number);
    // The number in the field, selected or not.
    void show(bool select_all);

private:
    // During an edit, the field's selection stays as it was.
    void show_keeping_selection();
    // The value the program sees for `number`: the float nearest it, or
    // for an int control the number itself.
    double seen(double number) const;

    LiveValue<double> value_;
    Limits limits_;
    TextField &field_;
    std::size_t max_len_;
    double number_ = 0.0;
};

}  // namespace GLUI_Internal
