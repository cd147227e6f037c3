#include "value_rules.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace glui {

float modifier_factor(Modifiers m) {
    if (m.shift) return kSpinnerShiftFactor;
    if (m.ctrl) return kSpinnerCtrlFactor;
    return 1.0f;
}

float clamp_value(float v, float low, float high) {
    if (high < low) {
        const float t = low;
        low = high;
        high = t;
    }
    if (std::isnan(v)) return low;
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

float clamp_value(float v, const Limits &limits) {
    return limits.clamp ? clamp_value(v, limits.low, limits.high) : v;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<float> parse_number(std::string_view text, std::size_t max_len) {
    if (text.size() > max_len) return std::nullopt;

    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    const std::string_view s = text.substr(b, e - b);

    // Check the whole grammar here; from_chars would also take "inf",
    // "nan" and a prefix of junk.
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t number_start = i;

    // Decimal magnitude of the mantissa: the power of ten just above its
    // leading non-zero digit, ignoring the exponent.
    long magnitude = 0;
    bool nonzero_seen = false;
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) {
        if (s[i] != '0') nonzero_seen = true;
        if (nonzero_seen) ++magnitude;
        ++digits;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) {
            if (s[i] != '0') nonzero_seen = true;
            if (!nonzero_seen) --magnitude;
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return std::nullopt;

    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) exponent_negative = s[i++] == '-';
        std::size_t exponent_digits = 0;
        while (i < s.size() && is_digit(s[i])) {
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
            ++exponent_digits;
            ++i;
        }
        if (exponent_digits == 0) return std::nullopt;
        if (exponent_negative) exponent = -exponent;
    }
    if (i != s.size()) return std::nullopt;

    // from_chars takes no leading '+', so start it after any sign and put
    // the sign back afterwards.
    const char *first = s.data() + number_start;
    const char *last = s.data() + s.size();
    float v = 0.0f;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (nonzero_seen && magnitude + exponent > 0) return std::nullopt;  // too large
        v = 0.0f;                                                            // too small
    } else if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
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

float stepped(float value, int direction, Modifiers m, const Limits &limits) {
    const float delta = static_cast<float>(direction) * kSpinnerStep * modifier_factor(m);
    return clamp_value(value + delta, limits);
}

float dragged(float value_at_press, int pixels_up, Modifiers m, const Limits &limits) {
    const float delta = static_cast<float>(pixels_up) * kSpinnerDragPerPixel * modifier_factor(m);
    return clamp_value(value_at_press + delta, limits);
}

Commit commit_text(std::string_view text, float &value, const Limits &limits, std::size_t max_len) {
    const std::optional<float> parsed = parse_number(text, max_len);
    if (!parsed) return Commit::Refused;
    const float v = clamp_value(*parsed, limits);
    if (v == value) return Commit::Unchanged;
    value = v;
    return Commit::Changed;
}

}  // namespace glui
