#include "value_rules.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <string>

#include "glui_testing/values.h"

namespace GLUI_Internal {
namespace {

using glui_testing::f6;
using glui_testing::micro_f6;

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

TEST(ClampNumber, Cases) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *name;
        double v;
        float low, high;
        double expected;
    };
    const Case cases[] = {
        {"inside", 1.5, -4, 4, 1.5},
        {"below", -9, -4, 4, -4},
        {"above", 9, -4, 4, 4},
        {"at the low limit", -4, -4, 4, -4},
        {"at the high limit", 4, -4, 4, 4},
        {"limits given high first", 9, 4, -4, 4},
        {"limits given high first, below", -9, 4, -4, -4},
        {"equal limits", 3, 2, 2, 2},
        {"plus infinity", inf, -4, 4, 4},
        {"minus infinity", -inf, -4, 4, -4},
        {"NaN gives the low limit", std::numeric_limits<double>::quiet_NaN(), -4, 4, -4},
        // A limit is the decimal its float stands for.
        {"above a decimal limit", 0.35, -0.3f, 0.3f, 0.3},
        {"below a decimal limit", -0.300000001, -0.3f, 0.3f, -0.3},
        {"just inside a decimal limit", 0.2999999, -0.3f, 0.3f, 0.2999999},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(clamp_number(c.v, Limits{c.low, c.high, true}), c.expected);
    }
    EXPECT_EQ(clamp_number(9.0, Limits{-4, 4, false}), 9.0);  // limits that do not clamp
    EXPECT_EQ(clamp_number(9.0, Limits{-4, 4, true}), 4.0);
}

// Limits that wrap, as an angle does: floats into [low, high), ints into
// every whole number from low to high. Each case is exact: the float the
// program sees is the one nearest the decimal expected.
TEST(WrapLimits, ValuesWrapRoundTheirLimitsBothWays) {
    struct Case {
        double v;
        float low, high;
        bool whole;
        double expected;
    };
    const Case cases[] = {
        // Floats, limits 0 and 360: the high limit is the low one.
        {0, 0, 360, false, 0},
        {359.5, 0, 360, false, 359.5},
        {360, 0, 360, false, 0},
        {370.5, 0, 360, false, 10.5},
        {720, 0, 360, false, 0},
        {725.3, 0, 360, false, 5.3},
        {-0.5, 0, 360, false, 359.5},
        {-90, 0, 360, false, 270},
        {-360, 0, 360, false, 0},
        {-725.3, 0, 360, false, 354.7},
        // Negative and decimal limits; limits given high first.
        {190, -180, 180, false, -170},
        {-181, -180, 180, false, 179},
        {180, 180, -180, false, -180},
        {1.05, 0, 1, false, 0.05},
        {-0.1, 0, 1, false, 0.9},
        {0.35, -0.3f, 0.3f, false, -0.25},
        // Ints, limits 0 and 359: every whole number from 0 to 359.
        {359, 0, 359, true, 359},
        {360, 0, 359, true, 0},
        {725, 0, 359, true, 5},
        {-1, 0, 359, true, 359},
        {-360, 0, 359, true, 0},
        {-361, 0, 359, true, 359},
        // Ints, limits 1 and 12, as months.
        {13, 1, 12, true, 1},
        {0, 1, 12, true, 12},
        {-11, 1, 12, true, 1},
        {25, 1, 12, true, 1},
        // Equal limits: the one number they leave.
        {7, 3, 3, true, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.v << " in " << c.low << " .. " << c.high
                                          << (c.whole ? " (int)" : ""));
        Limits l = limits_of(c.low, c.high, false, true, c.whole);
        const double got = clamp_number(c.v, l);
        EXPECT_EQ(nearest_float(got), nearest_float(c.expected)) << got;
        EXPECT_LT(std::fabs(got - c.expected), 1e-9) << got;
    }
}

TEST(WrapLimits, NonFiniteNumbersGiveTheLowLimitAndLimitsThatDoNotApplyLeaveNumbersAlone) {
    const double inf = std::numeric_limits<double>::infinity();
    const Limits angle = limits_of(0, 360, false, true, false);
    EXPECT_EQ(clamp_number(inf, angle), 0.0);
    EXPECT_EQ(clamp_number(-inf, angle), 0.0);
    EXPECT_EQ(clamp_number(std::numeric_limits<double>::quiet_NaN(), angle), 0.0);
    EXPECT_EQ(clamp_number(370.0, limits_of(0, 360, false, false, false)), 370.0);
    EXPECT_EQ(clamp_number(370.0, limits_of(0, 360, true, false, false)), 360.0);
    // An int control's wrapping limits stay within the int range.
    const Limits huge = limits_of(-3e9f, 3e9f, false, true, true);
    EXPECT_TRUE(huge.wrap);
    EXPECT_EQ(huge.low, -2147483648.0);
    EXPECT_EQ(huge.high, 2147483647.0);
}

