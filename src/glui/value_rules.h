// The value rules of the spinner and the translation pads: reading typed
// text as a number, limits, the text the field shows, and the step and
// drag arithmetic, done on decimals so that values do not drift. All pure.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "event.h"  // Modifiers

namespace GLUI_Internal {

// Step and drag constants of a float spinner.
//   arrow click:       value +/- kSpinnerStep
//   drag:              value + kSpinnerDragPerPixel per pixel moved up
//   Shift held:        both multiplied by kSpinnerShiftFactor
//   Ctrl held:         both multiplied by kSpinnerCtrlFactor
//   Shift and Ctrl:    Shift wins
inline constexpr float kSpinnerStep = 0.1f;
inline constexpr float kSpinnerDragPerPixel = 0.01f;
inline constexpr float kSpinnerShiftFactor = 10.0f;
inline constexpr float kSpinnerCtrlFactor = 0.1f;

// How a spinner's arrows and drags change its number:
//
//                    float spinner             int spinner
//   arrow click      +/- 0.1                   +/- 1
//   drag             + 0.01 a pixel moved up   + 0.1 a pixel moved up, in whole numbers:
//                                              the travel since the press counts toward
//                                              zero (9 pixels: 0; 10: 1; -19: -1)
//   Shift held       both x 10                 both x 10: a click 10, a drag 1 a pixel
//   Ctrl held        both x 0.1                as without: an int has no finer step
//   Shift and Ctrl   Shift wins                Shift wins
struct Stepping {
    float step;
    float drag_per_pixel;
    float shift_factor;
    float ctrl_factor;
    bool whole;  // a drag moves by whole numbers only
};
inline constexpr Stepping kFloatStepping{kSpinnerStep, kSpinnerDragPerPixel, kSpinnerShiftFactor,
                                         kSpinnerCtrlFactor, false};
inline constexpr Stepping kIntStepping{1.0f, 0.1f, 10.0f, 1.0f, true};

// The factor the modifiers apply to a step or a drag (see above).
float modifier_factor(Modifiers m, const Stepping &s = kFloatStepping);

// A spinner's stepping at `speed` times its pace (GLUI_Spinner::set_speed):
// a step and a pixel of drag are worth `speed` times as much; a whole
// spinner's step is the nearest whole number to that, at least 1.
//   speed   float step, per pixel     int step, per pixel
//   1       0.1, 0.01                 1, 0.1
//   2       0.2, 0.02                 2, 0.2
//   0.5     0.05, 0.005               1 (not 0.5), 0.05
//   10      1, 0.1                    10, 1
Stepping at_speed(const Stepping &s, float speed);

// A control's limits. Beyond them a number is clamped to the nearer one,
// or wrapped round them as an angle is:
//
//   float control, limits 0 and 360     int control, limits 0 and 359
//   360    -> 0                         360  -> 0
//   370.5  -> 10.5                      -1   -> 359
//   -90    -> 270                       725  -> 5
//   720    -> 0                         359  -> 359
//
// A float wraps into [low, high): the high limit is the low one, as 360
// degrees are 0. An int takes every whole number from low to high, and
// one past high is low again. Between the limits a number is unchanged.
//
// A float control's limits are floats, each standing for its decimal
// (decimal_of). An int control's are the numbers themselves: the ints
// set_int_limits gave, exactly, whatever their size (a float given by
// set_float_limits stands for its decimal there too).
struct Limits {
    double low = std::numeric_limits<float>::lowest();
    double high = std::numeric_limits<float>::max();
    bool clamp = false;  // the limits apply, clamping ...
    bool wrap = false;   // ... or wrapping
    bool whole = false;  // an int control's: see above
};

// What set_int_limits / set_float_limits make: the limits in either order,
// clamping, wrapping or neither, fitted to the int range for a whole
// control (fit_int_range).
Limits limits_of(double low, double high, bool clamp, bool wrap, bool whole);

// --- Numbers kept exactly --------------------------------------------------
//
// A control's value is a decimal number: the one the user typed, or one
// reached from it by whole steps and pixels of travel, each worth a decimal
// amount (0.1, 0.01, 0.005 ...). The arithmetic is done in double on those
// decimals, always from a fixed starting number (the value at the press,
// the number last typed) and a whole count of steps or pixels, so nothing
// accumulates; the program sees the float nearest the result. Ten clicks
// of 0.1 from 1.0 give the float nearest 2.0, which "%f" prints 2.000000,
// however many clicks came before.

// The decimal number a float stands for: the shortest decimal that reads
// back as that float, as the double nearest it (0.1f gives 0.1, where
// converting gives 0.100000001490116...).
double decimal_of(float v);

// The float nearest to v; zero is always +0 (so "%f" never prints
// "-0.000000" for it), and beyond the float range it is the largest float
// of v's sign.
float nearest_float(double v);

// `from` plus `count` times `per_unit` (the decimal that float stands
// for) times the modifiers' factor. A result that only rounding keeps
// apart from zero (the number came back to where it started) is zero.
double advanced(double from, float per_unit, long count, Modifiers m);

// The value the program sees for a control's number: the float nearest it,
// or, for a control that keeps its number `exact` (an int control, whose
// ints go beyond a float's), the number itself.
double seen_value(double number, bool exact);

// An int control's value must fit its int variable: its limits stop at
// INT_MIN and INT_MAX and always apply (clamping there when no others were
// given); it is whole.
void fit_int_range(Limits &l);

// The first and last whole numbers an int control's limits (either order)
// take: limits that are not whole (set as floats) stop at the whole numbers
// within them; with none between them, both are the nearest to both.
struct WholeBounds {
    double low, high;
};
WholeBounds whole_bounds(const Limits &limits);

// `number` limited to the decimals of the limits (either order) when they
// apply, clamped or wrapped (see Limits), else unchanged; NaN (and, when
// wrapping, an infinity) gives the lower limit.
double clamp_number(double number, const Limits &limits);

// A number the program wrote in a control's live variable, as the control
// takes it: whole for an int control, then within the limits. Nothing when
// it is not finite, or when the control already shows it: the float
// nearest it, or, for a control that keeps its number `exact` (an int
// spinner or field, whose ints go beyond a float's), the number itself.
std::optional<double> followed_number(double written, double shown, bool whole,
                                      const Limits &limits, bool exact = false);

// Reads text as parse_number does (same grammar, same refusals) but gives
// the double nearest the decimal written, so that digits beyond a float's
// precision are kept for later steps.
std::optional<double> parse_decimal(std::string_view text, std::size_t max_len);

// Reads text that is entirely a finite decimal number: optional spaces,
// an optional sign, digits with an optional point (at least one digit),
// an optional exponent (e or E, optional sign, digits), optional spaces.
// Refuses everything else, values beyond the float range, and text longer
// than max_len. Values too small for a float read as zero. Locale-free.
std::optional<float> parse_number(std::string_view text, std::size_t max_len);

// What the spinner field shows: three decimals, trailing zeros removed but
// one kept ("1.0", "-4.0", "0.005"); negative zero shows as "0.0".
std::string format_value(float v);

// Arrow click: `direction` steps up (positive) or down (negative) from
// `number`, then the limits.
double stepped(double number, int direction, Modifiers m, const Limits &limits,
               const Stepping &s = kFloatStepping);
// Drag: the number at the press plus the travel since the press (pixels,
// up positive), then the limits. A change of modifiers mid-drag rescales
// the whole travel, so callers re-anchor at that moment if they prefer.
double dragged(double number_at_press, int pixels_up, Modifiers m, const Limits &limits,
               const Stepping &s = kFloatStepping);

enum class Commit { Refused, Unchanged, Changed };

// Applies committed field text to `number`: Refused leaves it alone (the
// field should show the old value again); otherwise the number typed,
// clamped, replaces it, and the result says whether the float the program
// sees changed (Changed, the only case that calls back) or not (Unchanged:
// "1.50" over 1.5, or 9 over the upper limit 4).
Commit commit_text(std::string_view text, double &number, const Limits &limits,
                   std::size_t max_len);
// The same for a control that keeps only the float.
Commit commit_text(std::string_view text, float &value, const Limits &limits, std::size_t max_len);

}  // namespace GLUI_Internal
