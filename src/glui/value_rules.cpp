#include "value_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <system_error>

namespace GLUI_Internal {

float modifier_factor(Modifiers m, const Stepping &s) {
    if (m.shift) return s.shift_factor;
    if (m.ctrl) return s.ctrl_factor;
    return 1.0f;
}

// --- Numbers kept exactly --------------------------------------------------

double decimal_of(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    // to_chars without a precision writes the shortest text that reads back
    // as v; reading that text as a double gives the decimal v stands for.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0.0;
    std::from_chars(buf, written.ptr, d);
    return d;
}

double seen_value(double number, bool exact) {
    return exact ? number : static_cast<double>(nearest_float(number));
}

std::optional<double> followed_number(double written, double shown, bool whole,
                                      const Limits &limits, bool exact) {
    if (!std::isfinite(written) || written == shown) return std::nullopt;
    double number = exact ? written : decimal_of(static_cast<float>(written));
    if (whole) number = std::round(number);
    number = clamp_number(number, limits);
    if (seen_value(number, exact) == shown) return std::nullopt;
    return number;
}

void fit_int_range(Limits &l) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    l.whole = true;
    if (!l.clamp) {
        l.low = lo;
        l.high = hi;
        l.clamp = true;
        l.wrap = false;
        return;
    }
    for (double *limit : {&l.low, &l.high}) {
        // Only a float gives a limit that is not whole: its decimal.
        if (*limit != std::floor(*limit)) *limit = decimal_of(static_cast<float>(*limit));
        *limit = std::clamp(*limit, lo, hi);
    }
}

Limits limits_of(double low, double high, bool clamp, bool wrap, bool whole) {
    Limits l;
    l.low = std::min(low, high);
    l.high = std::max(low, high);
    l.clamp = clamp || wrap;
    l.wrap = wrap;
    if (whole) fit_int_range(l);
    return l;
}

Stepping at_speed(const Stepping &s, float speed) {
    Stepping out = s;
    const double k = decimal_of(speed);
    out.step = nearest_float(decimal_of(s.step) * k);
    out.drag_per_pixel = nearest_float(decimal_of(s.drag_per_pixel) * k);
    if (s.whole) out.step = std::max(1.0f, std::round(out.step));
    return out;
}

float nearest_float(double v) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    // Beyond the float range the conversion is undefined; saturate instead.
    if (v > largest) return std::numeric_limits<float>::max();
    if (v < -largest) return std::numeric_limits<float>::lowest();
    const float f = static_cast<float>(v);
    return f == 0.0f ? 0.0f : f;  // too small for a float: zero, the positive one
}

namespace {

// `count` units of `per_unit` times `factor`, as decimals.
double amount_of(float per_unit, long count, float factor) {
    return decimal_of(per_unit) * static_cast<double>(count) * decimal_of(factor);
}

// `from` plus `amount`, a sum that only rounding keeps apart from zero
// being zero.
double sum_of(double from, double amount) {
    double sum = from + amount;
    // A sum within a few roundings of zero, compared with its terms, is a
    // return to the start: the decimal result is zero.
    const double scale = std::max(std::fabs(from), std::fabs(amount));
    if (std::fabs(sum) <= 8 * std::numeric_limits<double>::epsilon() * scale) sum = 0.0;
    return sum;
}

}  // namespace

double advanced(double from, float per_unit, long count, Modifiers m) {
    return sum_of(from, amount_of(per_unit, count, modifier_factor(m)));
}

namespace {

// More than the distance from f to the decimal it stands for (half a float
// step at most).
double rounding_margin(float f) {
    return std::max(std::fabs(static_cast<double>(f)) * std::numeric_limits<float>::epsilon(),
                    static_cast<double>(std::numeric_limits<float>::denorm_min()));
}

}  // namespace

namespace {

// `number` wrapped round the limits' decimals (see Limits).
double wrapped(double number, double low, double high, bool whole) {
    const double period = high - low + (whole ? 1.0 : 0.0);
    if (!std::isfinite(number) || !(period > 0.0)) return low;
    const bool inside = number >= low && (whole ? number <= high : number < high);
    if (inside) return number;
    double r = number - std::floor((number - low) / period) * period;
    // The division can round across a whole period either way.
    if (r < low) r += period;
    if (r >= low + period) r -= period;
    // A remainder only rounding keeps apart from zero is zero.
    if (std::fabs(r) <= 8 * std::numeric_limits<double>::epsilon() * std::fabs(number)) r = 0.0;
    return r;
}

}  // namespace

WholeBounds whole_bounds(const Limits &limits) {
    // An int control's limits are the numbers themselves; limits that are
    // not whole (set as floats) stop at the whole numbers within them, so
    // that a number at a limit is one the int holds.
    double low = std::ceil(std::min(limits.low, limits.high));
    double high = std::floor(std::max(limits.low, limits.high));
    if (low > high)  // no whole number between them: the nearest to both
        low = high = std::round((limits.low + limits.high) / 2);
    return {low, high};
}

