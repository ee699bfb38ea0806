// The class breaks renderer: ranges, the derived tolerance, normalisation,
// and its JSON read and written.

#include "map_renderer/renderers/Class_breaks_renderer.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_exception.h"
#include "map_renderer/symbols/Symbol.h"
#include "renderer_fixtures.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Class_breaks_renderer_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Class_breaks_renderer;
using Mr::Renderer;
using Mr::Variant;

// Wraps the members in a renderer on field V whose default symbol has red 9, so a 9 in the tests
// means that no break took the value. A failed cast is recorded but does not stop the test, hence
// the null checks in the callers. Exceptions from the parser pass through, which invalid_message
// relies on.
std::shared_ptr<Class_breaks_renderer> read(const std::string& members)
{
    auto renderer = std::dynamic_pointer_cast<Class_breaks_renderer>(Renderer::create_from_json_text(
        R"({"type":"classBreaks","field":"V","defaultSymbol":)" + fill(9) + "," + members + "}"));
    EXPECT_NE(renderer, nullptr) << members;
    return renderer;
}

// The graphic carries V alone, so tests that normalise by a field build their own graphic with N
// as well.
int red_for(const Class_breaks_renderer& renderer, Variant value)
{
    const auto graphic = graphic_with({ { "V", value } });
    return red_of(renderer.symbol_for_graphic(graphic.get()));
}

// Listed out of order and with the maximum 20 twice, so the reader has to sort the breaks and
// settle the duplicate. The first one listed, red 2, is expected to win over red 7.
const std::string three_breaks = R"("minValue":0,"classBreakInfos":[{"classMaxValue":30,"symbol":)" + fill(3)
    + R"(},{"classMaxValue":10,"symbol":)" + fill(1) + R"(},{"classMaxValue":20,"symbol":)" + fill(2)
    + R"(},{"classMaxValue":20,"symbol":)" + fill(7) + "}]";

