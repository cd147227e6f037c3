// The spinner's value rules: reading typed text as a number, limits, the
// text the field shows, and the step and drag arithmetic. All pure.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "event.h"  // Modifiers

namespace glui {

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

// The factor the modifiers apply to a step or a drag (see above).
float modifier_factor(Modifiers m);

struct Limits {
    float low = std::numeric_limits<float>::lowest();
    float high = std::numeric_limits<float>::max();
    bool clamp = false;
};

// v limited to [low, high] (either order). NaN gives the lower limit.
float clamp_value(float v, float low, float high);
// v clamped to the limits when they clamp, else v unchanged.
float clamp_value(float v, const Limits &limits);

// Reads text that is entirely a finite decimal number: optional spaces,
// an optional sign, digits with an optional point (at least one digit),
// an optional exponent (e or E, optional sign, digits), optional spaces.
// Refuses everything else, values beyond the float range, and text longer
// than max_len. Values too small for a float read as zero. Locale-free.
std::optional<float> parse_number(std::string_view text, std::size_t max_len);

// What the spinner field shows: three decimals, trailing zeros removed but
// one kept ("1.0", "-4.0", "0.005"); negative zero shows as "0.0".
std::string format_value(float v);

// Arrow click: `direction` steps up (positive) or down (negative), then
// the limits.
float stepped(float value, int direction, Modifiers m, const Limits &limits);
// Drag: the value at the press plus the travel since the press (pixels,
// up positive), then the limits. A change of modifiers mid-drag rescales
// the whole travel, so callers re-anchor at that moment if they prefer.
float dragged(float value_at_press, int pixels_up, Modifiers m, const Limits &limits);

enum class Commit { Refused, Unchanged, Changed };

// Applies committed field text to `value`: Refused leaves it alone (the
// field should show the old value again), Unchanged means the clamped
// number equals the stored value, Changed means it was stored (the only
// case that calls back).
Commit commit_text(std::string_view text, float &value, const Limits &limits, std::size_t max_len);

}  // namespace glui
