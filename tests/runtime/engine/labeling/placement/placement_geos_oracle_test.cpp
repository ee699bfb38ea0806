// Seeded scenes of point labels placed by the pass and checked beside GEOS:
// no two shown footprints intersect, and in mode 2 no hidden label had a
// free place among its kinds. A flood of labels in one spot stays quick.

#include "labeling/engine/Render_position_2D_.h"
#include "labeling/placement/Placement_anchor.h"
#include "labeling/placement/anchors.h"

#include "pass_fixtures.h"
#include "support/Geos_context.h"

#include <geos_c.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace placement_geos_oracle_test {

using namespace placement_pass_fixtures;

// Builds random point labels, runs the placement pass over them and judges the outcome with GEOS
// instead of the engine's own overlap test. Scene holds the features and can recompute the
// footprint of a label at a given kind. Geos_fixture turns footprints into polygons and looks for
// a shown one that intersects them. The tests run the pass first, since the checks read the shown
// flags and footprints it leaves in the records. The flood test needs no geometry and only counts
// labels and layer calls.
class Scene : public Pass_scene<Recording_layer>
{
public:
    Scene(int count, std::int32_t kind, std::int32_t mode, unsigned seed)
    {
        label_class = conflicting(make_class(kind), mode, 12);
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> x(0, 1024), y(0, 768);
        std::uniform_int_distribution<int> length(1, 10);
        for (int i = 0; i < count; ++i) {
            auto feature = std::make_shared<Feature_family>(Feature_key { 0, i });
            feature->geometry_kind = Feature_family::point;
            feature->symbol_size = 6;
            // Braces evaluate x before y, so a seed gives the same scene with every compiler.
            feature->working_parts.push_back(Label_part({ Point_2D { x(random), y(random) } }));
            Label_family& family = feature->find_or_add_label_family(label_class);
            family.resize_records(1, nullptr);
            // The index at the end makes each text unique, so no label can be hidden as a
            // duplicate of another.
            family.set_text(std::string(static_cast<std::size_t>(length(random)), 'x') + std::to_string(i));
            family.measure_text();
            features.push_back(feature);
        }
    }
    // The footprint the pass would give the record at the kind.
    Label_footprint footprint_at(std::size_t i, std::int32_t kind) const
    {
        Position_record& r = record(i);
        Placement_anchor anchor;
        compute_anchor(r.family(), kind, *r.part(), anchor, 0.5);
        Render_position_2D_ position(&r);
        straight_position_from_anchor(r.family(), anchor, position);
        Label_text_box text;
        text.origin_offset = r.family().text_origin_offset;
        text.width = r.family().label_width;
        text.height = r.family().label_height;
        return *Label_footprint::for_position(position, text, 1, { 1, 0 }, 0);
    }

    std::shared_ptr<Label_class_> label_class;
};

struct Geos_fixture : ::testing::Test
{
    // Takes the first quad alone, so the footprint must have at least one. The straight point
    // labels here need no more.
    Geos_geometry polygon(const Label_footprint& f) const { return quad_polygon(context, f.quads.front()); }
    bool intersects(const Label_footprint& a, const Label_footprint& b) const
    {
        return GEOSIntersects_r(context, polygon(a).get(), polygon(b).get()) == 1;
    }
    // The first shown footprint GEOS finds intersecting `f`, or -1.
    long first_intersecting(const Scene& scene, const Label_footprint& f, std::size_t skip) const
    {
        const Geos_geometry g = polygon(f);
        for (std::size_t j = 0; j < scene.features.size(); ++j) {
            const Position_record& other = scene.record(j);
            // A shown label intersects itself, so its own index has to be left out.
            if (j == skip || !other.shown)
                continue;
            const Envelope_2D& a = f.envelope;
            const Envelope_2D& b = other.footprint.envelope;
            // The envelope test spares GEOS the distant pairs. It is strict because GEOS counts
            // touching as intersecting: boxes that share the edge x = 10 must still reach the
            // exact test.
            if (a.xmin > b.xmax || b.xmin > a.xmax || a.ymin > b.ymax || b.ymin > a.ymax)
                continue;
            // GEOSIntersects_r answers 1 for true, 0 for false and 2 on an exception, hence the
            // comparison with 1.
            if (GEOSIntersects_r(context, g.get(), polygon(other.footprint).get()) == 1)
                return static_cast<long>(j);
        }
        return -1;
    }