TEST(Class_breaks_renderer, values_fall_into_ranges_within_the_tolerance)
{
    const auto renderer = read(three_breaks);
    ASSERT_NE(renderer, nullptr);
    // The narrowest gap is 10, and a ten-millionth of it is 1e-6. The repeated 20 must not count
    // as a gap of zero, which would make the tolerance zero.
    EXPECT_DOUBLE_EQ(renderer->tolerance(), 1e-6);
    // 10.0000005 lies 5e-7 above the maximum 10, inside the tolerance, and stays in the first
    // break; 10.00001 lies 1e-5 above it and falls into the second.
    const struct
    {
        double value;
        int red;
    } cases[] = {
        { 0, 1 },
        { 10, 1 },
        { 10.0000005, 1 },
        { 10.00001, 2 },
        { 20, 2 },
        { 30.0000005, 3 },
        { 31, 9 },
        { -1, 9 },
        { std::nan(""), 9 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(red_for(*renderer, Variant(c.value)), c.red) << c.value;
    // Texts are numbers; a text that is no number takes the default symbol.
    EXPECT_EQ(red_for(*renderer, Variant("15")), 2);
    EXPECT_EQ(red_for(*renderer, Variant("n/a")), 9);
    // An empty value and a missing field both end on the default symbol, whereas a null graphic
    // gets no symbol at all.
    EXPECT_EQ(red_for(*renderer, Variant()), 9);
    const auto without = graphic_with({});
    EXPECT_EQ(red_of(renderer->symbol_for_graphic(without.get())), 9);
    EXPECT_EQ(renderer->symbol_for_graphic(nullptr), nullptr);
}

TEST(Class_breaks_renderer, a_break_with_its_own_minimum_leaves_a_gap)
{
    const auto renderer = read(R"("minValue":0,"classBreakInfos":[{"classMaxValue":10,"symbol":)" + fill(1)
        + R"(},{"classMinValue":15,"classMaxValue":20,"symbol":)" + fill(2) + "}]");
    ASSERT_NE(renderer, nullptr);
    // 12 is above the first maximum 10 and below the second break's own minimum 15, so neither
    // range holds it.
    EXPECT_EQ(red_for(*renderer, Variant(12.0)), 9);
    EXPECT_EQ(red_for(*renderer, Variant(16.0)), 2);

    // A later break reaching below an earlier maximum takes what the earlier
    // one does not.
    const auto overlapping = read(R"("minValue":0,"classBreakInfos":[{"classMaxValue":10,"symbol":)" + fill(1)
        + R"(},{"classMinValue":5,"classMaxValue":20,"symbol":)" + fill(2) + R"(},{"classMaxValue":30,"symbol":)"
        + fill(3) + "}]");
    ASSERT_NE(overlapping, nullptr);
    EXPECT_EQ(red_for(*overlapping, Variant(7.0)), 1);
    EXPECT_EQ(red_for(*overlapping, Variant(12.0)), 2);
    // This value is inside the third break's range, which starts at 20, but it is also within 1e-6
    // of the second break's maximum, and the earlier break wins.
    EXPECT_EQ(red_for(*overlapping, Variant(20.0000001)), 2);
    EXPECT_EQ(red_for(*overlapping, Variant(25.0)), 3);
}

TEST(Class_breaks_renderer, a_minimum_above_the_first_maxima_still_finds_a_break_at_its_maximum)
{
    // The first gap, from the minimum value 5 down to the maximum 2, is
    // negative, and so is the tolerance.
    const auto renderer = read(R"("minValue":5,"classBreakInfos":[{"classMaxValue":2,"symbol":)" + fill(1)
        + R"(},{"classMinValue":6,"classMaxValue":8,"symbol":)" + fill(2) + R"(},{"classMaxValue":12,"symbol":)"
        + fill(3) + "}]");
    ASSERT_NE(renderer, nullptr);
    // The gap 2 - 5 = -3 is the smallest, giving about -3e-7. No distance is less than a negative
    // number, so the tolerance comparison can't match and a value of exactly 8 is found through
    // the inclusive upper bound alone.
    ASSERT_LT(renderer->tolerance(), 0);
    EXPECT_EQ(red_for(*renderer, Variant(8.0)), 2);
    EXPECT_EQ(red_for(*renderer, Variant(7.0)), 2);
    EXPECT_EQ(red_for(*renderer, Variant(12.0)), 3);
    // 4 is below the minimum value 5, which rules it out before a break is looked at.
    EXPECT_EQ(red_for(*renderer, Variant(4.0)), 9);
}

TEST(Class_breaks_renderer, normalisation_divides_or_takes_logarithms)
{
    // The three ranges 0 to 1, 1 to 2 and 2 to 1000 tell a normalised value from a raw one: a raw
    // value in the hundreds lands in the third break, its normalised form in a lower one.
    const std::string breaks = R"("minValue":0,"classBreakInfos":[{"classMaxValue":1,"symbol":)" + fill(1)
        + R"(},{"classMaxValue":2,"symbol":)" + fill(2) + R"(},{"classMaxValue":1000,"symbol":)" + fill(3) + "}]";
    const auto log = read(R"("normalizationType":"vexaNormalizeByLog",)" + breaks);
    ASSERT_NE(log, nullptr);
    // log10(100) is 2, the second maximum. Zero and -5 have no logarithm and are classified as
    // they are: 0 sits on the minimum, -5 below it.
    EXPECT_EQ(red_for(*log, Variant(100.0)), 2);
    EXPECT_EQ(red_for(*log, Variant(0.0)), 1);
    EXPECT_EQ(red_for(*log, Variant(-5.0)), 9);

    const auto percent
        = read(R"("normalizationType":"vexaNormalizeByPercentOfTotal","normalizationTotal":0,)" + breaks);
    ASSERT_NE(percent, nullptr);
    // A total of 0 can't divide, so 500 stays 500 and takes the third break. With a total of
    // 100000, 1500 becomes 1.5 percent and takes the second.
    EXPECT_EQ(red_for(*percent, Variant(500.0)), 3);
    percent->set_normalization_total(100000);
    EXPECT_EQ(red_for(*percent, Variant(1500.0)), 2);

    const auto by_field = read(R"("normalizationType":"vexaNormalizeByField","normalizationField":"N",)" + breaks);
    ASSERT_NE(by_field, nullptr);
    // 30 / 20 = 1.5 takes the second break; with a divisor of 0 the value stays 30 and takes the
    // third.
    const auto divided = graphic_with({ { "V", Variant(30.0) }, { "N", Variant(20.0) } });
    EXPECT_EQ(red_of(by_field->symbol_for_graphic(divided.get())), 2);
    const auto by_zero = graphic_with({ { "V", Variant(30.0) }, { "N", Variant(0.0) } });
    EXPECT_EQ(red_of(by_field->symbol_for_graphic(by_zero.get())), 3);

    // Rows: a normalisation field the table lacks gives the default symbol.
    Gdb::Row_values row;
    // The row's keys are lower case while the renderer names V and N, so the lookup has to ignore
    // case.
    row["v"] = Gdb::Row_value(30.0);
    row["n"] = Gdb::Row_value(std::int32_t(20));
    EXPECT_EQ(red_of(*by_field->symbol_for_row(row, { "v", "n" })), 2);
    // The row still holds n here; leaving it out of the list of field names is what makes the
    // table lack it.
    EXPECT_EQ(red_of(*by_field->symbol_for_row(row, { "v" })), 9);
    row["v"].set_null();
    EXPECT_EQ(red_of(*by_field->symbol_for_row(row, { "v", "n" })), 9);
    row["v"] = Gdb::Row_value("n/a");
    EXPECT_EQ(red_of(*by_field->symbol_for_row(row, { "v", "n" })), 9);
}

// The classification rule written out on its own, to hold the renderer
// against: breaks ascending by maximum, a tolerance of a ten-millionth of
// the narrowest gap between two numbers (1e-7 without one), values below
// the minimum and outside every break on the default symbol.
struct Break_rule
{
    // NaN stands for a break without its own minimum, which then starts at the maximum of the
    // break before it.
    double min = std::nan("");
    double max = 0;
    // The red of the break's symbol serves as its identity when results are compared.
    int red = 0;
};

struct Classification_rule
{
    // NaN stands for no minimum value. Comparisons with NaN are false, so the two checks against
    // the minimum in red_for drop out without a special case.
    double min_value = std::nan("");
    // 0 is none, 1 by field, 2 by logarithm, 3 by percent of total; json_of uses it as an index
    // into its table of names.
    int normalization = 0;
    double total = std::nan("");
    std::vector<Break_rule> breaks;

    // Walks the sorted maxima with the minimum value as the first predecessor. With minimum 0 and
    // maxima 12 and 10 the gaps are 10 and 2, so the result is 2e-7. It is negative when the first
    // maximum lies below the minimum value.
    double tolerance() const
    {
        std::vector<double> maxima;
        for (const auto& b : breaks)
            maxima.push_back(b.max);
        std::sort(maxima.begin(), maxima.end());
        double width = 0;
        bool any = false;
        double previous = min_value;
        for (double max : maxima) {
            // A maximum equal to the minimum value would give a gap of 0 and so a tolerance of 0.
            if (max == min_value)
                continue;
            const double gap = max - previous;
            // Without a minimum value the first gap is NaN and is passed over here; with a single
            // break no gap is left and the fallback 1e-7 applies.
            if (std::isfinite(gap) && (!any || gap < width)) {
                width = gap;
                any = true;
            }
            previous = max;
        }
        return any ? 1e-7 * width : 1e-7;
    }

    // Normalises v, then returns the red of the first matching break in ascending order of
    // maximum, or 200, the red json_of gives the default symbol.
    int red_for(double v, double n) const
    {
        // A zero divisor, a value without a logarithm, or a total that is absent or zero leaves v
        // as it came.
        if (normalization == 1 && n != 0)
            v = v / n;
        else if (normalization == 2 && v > 0)
            v = std::log10(v);
        else if (normalization == 3 && !std::isnan(total) && total != 0)
            v = v / total * 100;
        const double t = tolerance();
        // The breaks keep the order in which json_of writes them, so the sort works on a copy.
        std::vector<Break_rule> sorted = breaks;
        std::sort(sorted.begin(), sorted.end(), [](const Break_rule& a, const Break_rule& b) { return a.max < b.max; });
        // This comes before the tolerance check, so a value just below the minimum takes the
        // default symbol even when it is within the tolerance.
        if (v < min_value)
            return 200;
        // The ranges exclude their lower bound, so a value exactly on the minimum needs this step
        // to reach the first break. It does so even if that break has a higher minimum of its own.
        if (std::fabs(v - min_value) < t && !sorted.empty())
            return sorted.front().red;
        double previous = min_value;
        for (const auto& b : sorted) {
            const double lower = std::isnan(b.min) ? previous : b.min;
            // The upper bound is inclusive and stretched by the tolerance. With maxima 10 and 20,
            // a value a hair above 10 also lies in the second range but is returned by the first
            // break, which is tried earlier.
            if ((lower < v && v <= b.max) || std::fabs(v - b.max) < t)
                return b.red;
            // The next range starts from this maximum whether or not this break had a minimum of
            // its own.
            previous = b.max;
        }
        return 200;
    }
};

// Seventeen significant digits bring a double back unchanged, so the renderer works with the same
// bounds as the rule.
std::string number_text(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Writes the rule as renderer JSON. With min_value_last the minimum follows the breaks, so a
// reader that derives ranges or the tolerance too early would give a different result.
std::string json_of(const Classification_rule& rule, bool min_value_last)
{
    static const char* const normalizations[]
        = { "", "vexaNormalizeByField", "vexaNormalizeByLog", "vexaNormalizeByPercentOfTotal" };
    std::string json = R"({"type":"classBreaks","field":"V","defaultSymbol":)" + fill(200);
    if (rule.normalization != 0)
        json += R"(,"normalizationType":")" + std::string(normalizations[rule.normalization]) + '"';
    if (rule.normalization == 1)
        json += R"(,"normalizationField":"N")";
    // Written for every kind of normalisation, so the renderer also meets totals that it must not
    // apply.
    if (!std::isnan(rule.total))
        json += R"(,"normalizationTotal":)" + number_text(rule.total);
    // JSON has no NaN, so an absent minimum is expressed by leaving the key out.
    const std::string min_value = std::isnan(rule.min_value) ? "" : R"(,"minValue":)" + number_text(rule.min_value);
    if (!min_value_last)
        json += min_value;
    json += R"(,"classBreakInfos":[)";
    for (std::size_t i = 0; i < rule.breaks.size(); ++i) {
        const Break_rule& b = rule.breaks[i];
        json += std::string(i ? "," : "") + "{";
        if (!std::isnan(b.min))
            json += R"("classMinValue":)" + number_text(b.min) + ",";
        json += R"("classMaxValue":)" + number_text(b.max) + R"(,"symbol":)" + fill(b.red) + "}";
    }
    json += "]";
    if (min_value_last)
        json += min_value;
    return json + "}";
}

TEST(Class_breaks_renderer, one_break_without_a_minimum_takes_only_the_values_on_it)
{
    const auto renderer = read(R"("classBreakInfos":[{"classMaxValue":10,"symbol":)" + fill(1) + "}]");
    ASSERT_NE(renderer, nullptr);
    // With neither a minimum nor a second maximum there is no gap to measure, so the fallback
    // tolerance applies.
    EXPECT_DOUBLE_EQ(renderer->tolerance(), 1e-7);
    // The break has no lower bound from anywhere, so it has no range: 5 gets the default symbol,
    // while 10.00000005, 5e-8 from the maximum, is taken by the tolerance.
    const struct
    {
        double value;
        int red;
    } cases[] = { { 10, 1 }, { 10.00000005, 1 }, { 5, 9 }, { 10.001, 9 }, { -1e300, 9 }, { 1e300, 9 } };
    for (const auto& c : cases)
        EXPECT_EQ(red_for(*renderer, Variant(c.value)), c.red) << c.value;
    // A break of its own minimum takes its range.
    const auto ranged
        = read(R"("classBreakInfos":[{"classMinValue":2,"classMaxValue":10,"symbol":)" + fill(1) + "}]");
    ASSERT_NE(ranged, nullptr);
    EXPECT_EQ(red_for(*ranged, Variant(5.0)), 1);
    EXPECT_EQ(red_for(*ranged, Variant(1.0)), 9);
    EXPECT_EQ(red_for(*ranged, Variant(11.0)), 9);
}

TEST(Class_breaks_renderer, random_renderers_classify_as_the_rule_says)
{
    // The fixed seed repeats the same rules from run to run, and the failure messages carry the
    // JSON and the values.
    std::mt19937 random(262);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int round = 0; round < 600; ++round) {
        Classification_rule rule;
        // Each of the four kinds of normalisation gets 150 of the 600 rounds.
        rule.normalization = round % 4;
        if (pick(0, 1))
            rule.min_value = pick(-20, 20) * 0.5;
        // Percent rounds always have a total, one in five of them zero on average; other rounds
        // have one now and then, which must make no difference.
        if (rule.normalization == 3 || pick(0, 3) == 0)
            rule.total = pick(0, 4) == 0 ? 0.0 : pick(1, 400) * 0.25;
        const int count = pick(1, 6);
        std::vector<double> maxima;
        while (int(maxima.size()) < count) {
            // Halves and eighths are exact in binary, and the extra 0.125 makes gaps of uneven
            // width.
            const double max = pick(-40, 80) * 0.5 + (pick(0, 3) == 0 ? 0.125 : 0.0);
            // Maxima must differ: the rule has no answer for duplicates, and a repeated one would
            // bring its tolerance down to 0.
            if (std::find(maxima.begin(), maxima.end(), max) == maxima.end())
                maxima.push_back(max);
        }
        for (int i = 0; i < count; ++i) {
            Break_rule b;
            b.max = maxima[std::size_t(i)];
            b.red = i + 1;
            // About a third of the breaks get a minimum 0.5 to 4 below their maximum, which leaves
            // gaps or overlaps depending on the neighbours.
            if (pick(0, 2) == 0)
                b.min = b.max - pick(1, 8) * 0.5;
            rule.breaks.push_back(b);
        }
        const std::string json = json_of(rule, pick(0, 1) == 1);
        auto renderer = std::dynamic_pointer_cast<Class_breaks_renderer>(Renderer::create_from_json_text(json));
        ASSERT_NE(renderer, nullptr) << json;
        ASSERT_DOUBLE_EQ(renderer->tolerance(), rule.tolerance()) << json;

        // Values on and beside every bound, in and out of every range.
        const double t = std::fabs(rule.tolerance());
        std::vector<double> values { -1e300, 1e300, 0 };
        // Half a tolerance from a bound should still count as on it, two tolerances should not,
        // and a quarter is well clear of it.
        for (double bound : maxima)
            for (double offset : { 0.0, t / 2, -t / 2, 2 * t, -2 * t, 0.25, -0.25 })
                values.push_back(bound + offset);
        if (!std::isnan(rule.min_value))
            for (double offset : { 0.0, t / 2, -t / 2, -0.5 })
                values.push_back(rule.min_value + offset);
        for (int i = 0; i < 10; ++i)
            values.push_back(pick(-5000, 10000) * 0.01);
        for (double value : values) {
            // The divisor makes the quotient land on the same values.
            const double n = rule.normalization == 1 ? (pick(0, 4) == 0 ? 0.0 : 2.0) : 0.0;
            // For the value 10 and the divisor 2 the graphic holds 20, so the quotient is 10
            // again. A divisor of 0 keeps the value itself.
            double v = rule.normalization == 1 && n != 0 ? value * n : value;
            // The power undoes the logarithm up to a factor: 20 becomes 100, whose logarithm is 2.
            // The negated values bring in numbers without a logarithm.
            if (rule.normalization == 2)
                v = pick(0, 5) == 0 ? -value : std::pow(10.0, value / 10);
            // The inverse of the percentage: with a total of 50 the value 10 is stored as 5, and 5
            // / 50 * 100 is 10.
            if (rule.normalization == 3 && !std::isnan(rule.total) && rule.total != 0)
                v = value * rule.total / 100;
            const auto graphic = graphic_with({ { "V", Variant(v) }, { "N", Variant(n) } });
            ASSERT_EQ(red_of(renderer->symbol_for_graphic(graphic.get())), rule.red_for(v, n))
                << json << " v=" << number_text(v) << " n=" << n;
            // Rows take another way into the renderer than graphics and must give the same break.
            Gdb::Row_values row;
            row["v"] = Gdb::Row_value(v);
            row["n"] = Gdb::Row_value(n);
            ASSERT_EQ(red_of(*renderer->symbol_for_row(row, { "v", "n" })), rule.red_for(v, n))
                << json << " row v=" << number_text(v);
        }
    }
}

// Returns the message of the exception that reading the members raises, or "no error" if none is
// raised. Other exception types pass through and fail the test.
std::string invalid_message(const std::string& members)
{
    try {
        read(members);
    } catch (const Common::Invalid_argument_exception& error) {
        return error.message();
    }
    return "no error";
}

TEST(Class_breaks_renderer, json_is_written_in_key_order_with_seventeen_digits)
{
    // The input mixes the key order and holds what must not come back: a field name that percent
    // normalisation does not use, a minimum too large for a double and a null break minimum. The
    // maximum given as the text "2" is written as a number.
    const auto renderer
        = read(R"("normalizationType":"vexaNormalizeByPercentOfTotal","normalizationTotal":0.1,)"
               R"("normalizationField":"ignored","classificationMethod":"manual","minValue":-1e400,)"
               R"("rotationExpression":"[R]","classBreakInfos":[{"classMaxValue":0.1,"label":"a"},)"
               R"({"classMinValue":null,"classMaxValue":"2","description":"b"}],"defaultLabel":"other")");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->write_json(),
        R"({"type":"classBreaks","field":"V","classificationMethod":"manual",)"
        R"("normalizationType":"vexaNormalizeByPercentOfTotal","normalizationTotal":0.10000000000000001,)"
        R"("defaultLabel":"other","defaultSymbol":)"
            + fill(9)
            + R"(,"rotationType":"geographic","rotationExpression":"[R]","classBreakInfos":[)"
              R"({"classMaxValue":0.10000000000000001,"label":"a"},{"classMaxValue":2,"description":"b"}]})");
    EXPECT_EQ(invalid_message(R"("normalizationType":"byField")"), "Invalid JSON. normalization type unknown");
    EXPECT_THROW(read(R"("minValue":[])"), Common::JSON_parser_invalid_token_exception);
    // The setter takes the unknown kind without complaint; the error comes when the renderer is
    // written and no name exists for it.
    renderer->set_normalization_type(7);
    EXPECT_THROW(renderer->write_json(), Common::Invalid_argument_exception);
}

