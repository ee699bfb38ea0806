// The symbol a class breaks renderer gives random features, against a
// direct reading of the engine's rule written here: normalise the value,
// compare it with the minimum value, then visit the breaks by ascending
// maximum with their lower bounds and the tolerance.

#include "Graphic_feature.h"

#include "symbology/ClassBreaksRenderer.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/Symbol_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace VexaRuntimeQt;
using VexaRuntimeQt::test::Graphic_feature;

namespace ClassBreaksOracleTest {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Break
{
    double minimum;
    double maximum;
    const void* symbol;
};

struct Classification
{
    double minimum_value = nan;
    int normalization = 0;
    double total = nan;
    std::vector<Break> breaks; // ascending maximum, one per maximum
    const void* default_symbol = nullptr;

    // A ten-millionth of the narrowest gap between two numbers; without
    // one (a single break and no minimum value) a ten-millionth.
    double tolerance() const
    {
        double smallest = std::numeric_limits<double>::infinity();
        double previous = minimum_value;
        for (const Break& b : breaks) {
            if (b.maximum == minimum_value)
                continue;
            const double gap = b.maximum - previous;
            if (std::isfinite(gap))
                smallest = std::min(smallest, gap);
            previous = b.maximum;
        }
        return std::isfinite(smallest) ? 1e-7 * smallest : 1e-7;
    }

    // The symbol of the value v with the normalisation field's value n.
    const void* symbol_of(double v, double n) const
    {
        if (normalization == 1 && n != 0)
            v /= n;
        else if (normalization == 2 && v > 0)
            v = std::log10(v);
        else if (normalization == 3 && !std::isnan(total) && total != 0)
            v = v / total * 100;
        if (v < minimum_value)
            return default_symbol;
        const double t = tolerance();
        if (std::fabs(v - minimum_value) < t && !breaks.empty())
            return breaks.front().symbol;
        double previous = minimum_value;
        for (const Break& b : breaks) {
            const double lower = std::isnan(b.minimum) ? previous : b.minimum;
            if ((lower < v && v <= b.maximum) || std::fabs(v - b.maximum) < t)
                return b.symbol;
            previous = b.maximum;
        }
        return default_symbol;
    }
};

const void* engine_of(const Symbol& symbol)
{
    return symbol.get_impl() ? symbol.get_impl()->engine() : nullptr;
}

TEST(ClassBreaksOracle, RandomBreaksAndValuesGetTheRuleSymbol)
{
    std::mt19937 random(4242);
    const auto uniform
        = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    int compared = 0;
    for (int round = 0; round < 40; ++round) {
        ClassBreaksRenderer renderer;
        renderer.setAttributeName(QStringLiteral("value"));
        Classification rule;
        rule.normalization = round % 4;
        renderer.setNormalizationType(rule.normalization);
        if (rule.normalization == 1)
            renderer.setNormalizationField(QStringLiteral("by"));
        if (rule.normalization == 3) {
            rule.total = uniform(10, 1000);
            renderer.setNormalizationTotal(rule.total);
        }
        if (round % 3 != 0) {
            rule.minimum_value = uniform(-50, 0);
            renderer.setMinimumValue(rule.minimum_value);
        }
        const SimpleMarkerSymbol fallback;
        renderer.setDefaultSymbol(fallback);
        rule.default_symbol = engine_of(fallback);

        // Breaks from a sorted set of edges; some without a minimum, some
        // sharing an edge.
        std::vector<double> edges;
        const int count = 1 + int(random() % 8);
        for (int i = 0; i <= count; ++i)
            edges.push_back(std::round(uniform(-40, 120) * 4) / 4);
        std::sort(edges.begin(), edges.end());
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        for (std::size_t i = 1; i < edges.size(); ++i) {
            const SimpleMarkerSymbol symbol(QColor(0, 0, 255), int(i), SimpleMarkerSymbolStyleSquare);
            const double minimum = random() % 4 == 0 ? nan : edges[i - 1];
            renderer.addBreak(minimum, edges[i], symbol);
            rule.breaks.push_back({ minimum, edges[i], engine_of(symbol) });
        }
        ASSERT_EQ(renderer.classBreaks().size(), int(rule.breaks.size()));

        for (int i = 0; i < 2000; ++i) {
            Graphic_feature feature;
            // Values on and around the edges as well as between them.
            double value = uniform(-60, 140);
            if (i % 5 == 0 && !edges.empty())
                value = edges[std::size_t(random()) % edges.size()] + (i % 10 == 0 ? 1e-9 : 0);
            feature.set("value", Graphic_feature::Variant(value));
            double by = 1;
            if (rule.normalization == 1) {
                by = i % 7 == 0 ? 0 : uniform(0.5, 4);
                feature.set("by", Graphic_feature::Variant(by));
            }
            const void* expected = rule.symbol_of(value, by);
            const void* got = engine_of(renderer.symbol(&feature));
            ASSERT_EQ(got, expected) << "round " << round << ", value " << value << ", normalisation "
                                     << rule.normalization;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 40 * 2000);
}

} // namespace ClassBreaksOracleTest
