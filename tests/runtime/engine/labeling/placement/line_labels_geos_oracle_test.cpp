// Seeded scenes of labels along gently curved lines, placed by the pass in
// mode 2 and checked beside GEOS: no two shown labels' glyph quads intersect,
// and every glyph of a label centred on its line straddles that line (or its
// run beyond the ends along the first and last segments).

#include "labeling/placement/placement_kinds.h"

#include "line_label_fixtures.h"
#include "pass_fixtures.h"
#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace line_labels_geos_oracle_test {

using namespace line_label_fixtures;
using namespace placement_pass_fixtures;

// Curved lines labelled with 12 to 20 characters centred on them.
struct Line_scene : Pass_scene<Recording_layer>
{
    Line_scene(int count, unsigned seed)
    {
        label_class = conflicting(make_line_class(line_center_along), 2, 12);
        label_class->set_duplicate_mode(1);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> length(12, 20);
        const auto lines = curved_lines(count, seed);
        for (int i = 0; i < count; ++i) {
            const int n = length(random);
            features.push_back(line_feature(
                i, lines[static_cast<std::size_t>(i)], std::string(static_cast<std::size_t>(n), 'L'), label_class));
        }
    }
    std::shared_ptr<Label_class_> label_class;
};

bool disjoint(const Envelope_2D& a, const Envelope_2D& b)
{
    return a.xmax < b.xmin || b.xmax < a.xmin || a.ymax < b.ymin || b.ymax < a.ymin;
}

struct Line_geos_fixture : ::testing::Test
{
    Geos_geometry polygon(const Label_quad& q) const { return quad_polygon(context, q); }
    // Whether GEOS finds any glyph quad of `a` intersecting one of `b`
    // (quads tried where their envelopes meet).
    bool any_glyphs_intersect(const Label_footprint& a, const Label_footprint& b) const
    {
        if (disjoint(a.envelope, b.envelope))
            return false;
        for (const Label_quad& qa : a.quads) {
            const Envelope_2D ea = quad_envelope(qa);
            for (const Label_quad& qb : b.quads) {
                const Envelope_2D eb = quad_envelope(qb);
                if (disjoint(ea, eb))
                    continue;
                const char answer = GEOSIntersects_r(context, polygon(qa).get(), polygon(qb).get());
                EXPECT_NE(answer, 2);
                if (answer == 1)
                    return true;
            }
        }
        return false;
    }
    // The part with its first and last segments run on by 1000.
    Geos_geometry extended_line(const Label_part& part) const
    {
        const std::vector<Point_2D>& p = part.points();
        std::vector<Point_2D> run = p;
        const Point_2D d0 = p[1] - p[0];
        const Point_2D d1 = p[p.size() - 1] - p[p.size() - 2];
        const double l0 = std::hypot(d0.x, d0.y);
        const double l1 = std::hypot(d1.x, d1.y);
        run.insert(run.begin(), Point_2D(p[0].x - 1000 * d0.x / l0, p[0].y - 1000 * d0.y / l0));
        run.push_back(Point_2D(p.back().x + 1000 * d1.x / l1, p.back().y + 1000 * d1.y / l1));
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, static_cast<unsigned>(run.size()), 2);
        for (unsigned k = 0; k < run.size(); ++k)
            GEOSCoordSeq_setXY_r(context, sequence, k, run[k].x, run[k].y);
        return Geos_geometry(GEOSGeom_createLineString_r(context, sequence), Geos_deleter { context });
    }

    Vexa_runtimecore::Geometry::Testing::Geos_context owned;
    GEOSContextHandle_t context = owned.get();
};

TEST_F(Line_geos_fixture, shown_line_labels_never_intersect_and_straddle_their_lines)
{
    for (const int count : { 100, 400 }) {
        SCOPED_TRACE(count);
        Line_scene scene(count, static_cast<unsigned>(count));
        ASSERT_TRUE(scene.run());
        std::vector<std::size_t> shown;
        for (std::size_t i = 0; i < scene.features.size(); ++i) {
            const Position_record& r = scene.record(i);
            if (!r.shown)
                continue;
            ASSERT_EQ(r.footprint.quads.size(), r.family().text().size());
            shown.push_back(i);
        }
        EXPECT_GT(shown.size(), 10u);
        EXPECT_LT(shown.size(), static_cast<std::size_t>(count));
        for (std::size_t a = 0; a < shown.size(); ++a) {
            const Position_record& r = scene.record(shown[a]);
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(any_glyphs_intersect(r.footprint, scene.record(shown[b]).footprint))
                    << shown[a] << " " << shown[b];
            const Geos_geometry line = extended_line(*r.part());
            for (const Label_quad& q : r.footprint.quads) {
                GEOSGeometry* centre = GEOSGetCentroid_r(context, polygon(q).get());
                double distance = 0;
                GEOSDistance_r(context, centre, line.get(), &distance);
                GEOSGeom_destroy_r(context, centre);
                EXPECT_LT(distance, 1.0) << shown[a];
            }
        }
    }
}

} // namespace line_labels_geos_oracle_test