    Vexa_runtimecore::Geometry::Testing::Geos_context owned;
    // Initialized from the member above, so the two must stay in this order.
    GEOSContextHandle_t context = owned.get();
};

TEST_F(Geos_fixture, shown_footprints_never_intersect)
{
    for (const int count : { 200, 800, 2000 }) {
        // Kind 8 in mode 1 gives a label one centred place or none. Kind 0 in mode 2 lets it move
        // on to other places around its point.
        for (const auto& [kind, mode] : { std::pair { 8, 1 }, std::pair { 0, 2 } }) {
            SCOPED_TRACE(testing::Message() << count << " kind " << kind << " mode " << mode);
            Scene scene(count, kind, mode, static_cast<unsigned>(count + kind));
            ASSERT_TRUE(scene.run());
            std::size_t shown = 0;
            for (std::size_t i = 0; i < scene.features.size(); ++i) {
                const Position_record& r = scene.record(i);
                if (!r.shown)
                    continue;
                ++shown;
                EXPECT_EQ(first_intersecting(scene, r.footprint, i), -1) << i;
            }
            // These bounds keep the test from passing on a scene where nothing is shown or nothing
            // conflicts.
            EXPECT_GT(shown, 20u);
            EXPECT_LT(shown, static_cast<std::size_t>(count));
        }
    }
}

TEST_F(Geos_fixture, a_hidden_label_in_mode_two_had_no_free_kind)
{
    Scene scene(800, 0, 2, 5);
    ASSERT_TRUE(scene.run());
    std::size_t hidden = 0;
    for (std::size_t i = 0; i < scene.features.size(); ++i) {
        if (scene.record(i).shown)
            continue;
        ++hidden;
        // Kinds 0 to 7 are the places around the point. Blockers are sought among the labels shown
        // after the whole run, so each place refused must still be covered at the end.
        for (std::int32_t kind = 0; kind < 8; ++kind) {
            const Label_footprint f = scene.footprint_at(i, kind);
            const Point_2D centre((f.envelope.xmin + f.envelope.xmax) / 2, (f.envelope.ymin + f.envelope.ymax) / 2);
            // A place whose centre is out of view is refused for that reason alone, so it needs no
            // blocker.
            if (scene.view.contains_point(centre)) {
                EXPECT_NE(first_intersecting(scene, f, i), -1) << i << " kind " << kind;
            }
        }
    }
    EXPECT_GT(hidden, 20u);
}

TEST(Placement_flood, a_hundred_thousand_labels_in_one_spot_show_one)
{
    // A count of 0 adds no features but still supplies the class, view and layer.
    Scene scene(0, 0, 2, 1);
    for (int i = 0; i < 100000; ++i) {
        auto feature = std::make_shared<Feature_family>(Feature_key { 0, i });
        feature->working_parts.push_back(Label_part({ Point_2D(500, 400) }));
        Label_family& family = feature->find_or_add_label_family(scene.label_class);
        family.resize_records(1, nullptr);
        family.set_text("SPOT" + std::to_string(i));
        family.measure_text();
        scene.features.push_back(feature);
    }
    ASSERT_TRUE(scene.run());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < scene.features.size(); ++i)
        shown += scene.record(i).shown;
    // Eight places around the point, each taken by the first label to try it.
    EXPECT_GE(shown, 1u);
    EXPECT_LE(shown, 8u);
    // Each shown label reaches the layer in a single call, and the hidden ones cause none.
    EXPECT_EQ(scene.layer.calls.size(), shown);
}

} // namespace placement_geos_oracle_test