TEST(Class_breaks_renderer, setters_raise_the_changed_flag_when_they_change)
{
    Class_breaks_renderer renderer;
    // The field is already empty, so this is no change. A new default label is one, yet it is not
    // expected to raise the flag.
    renderer.set_field("");
    EXPECT_FALSE(renderer.changed());
    renderer.set_default_label("x");
    EXPECT_FALSE(renderer.changed());
    renderer.set_min_value(5);
    EXPECT_TRUE(renderer.changed());
    EXPECT_EQ(renderer.min_value(), 5);
    renderer.set_changed(false);
    renderer.set_min_value(5);
    EXPECT_FALSE(renderer.changed());
    // NaN is unequal to everything, itself included, so an inequality test sees a change here
    // whatever the total was before.
    renderer.set_normalization_total(std::nan(""));
    EXPECT_TRUE(renderer.changed());

    renderer.set_field("Population");
    renderer.set_normalization_field("Area");
    // Case is ignored and "pop" matches as the beginning of Population, but "Areas", longer than
    // the field's name, does not match Area.
    EXPECT_TRUE(renderer.uses_field("pop"));
    EXPECT_TRUE(renderer.uses_field("AREA"));
    EXPECT_FALSE(renderer.uses_field("Areas"));
    std::vector<std::string> required;
    renderer.add_required_fields(required);
    EXPECT_EQ(required, (std::vector<std::string> { "Population", "Area" }));

    const auto symbol = Renderer::create(Renderer::simple)->symbol_for_graphic(nullptr);
    renderer.set_breaks({ { 0, 10, symbol, "", "" } });
    renderer.set_default_symbol(symbol);
    const auto copy = std::static_pointer_cast<Class_breaks_renderer>(renderer.clone());
    // The clone gets its own default symbol but shares the symbols of its breaks with the
    // original, so a change made to a break's symbol through one shows in the other.
    EXPECT_NE(copy->default_symbol(), symbol);
    std::vector<Mr::Class_break_info> breaks;
    copy->breaks(breaks);
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].symbol, symbol);
    EXPECT_EQ(copy->write_json(), renderer.write_json());
}

