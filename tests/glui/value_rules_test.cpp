#include "value_rules.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

namespace glui {
namespace {

// The "Scale" spinner's limits.
const Limits kScale{-4.0f, 4.0f, true};
constexpr std::size_t kFieldMax = 12;

// Committing field text to a spinner holding 1.0 with limits -4 .. 4.
TEST(SpinnerText, CommitRules) {
    struct Case {
        const char *text;
        Commit result;
        float value_after;
    };
    const Case cases[] = {
        // Read, clamped, stored.
        {"9", Commit::Changed, 4.0f},
        {"-9", Commit::Changed, -4.0f},
        {"4", Commit::Changed, 4.0f},
        {"-4.0", Commit::Changed, -4.0f},
        {"2.5", Commit::Changed, 2.5f},
        {"+2.5", Commit::Changed, 2.5f},
        {"-0.25", Commit::Changed, -0.25f},
        {".5", Commit::Changed, 0.5f},
        {"3.", Commit::Changed, 3.0f},
        {"2e-1", Commit::Changed, 0.2f},
        {"-2.5E-1", Commit::Changed, -0.25f},
        {"1e3", Commit::Changed, 4.0f},
        {"-1e30", Commit::Changed, -4.0f},
        {"  3  ", Commit::Changed, 3.0f},
        {"1e-50", Commit::Changed, 0.0f},  // too small for a float: zero
        // Same value as stored: no callback.
        {"1", Commit::Unchanged, 1.0f},
        {"1.0", Commit::Unchanged, 1.0f},
        {" 1.000 ", Commit::Unchanged, 1.0f},
        {"0001", Commit::Unchanged, 1.0f},
        {"10e-1", Commit::Unchanged, 1.0f},
        {"1e0", Commit::Unchanged, 1.0f},
        // Refused: nothing changes.
        {"", Commit::Refused, 1.0f},
        {"   ", Commit::Refused, 1.0f},
        {"abc", Commit::Refused, 1.0f},
        {"1.2.3", Commit::Refused, 1.0f},
        {"1e", Commit::Refused, 1.0f},
        {"1e+", Commit::Refused, 1.0f},
        {"1e-", Commit::Refused, 1.0f},
        {"12abc", Commit::Refused, 1.0f},
        {"2 x", Commit::Refused, 1.0f},
        {"1 2", Commit::Refused, 1.0f},
        {"2f", Commit::Refused, 1.0f},
        {"1,5", Commit::Refused, 1.0f},
        {"nan", Commit::Refused, 1.0f},
        {"NaN", Commit::Refused, 1.0f},
        {"-nan", Commit::Refused, 1.0f},
        {"inf", Commit::Refused, 1.0f},
        {"-inf", Commit::Refused, 1.0f},
        {"INF", Commit::Refused, 1.0f},
        {"infinity", Commit::Refused, 1.0f},
        {"0x10", Commit::Refused, 1.0f},
        {"0x1p2", Commit::Refused, 1.0f},
        {"1e39", Commit::Refused, 1.0f},
        {"-1e39", Commit::Refused, 1.0f},
        {"3.5e38", Commit::Refused, 1.0f},
        {"1e9999999999", Commit::Refused, 1.0f},
        {"+", Commit::Refused, 1.0f},
        {"-", Commit::Refused, 1.0f},
        {".", Commit::Refused, 1.0f},
        {"-.", Commit::Refused, 1.0f},
        {".e1", Commit::Refused, 1.0f},
        {"e5", Commit::Refused, 1.0f},
        {"--1", Commit::Refused, 1.0f},
        {"+-1", Commit::Refused, 1.0f},
        {"- 1", Commit::Refused, 1.0f},
        {"\t1", Commit::Refused, 1.0f},
        {"1\n", Commit::Refused, 1.0f},
        {"1234567890123", Commit::Refused, 1.0f},  // 13 characters: longer than the field
        {"2            ", Commit::Refused, 1.0f},  // 13 with the spaces, which count too
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        float value = 1.0f;
        EXPECT_EQ(commit_text(c.text, value, kScale, kFieldMax), c.result);
        EXPECT_FLOAT_EQ(value, c.value_after);
        if (c.result == Commit::Refused) {
            EXPECT_EQ(format_value(value), "1.0");  // the field shows the old value again
        }
    }
}

TEST(SpinnerText, UnchangedWhenClampedValueIsAlreadyStored) {
    struct Case {
        float stored;
        const char *text;
        Commit result;
        float value_after;
    };
    const Case cases[] = {
        {4.0f, "9", Commit::Unchanged, 4.0f},
        {4.0f, "4.0", Commit::Unchanged, 4.0f},
        {-4.0f, "-1e6", Commit::Unchanged, -4.0f},
        {0.0f, "-0", Commit::Unchanged, 0.0f},
        {-4.0f, "9", Commit::Changed, 4.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        float value = c.stored;
        EXPECT_EQ(commit_text(c.text, value, kScale, kFieldMax), c.result);
        EXPECT_EQ(value, c.value_after);
    }
}

TEST(ParseNumber, AcceptedValuesWithoutLimits) {
    struct Case {
        const char *text;
        float value;
    };
    const Case cases[] = {
        {"0", 0.0f},           {"-0", 0.0f},          {"9", 9.0f},
        {"-9", -9.0f},         {"123.456", 123.456f}, {"1e3", 1000.0f},
        {"1E+2", 100.0f},      {"-2.5E-1", -0.25f},   {".5", 0.5f},
        {"5.", 5.0f},          {"007.50", 7.5f},      {"  -3.25 ", -3.25f},
        {"3.4028234e38", FLT_MAX},                    {"-3.4028234e38", -FLT_MAX},
        {"1e-50", 0.0f},       {"0.000e99999", 0.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<float> v = parse_number(c.text, 32);
        ASSERT_TRUE(v.has_value());
        EXPECT_FLOAT_EQ(*v, c.value);
    }
}

TEST(ParseNumber, LengthLimitCountsTheRawText) {
    EXPECT_TRUE(parse_number("1234567890", 10).has_value());
    EXPECT_FALSE(parse_number("12345678901", 10).has_value());
    EXPECT_FALSE(parse_number(" 1", 1).has_value());
    EXPECT_FALSE(parse_number("", 0).has_value());
}

TEST(ClampValue, Cases) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *name;
        float v, low, high, expected;
    };
    const Case cases[] = {
        {"inside", 1.5f, -4, 4, 1.5f},
        {"below", -9, -4, 4, -4},
        {"above", 9, -4, 4, 4},
        {"at the low limit", -4, -4, 4, -4},
        {"at the high limit", 4, -4, 4, 4},
        {"limits given high first", 9, 4, -4, 4},
        {"limits given high first, below", -9, 4, -4, -4},
        {"equal limits", 3, 2, 2, 2},
        {"plus infinity", inf, -4, 4, 4},
        {"minus infinity", -inf, -4, 4, -4},
        {"NaN gives the low limit", std::numeric_limits<float>::quiet_NaN(), -4, 4, -4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clamp_value(c.v, c.low, c.high), c.expected);
    }
    EXPECT_EQ(clamp_value(9.0f, Limits{-4, 4, false}), 9.0f);  // limits that do not clamp
    EXPECT_EQ(clamp_value(9.0f, Limits{-4, 4, true}), 4.0f);
}

TEST(FormatValue, Cases) {
    struct Case {
        float v;
        const char *text;
    };
    const Case cases[] = {
        {1.0f, "1.0"},      {4.0f, "4.0"},        {-4.0f, "-4.0"},    {0.0f, "0.0"},
        {-0.0f, "0.0"},     {-0.0004f, "0.0"},    {0.0004f, "0.0"},   {0.005f, "0.005"},
        {1.2345f, "1.235"}, {1.2344f, "1.234"},   {0.1f, "0.1"},      {1.1f, "1.1"},
        {2.5f, "2.5"},      {-1.25f, "-1.25"},    {10.0f, "10.0"},    {0.9999f, "1.0"},
        {3.14159f, "3.142"}, {1234.5f, "1234.5"}, {-0.0005f, "-0.001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_value(c.v), c.text);
    }
    // The largest float does not overflow the buffer.
    EXPECT_EQ(format_value(FLT_MAX).substr(0, 10), "3402823466");
}

// What the field shows reads back as the number it shows.
TEST(FormatValue, ReadsBack) {
    for (float v : {1.0f, -4.0f, 0.005f, 2.345f, -3.999f, 1234.5f}) {
        SCOPED_TRACE(v);
        const std::optional<float> back = parse_number(format_value(v), 32);
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, v, 0.0005f);
    }
}

TEST(StepAndDrag, Arithmetic) {
    const Modifiers none{}, shift{true, false}, ctrl{false, true}, both{true, true};
    const Limits unlimited{};
    struct Case {
        const char *name;
        bool drag;  // else an arrow click
        float value;
        int amount;  // direction for a click, pixels up for a drag
        Modifiers mods;
        Limits limits;
        float expected;
    };
    const Case cases[] = {
        {"click up", false, 1.0f, 1, none, kScale, 1.1f},
        {"click down", false, 1.0f, -1, none, kScale, 0.9f},
        {"click up, Shift", false, 1.0f, 1, shift, kScale, 2.0f},
        {"click down, Shift", false, 1.0f, -1, shift, kScale, 0.0f},
        {"click up, Ctrl", false, 1.0f, 1, ctrl, kScale, 1.01f},
        {"click up, Shift and Ctrl: Shift wins", false, 1.0f, 1, both, kScale, 2.0f},
        {"click up at the limit", false, 3.95f, 1, none, kScale, 4.0f},
        {"click down at the limit", false, -3.95f, -1, shift, kScale, -4.0f},
        {"click up past the limit, unlimited", false, 3.95f, 1, shift, unlimited, 4.95f},
        {"drag still", true, 1.0f, 0, shift, kScale, 1.0f},
        {"drag 10 px up", true, 1.0f, 10, none, kScale, 1.1f},
        {"drag 10 px down", true, 1.0f, -10, none, kScale, 0.9f},
        {"drag 1 px up", true, 0.0f, 1, none, kScale, 0.01f},
        {"drag 10 px up, Shift", true, 1.0f, 10, shift, kScale, 2.0f},
        {"drag 10 px up, Ctrl", true, 1.0f, 10, ctrl, kScale, 1.01f},
        {"drag 10 px up, Shift and Ctrl", true, 1.0f, 10, both, kScale, 2.0f},
        {"drag far up", true, 1.0f, 1000, none, kScale, 4.0f},
        {"drag far down", true, 1.0f, -1000, none, kScale, -4.0f},
        {"drag far up, unlimited", true, 1.0f, 1000, none, unlimited, 11.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const float v = c.drag ? dragged(c.value, c.amount, c.mods, c.limits)
                               : stepped(c.value, c.amount, c.mods, c.limits);
        EXPECT_NEAR(v, c.expected, 1e-6f);
    }
}

}  // namespace
}  // namespace glui
