// The point-symbol index finds a conflicting symbol exactly when testing
// every point feature would, skipping the features it is told to.

#include "labeling/engine/Feature_family.h"
#include "labeling/engine/point_symbol_conflicts.h"
#include "labeling/placement/Point_symbol_index.h"

#include "../engine/engine_fixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace point_symbol_index_test {

using namespace labeling_engine_fixtures;

// Random point and line features go into a Point_symbol_index, and random label footprints are
// then put to it. The expected answer comes from running conflicts_with_point_symbol over the
// point features one by one, leaving out the skipped feature. This is done without wrapping and
// with a wrap of 1000.
TEST(Point_symbol_index, agrees_with_testing_every_point_feature)
{
    for (const double wrap : { 0.0, 1000.0 }) {
        SCOPED_TRACE(wrap);
        const Test_extent view(Envelope_2D(-500, -500, 500, 500), 1000, wrap, 1.5);
        std::mt19937 random(3);
        std::uniform_real_distribution<double> x(-500, 500), size(2, 30), width(5, 80);
        std::vector<std::shared_ptr<Feature_family>> families;
        for (int i = 0; i < 300; ++i) {
            auto f = std::make_shared<Feature_family>(Feature_key { 0, i });
            // Every seventh feature is a line, 43 of the 300. The expected answer ignores them, so
            // an index that reported one where no point symbol conflicts would fail.
            f->geometry_kind = i % 7 == 0 ? Feature_family::line : Feature_family::point;
            f->symbol_size = size(random);
            f->working_parts.push_back(Label_part({ Point_2D { x(random), x(random) } }));
            // The envelopes and the index are built at the resolution of the view that the queries
            // use.
            f->update_point_envelope(view.resolution(), wrap);
            families.push_back(f);
        }
        Point_symbol_index index;
        index.rebuild(families, view.resolution());
        int conflicts = 0;
        for (int i = 0; i < 400; ++i) {
            const Point_2D p { x(random), x(random) };
            const Label_footprint f = Label_footprint::from_baseline(p, { p.x + width(random), p.y }, 12, wrap);
            // Probes 300 to 399 start over at the first feature, so the skipped one is sometimes a
            // line.
            const Feature_family* skip = families[static_cast<std::size_t>(i) % families.size()].get();
            bool expected = false;
            for (const auto& family : families)
                expected = expected
                    || (family.get() != skip && family->geometry_kind == Feature_family::point
                        && conflicts_with_point_symbol(*family, f, view));
            const Feature_family* found = index.first_conflicting(f, view, skip, nullptr);
            // Only whether a conflict exists is compared, not which feature is found, as several
            // symbols may lie under one label.
            EXPECT_EQ(found != nullptr, expected) << i;
            EXPECT_NE(found, skip);
            conflicts += expected;
        }
        EXPECT_GT(conflicts, 20);
        EXPECT_LT(conflicts, 380);
    }
}

} // namespace point_symbol_index_test
