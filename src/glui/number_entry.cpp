#include "number_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

namespace GLUI_Internal {

NumberEntry::NumberEntry(bool whole, LiveValue<double> value, TextField &field,
                         std::size_t max_len)
    : value_(std::move(value)), field_(field), max_len_(max_len)
{
    if (whole)
        fit_int_range(limits_);
    const double v = value_.get();
    if (std::isfinite(v)) {
        number_ = whole ? std::round(v) : decimal_of(static_cast<float>(v));
        number_ = clamp_number(number_, limits_);
    }
    value_.take(seen(number_));
    field_.show(text());
}

double NumberEntry::seen(double number) const
{
    return seen_value(number, whole());
}

int NumberEntry::int_value() const
{
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(std::clamp(value_.get(), lo, hi)));
}

std::string NumberEntry::text() const
{
    if (whole()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ld", std::lround(value_.get()));
        return buf;
    }
    return format_value(value());
}

bool NumberEntry::take(double number)
{
    if (whole())
        number = std::round(number);
    number_ = clamp_number(number, limits_);
    const double v = seen(number_);
    if (v == value_.get())
        return false;
    value_.set(v);
    return true;
}

void NumberEntry::show(bool select_all)
{
    field_.show(text(), select_all);
}

void NumberEntry::show_keeping_selection()
{
    show(field_.editing() && field_.edit().has_selection());
}

void NumberEntry::set_limits(double low, double high, int limit_type)
{
    limits_ = limits_of(low, high, limit_type == GLUI_LIMIT_CLAMP, limit_type == GLUI_LIMIT_WRAP,
                        whole());
    take(number_);
    if (!field_.edited())
        show_keeping_selection();
}

bool NumberEntry::set_value(double v)
{
    if (!std::isfinite(v))
        return false;
    take(whole() ? v : decimal_of(static_cast<float>(v)));
    field_.end();
    show(false);
    return true;
}

bool NumberEntry::set_text(const char *text)
{
    double number = number_;
    if (!text || commit_text(text, number, limits_, max_len_) == Commit::Refused)
        return false;
    take(number);
    field_.end();
    show(false);
    return true;
}

bool NumberEntry::follow()
{
    // The user's typing stays until the edit ends.
    if (field_.edited())
        return false;
    // Beyond the limits the field shows the limit; the variable keeps what
    // the program wrote.
    const std::optional<double> number =
        followed_number(value_.variable(), value_.get(), whole(), limits_, whole());
    if (!number)
        return false;
    number_ = *number;
    value_.take(seen(number_));
    show_keeping_selection();
    return true;
}

bool NumberEntry::commit()
{
    if (!field_.editing())
        return false;
    // Text the user did not touch only shows the value: reading it back
    // would round the number to what is shown.
    bool changed = false;
    if (field_.edited()) {
        double number = number_;
        if (commit_text(field_.text(), number, limits_, max_len_) != Commit::Refused)
            changed = take(number);
    }
    // Refused or not, the field shows the stored value again, selected so
    // that the next keystroke replaces it.
    field_.restart(text());
    return changed;
}

}  // namespace GLUI_Internal