// Runs as a callback while the locale is switched. Number parsing that followed a comma locale
// would stop at the point and read "2.5" as 2, and number writing would put a comma into the JSON.
void comma_locale_checks()
{
    const auto renderer = Renderer::create_from_json_text(
        R"({"type":"classBreaks","minValue":0.5,"classBreakInfos":[{"classMaxValue":"2.5"}]})");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(
        renderer->write_json(), R"({"type":"classBreaks","minValue":0.5,"classBreakInfos":[{"classMaxValue":2.5}]})");
    const auto unique = Renderer::create_from_json_text(R"({"type":"uniqueValue","uniqueValueInfos":[{"value":1.5}]})");
    ASSERT_NE(unique, nullptr);
    // The unique value renderer keeps the number 1.5 as text, so its conversion must use a point
    // as well.
    EXPECT_NE(unique->write_json().find(R"("value":"1.5")"), std::string::npos);
    auto rotating = Renderer::create(Renderer::simple);
    rotating->set_rotation_expression("[A]");
    // The angle comes from a text field through the expression; 22.5 is exact in a float, so plain
    // equality holds.
    EXPECT_EQ(rotating->rotation_for_graphic(graphic_with({ { "A", Variant("22.5") } }).get()), 22.5f);
}

TEST(Class_breaks_renderer, numbers_ignore_the_process_locale)
{
    run_under_switching_comma_locale(comma_locale_checks);
}

} // namespace Class_breaks_renderer_test