// An int control's limits are ints, exact over the whole int range: its
// own limits, or the ends of the range when it has none.
TEST(IntLimits, IntsAreKeptExactlyAndClampedToTheRangeOrTheLimits) {
    const double inf = std::numeric_limits<double>::infinity();
    constexpr double kMax = 2147483647.0, kMin = -2147483648.0;
    struct Case {
        const char *name;
        double number;
        double low, high;
        int type;  // 0 none (the int range), 1 clamp, 2 wrap
        double expected;
    };
    const Case cases[] = {
        {"just past 2^24", 16777217, 0, 0, 0, 16777217},
        {"past 2^24, negative", -123456789, 0, 0, 0, -123456789},
        {"the largest int", kMax, 0, 0, 0, kMax},
        {"the smallest int", kMin, 0, 0, 0, kMin},
        {"past the largest int", kMax + 1, 0, 0, 0, kMax},
        {"far past it", 99999999999999.0, 0, 0, 0, kMax},
        {"past the smallest int", kMin - 1, 0, 0, 0, kMin},
        {"minus infinity", -inf, 0, 0, 0, kMin},
        {"limits between floats", 2000000002, -16777217, 2000000001, 1, 2000000001},
        {"limits between floats, below", -16777218, -16777217, 2000000001, 1, -16777217},
        {"limits past the range", 3e9, -3e9, 3e9, 1, kMax},
        {"wrapping at the ends of the range", kMax + 1, kMin, kMax, 2, kMin},
        {"wrapping between floats", 16777218, 0, 16777217, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Limits l = limits_of(c.low, c.high, c.type == 1, c.type == 2, true);
        EXPECT_EQ(clamp_number(c.number, l), c.expected);
    }
    // A variable's int is followed exactly by a control that keeps its
    // number exact, and nothing is new when the control shows it already;
    // one that keeps a float shows the float nearest it.
    const Limits range = limits_of(0, 0, false, false, true);
    EXPECT_EQ(followed_number(16777217.0, 16777216.0, true, range, true), 16777217.0);
    EXPECT_EQ(followed_number(kMax, kMax - 1, true, range, true), kMax);
    EXPECT_EQ(followed_number(16777217.0, 16777217.0, true, range, true), std::nullopt);
    EXPECT_EQ(followed_number(16777217.0, 16777216.0, true, range, false), std::nullopt);
}

// Steps and drags of a spinner with wrapping limits go round: a step past
// the end comes in at the other, a long drag turns several times.
TEST(WrapLimits, StepsAndDragsGoRound) {
    const Modifiers none{};
    const Limits angle = limits_of(0, 360, false, true, false);
    const Limits degrees = limits_of(0, 359, false, true, true);
    EXPECT_EQ(nearest_float(stepped(359.95, 1, none, angle)), 0.05f);
    EXPECT_EQ(nearest_float(stepped(0.0, -1, none, angle)), 359.9f);
    EXPECT_EQ(stepped(359, 1, none, degrees, kIntStepping), 0);
    EXPECT_EQ(stepped(0, -1, none, degrees, kIntStepping), 359);
    EXPECT_EQ(stepped(355, 1, Modifiers{true, false}, degrees, kIntStepping), 5);
    // 0.01 a pixel: 100 pixels down from 0.5 is 359.5.
    EXPECT_EQ(nearest_float(dragged(0.5, -100, none, angle)), 359.5f);
    // An int: one a pixel with Shift, 730 pixels up from 10 is 20.
    EXPECT_EQ(dragged(10, 730, Modifiers{true, false}, degrees, kIntStepping), 20);
}

TEST(SpinnerSpeed, StepsAndPixelsScaleWithTheSpeed) {
    struct Case {
        float speed;
        float float_step, float_drag;
        float int_step, int_drag;
    };
    const Case cases[] = {
        {1.0f, 0.1f, 0.01f, 1.0f, 0.1f},
        {2.0f, 0.2f, 0.02f, 2.0f, 0.2f},
        {0.5f, 0.05f, 0.005f, 1.0f, 0.05f},
        {10.0f, 1.0f, 0.1f, 10.0f, 1.0f},
        {0.01f, 0.001f, 0.0001f, 1.0f, 0.001f},
        {2.5f, 0.25f, 0.025f, 3.0f, 0.25f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        const Stepping f = at_speed(kFloatStepping, c.speed);
        const Stepping i = at_speed(kIntStepping, c.speed);
        EXPECT_EQ(f.step, c.float_step);
        EXPECT_EQ(f.drag_per_pixel, c.float_drag);
        EXPECT_EQ(i.step, c.int_step);
        EXPECT_EQ(i.drag_per_pixel, c.int_drag);
        EXPECT_TRUE(i.whole);
        EXPECT_FALSE(f.whole);
    }
    // At speed 2, ten clicks up from 1 are exactly 3; an int spinner's
    // 25-pixel drag at speed 2 is 5 whole numbers.
    double v = 1.0;
    for (int k = 0; k < 10; ++k)
        v = stepped(v, 1, Modifiers{}, Limits{}, at_speed(kFloatStepping, 2.0f));
    EXPECT_EQ(nearest_float(v), 3.0f);
    EXPECT_EQ(dragged(0, 25, Modifiers{}, Limits{}, at_speed(kIntStepping, 2.0f)), 5);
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
        // The number a float stands for, moved: the float nearest the
        // decimal result, exactly.
        const double from = decimal_of(c.value);
        const double v = c.drag ? dragged(from, c.amount, c.mods, c.limits)
                                : stepped(from, c.amount, c.mods, c.limits);
        EXPECT_EQ(nearest_float(v), c.expected);
    }
}

// An int spinner's table: whole steps, Ctrl no finer, and a drag of whole
// numbers that counts the travel toward zero, exactly at every tenth pixel.
TEST(StepAndDrag, IntStepsAndDragsAreWholeNumbers) {
    const Modifiers none{}, shift{true, false}, ctrl{false, true}, both{true, true};
    const Limits unlimited{};
    struct Case {
        const char *name;
        bool drag;
        double number;
        int amount;
        Modifiers mods;
        double expected;
    };
    const Case cases[] = {
        {"click up", false, 5, 1, none, 6},         {"click down", false, 5, -1, none, 4},
        {"click up, Shift", false, 5, 1, shift, 15}, {"click up, Ctrl", false, 5, 1, ctrl, 6},
        {"click, both: Shift", false, 5, -1, both, -5},
        {"drag 9 px", true, 5, 9, none, 5},          {"drag 10 px", true, 5, 10, none, 6},
        {"drag -9 px", true, 5, -9, none, 5},        {"drag -10 px", true, 5, -10, none, 4},
        {"drag 7 px, Shift", true, 5, 7, shift, 12}, {"drag 25 px, Ctrl", true, -5, 25, ctrl, -3},
        {"drag -25 px from -5", true, -5, -25, none, -7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double v = c.drag ? dragged(c.number, c.amount, c.mods, unlimited, kIntStepping)
                                : stepped(c.number, c.amount, c.mods, unlimited, kIntStepping);
        EXPECT_EQ(v, c.expected);
    }
    for (int pixels = -5000; pixels <= 5000; ++pixels) {
        SCOPED_TRACE(pixels);
        ASSERT_EQ(dragged(0, pixels, none, unlimited, kIntStepping), pixels / 10);
        ASSERT_EQ(dragged(3, pixels, shift, unlimited, kIntStepping), 3 + pixels);
    }
}

TEST(ExactNumbers, DecimalOfAFloatIsTheShortestDecimalThatReadsBackAsIt) {
    struct Case {
        float v;
        double decimal;
    };
    const Case cases[] = {
        {0.1f, 0.1},         {1.1f, 1.1},     {0.005f, 0.005},  {-3.5f, -3.5},
        {1.23456f, 1.23456}, {4.0f, 4.0},     {0.0f, 0.0},      {1e-30f, 1e-30},
        {FLT_MAX, 3.4028235e38}, {16777217.0f, 16777216.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.decimal);
        EXPECT_EQ(decimal_of(c.v), c.decimal);
        EXPECT_EQ(nearest_float(decimal_of(c.v)), c.v) << "reads back as the same float";
    }
}

TEST(ExactNumbers, NearestFloatKeepsZeroPositiveAndSaturates) {
    EXPECT_FALSE(std::signbit(nearest_float(-0.0)));
    EXPECT_EQ(nearest_float(1.23456), 1.23456f);
    EXPECT_FALSE(std::signbit(nearest_float(-1e-50)));  // too small: zero, the positive one
    EXPECT_EQ(nearest_float(1e300), FLT_MAX);
    EXPECT_EQ(nearest_float(-1e300), -FLT_MAX);
    EXPECT_TRUE(std::isnan(nearest_float(std::numeric_limits<double>::quiet_NaN())));
}

// Whole counts of decimal amounts from a fixed start print exactly what the
// decimal arithmetic gives, however many there are, and coming back to the
// start gives the start (positive zero included).
TEST(ExactNumbers, AdvancedByWholeCountsDoesNotDrift) {
    const Modifiers none{}, shift{true, false}, ctrl{false, true};
    struct Case {
        const char *name;
        long long from;  // millionths
        float per_unit;
        Modifiers mods;
        long long unit;  // millionths, with the modifiers
    };
    const Case cases[] = {
        {"steps of 0.1 from 1", 1000000, kSpinnerStep, none, 100000},
        {"steps of 0.01 from -4", -4000000, kSpinnerStep, ctrl, 10000},
        {"steps of 1 from 0.35", 350000, kSpinnerStep, shift, 1000000},
        {"pixels of 0.005 from 0", 0, 0.005f, none, 5000},
        {"pixels of 0.05 from 0.3", 300000, 0.005f, shift, 50000},
        {"pixels of 0.0005 from -0.7", -700000, 0.005f, ctrl, 500},
        {"pixels of 0.01 from 2.345678", 2345678, kSpinnerDragPerPixel, none, 10000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double from = decimal_of(nearest_float(static_cast<double>(c.from) / 1e6));
        for (long count = -800; count <= 800; ++count) {
            // Where a float still holds six decimals.
            if (std::llabs(c.from + count * c.unit) > 8000000) continue;
            const float v = nearest_float(advanced(from, c.per_unit, count, c.mods));
            ASSERT_EQ(f6(v), micro_f6(c.from + count * c.unit)) << count << " units";
            if (c.from + count * c.unit == 0) {
                ASSERT_FALSE(std::signbit(v)) << "negative zero after " << count << " units";
            }
        }
    }
}

TEST(ExactNumbers, ParseDecimalKeepsTheDigitsAFloatCannot) {
    EXPECT_EQ(parse_decimal("1.2345678901", 32), std::optional<double>(1.2345678901));
    EXPECT_EQ(parse_decimal(" -0.25 ", 32), std::optional<double>(-0.25));
    EXPECT_EQ(parse_decimal("1e-50", 32), std::optional<double>(1e-50));
    EXPECT_EQ(parse_decimal("1e-400", 32), std::optional<double>(0.0));
    // The same refusals as parse_number, the float range included.
    for (const char *text : {"", "abc", "1e39", "inf", "nan", "0x10", "1,5", "--1", "12345"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_decimal(text, 4).has_value());
        EXPECT_EQ(parse_decimal(text, 4).has_value(), parse_number(text, 4).has_value());
    }
    // 64 characters of leading zeros and a long decimal.
    const std::string long_text = std::string(40, '0') + "2.5000000000000000000001";
    ASSERT_EQ(long_text.size(), 64u);
    EXPECT_EQ(parse_decimal(long_text, 64), std::optional<double>(2.5));
}

TEST(ExactNumbers, CommitKeepsTheNumberTypedAndSaysWhetherTheFloatChanged) {
    struct Case {
        double stored;
        const char *text;
        Commit result;
        double number_after;
    };
    const Case cases[] = {
        {1.0, "1.23456", Commit::Changed, 1.23456},
        {1.23456, "1.234560", Commit::Unchanged, 1.23456},
        {1.2345678, "1.23456781", Commit::Unchanged, 1.23456781},  // the same float
        {1.0, "9", Commit::Changed, 4.0},
        {4.0, "9", Commit::Unchanged, 4.0},
        {1.0, "-0", Commit::Changed, 0.0},
        {1.0, "1.2.3", Commit::Refused, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        double number = c.stored;
        EXPECT_EQ(commit_text(c.text, number, kScale, kFieldMax), c.result);
        EXPECT_EQ(number, c.number_after);
    }
}

}  // namespace
}  // namespace GLUI_Internal