double clamp_number(double number, const Limits &limits) {
    if (!limits.clamp) return number;
    if (limits.whole) {
        const auto [low, high] = whole_bounds(limits);
        if (limits.wrap) return wrapped(number, low, high, true);
        if (std::isnan(number) || number < low) return low;
        return number > high ? high : number;
    }
    const float low = static_cast<float>(std::min(limits.low, limits.high));
    const float high = static_cast<float>(std::max(limits.low, limits.high));
    if (limits.wrap) return wrapped(number, decimal_of(low), decimal_of(high), false);
    // Well inside, the limits' decimals cannot matter; they are worked out
    // only near a limit.
    if (number > low + rounding_margin(low) && number < high - rounding_margin(high)) return number;
    if (std::isnan(number) || number < decimal_of(low)) return decimal_of(low);
    if (number > decimal_of(high)) return decimal_of(high);
    return number;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Text that passed the grammar of parse_number: the number without the
// spaces around it and without its sign.
struct Scanned {
    std::string_view unsigned_number;
    bool negative = false;
    bool nonzero_seen = false;  // a non-zero digit in the mantissa
    long magnitude = 0;         // decimal magnitude of the mantissa, ignoring the exponent
    long exponent = 0;
};

std::optional<Scanned> scan(std::string_view text, std::size_t max_len) {
    if (text.size() > max_len) return std::nullopt;

    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    const std::string_view s = text.substr(b, e - b);

    // Check the whole grammar here; from_chars would also take "inf",
    // "nan" and a prefix of junk.
    Scanned out;
    std::size_t i = 0;
    out.negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t number_start = i;

    // Decimal magnitude of the mantissa: the power of ten just above its
    // leading non-zero digit.
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) {
        if (s[i] != '0') out.nonzero_seen = true;
        if (out.nonzero_seen) ++out.magnitude;
        ++digits;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) {
            if (s[i] != '0') out.nonzero_seen = true;
            if (!out.nonzero_seen) --out.magnitude;
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return std::nullopt;

    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
        std::size_t exponent_digits = 0;
        while (i < s.size() && is_digit(s[i])) {
            if (out.exponent < 100000) out.exponent = out.exponent * 10 + (s[i] - '0');
            ++exponent_digits;
            ++i;
        }
        if (exponent_digits == 0) return std::nullopt;
        if (exponent_negative) out.exponent = -out.exponent;
    }
    if (i != s.size()) return std::nullopt;
    // from_chars takes no leading '+', so it starts after any sign and
    // the sign goes back afterwards.
    out.unsigned_number = s.substr(number_start);
    return out;
}

}  // namespace

namespace {

// The float reading of scanned text; it decides what is refused.
std::optional<float> float_of(const Scanned &s) {
    const char *first = s.unsigned_number.data();
    const char *last = first + s.unsigned_number.size();
    float v = 0.0f;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (s.nonzero_seen && s.magnitude + s.exponent > 0) return std::nullopt;  // too large
        v = 0.0f;                                                                // too small
    } else if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;
    return s.negative ? -v : v;
}

}  // namespace

std::optional<float> parse_number(std::string_view text, std::size_t max_len) {
    const std::optional<Scanned> s = scan(text, max_len);
    if (!s) return std::nullopt;
    return float_of(*s);
}

std::optional<double> parse_decimal(std::string_view text, std::size_t max_len) {
    const std::optional<Scanned> s = scan(text, max_len);
    if (!s || !float_of(*s)) return std::nullopt;  // the same refusals, the float range included
    const char *first = s->unsigned_number.data();
    const char *last = first + s->unsigned_number.size();
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || ptr != last) v = 0.0;  // only too small for a double is left
    return s->negative ? -v : v;
}

std::string format_value(float v) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    if (n <= 0) return "0.0";
    std::string s(buf, static_cast<std::size_t>(n) < sizeof buf ? static_cast<std::size_t>(n)
                                                                  : sizeof buf - 1);
    const std::size_t point = s.find('.');
    if (point != std::string::npos) {
        std::size_t keep = s.size();
        while (keep > point + 2 && s[keep - 1] == '0') --keep;
        s.resize(keep);
    }
    if (s == "-0.0") s = "0.0";
    return s;
}

double stepped(double number, int direction, Modifiers m, const Limits &limits,
               const Stepping &s) {
    return clamp_number(sum_of(number, amount_of(s.step, direction, modifier_factor(m, s))),
                        limits);
}

double dragged(double number_at_press, int pixels_up, Modifiers m, const Limits &limits,
               const Stepping &s) {
    double amount = amount_of(s.drag_per_pixel, pixels_up, modifier_factor(m, s));
    // Whole pixels times short decimals: rounded to a billionth first, so
    // that what binary fractions add or take away cannot move a whole
    // number across (ten pixels of 0.1 are one), then cut toward zero.
    if (s.whole) amount = std::trunc(std::round(amount * 1e9) / 1e9);
    return clamp_number(sum_of(number_at_press, amount), limits);
}

namespace {

// The number committed text gives, clamped; none if it is refused.
std::optional<double> typed_number(std::string_view text, const Limits &limits,
                                   std::size_t max_len) {
    const std::optional<double> parsed = parse_decimal(text, max_len);
    if (!parsed) return std::nullopt;
    return clamp_number(*parsed, limits);
}

}  // namespace

Commit commit_text(std::string_view text, double &number, const Limits &limits,
                   std::size_t max_len) {
    const std::optional<double> typed = typed_number(text, limits, max_len);
    if (!typed) return Commit::Refused;
    const bool changed = nearest_float(*typed) != nearest_float(number);
    number = *typed;
    return changed ? Commit::Changed : Commit::Unchanged;
}

Commit commit_text(std::string_view text, float &value, const Limits &limits, std::size_t max_len) {
    const std::optional<double> typed = typed_number(text, limits, max_len);
    if (!typed) return Commit::Refused;
    const float v = nearest_float(*typed);
    if (v == value) return Commit::Unchanged;
    value = v;
    return Commit::Changed;
}

}  // namespace GLUI_Internal
