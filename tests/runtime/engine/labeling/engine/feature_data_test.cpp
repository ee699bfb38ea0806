// Feature data records, the recognizer a view update hands to sources, and
// the label class factory.

#include "labeling/engine/Feature_data_2D_.h"
#include "labeling/engine/Feature_data_3D_.h"
#include "labeling/engine/Feature_families.h"
#include "labeling/engine/Feature_recognizer_.h"
#include "labeling/engine/Label_class_factory_2D.h"

#include "engine_fixtures.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace feature_data_test {

using namespace labeling_engine_fixtures;

TEST(Feature_data, parts_are_added_whole_or_filled_in_place)
{
    Feature_data_2D_ data;
    EXPECT_EQ(data.key(), Feature_key {});
    EXPECT_EQ(data.symbol_size(), 0);
    EXPECT_EQ(data.angle(), 0);
    // An empty list adds no part at all, whereas new_part(0) further down adds an empty one and
    // still returns null, as there is no point to write to. This makes four parts: two points, one
    // point, none, and two filled in place.
    EXPECT_FALSE(data.add_part({}));
    EXPECT_TRUE(data.parts().empty());
    EXPECT_TRUE(data.add_part({ { 1, 2 }, { 3, 4 } }));
    data.add_point_part({ 5, 6 });
    EXPECT_EQ(data.new_part(0), nullptr);
    Point_2D* points = data.new_part(2);
    ASSERT_NE(points, nullptr);
    points[0] = { 7, 8 };
    points[1] = { 9, 10 };
    ASSERT_EQ(data.parts().size(), 4u);
    EXPECT_EQ(data.parts()[1].points(), std::vector<Point_2D> { Point_2D(5, 6) });
    EXPECT_TRUE(data.parts()[2].points().empty());
    EXPECT_EQ(data.parts()[3].points()[1], Point_2D(9, 10));
    EXPECT_EQ(data.parts()[0].cache_flags(), 0);
    data.clear_parts();
    EXPECT_TRUE(data.parts().empty());

    Feature_data_3D_ solid;
    EXPECT_FALSE(solid.add_part({}));
    EXPECT_EQ(solid.new_part(0), nullptr);
    EXPECT_NE(solid.new_part(3), nullptr);
    // The three points exist as soon as new_part returns; the caller has to fill them in through
    // the pointer.
    EXPECT_EQ(solid.parts().back().size(), 3u);
}

TEST(Feature_data, swapping_parts_needs_a_record_of_the_same_kind)
{
    Feature_data_2D_ a;
    Feature_data_2D_ b;
    a.add_point_part({ 1, 1 });
    b.add_part({ { 2, 2 }, { 3, 3 } });
    // The parts change places without a copy being left behind: a now has the two-point part and b
    // the single point.
    a.swap_parts(b);
    EXPECT_EQ(a.parts()[0].points().size(), 2u);
    EXPECT_EQ(b.parts()[0].points().size(), 1u);

    // Implements the same interface but is not a Feature_data_2D_, so it passes the compiler and
    // is turned down at run time by the cast inside swap_parts.
    struct Other_kind : Feature_data<2>
    {
        void set_key(const Feature_key&) override { }
        Feature_key key() const override { return {}; }
        bool add_part(const std::vector<Point_2D>&) override { return false; }
        void add_point_part(Point_2D) override { }
        Point_2D* new_part(std::size_t) override { return nullptr; }
        void set_symbol_size(double) override { }
        double symbol_size() const override { return 0; }
        void set_text(const std::string&) override { }
        const std::string& text() const override { return text_; }
        void set_angle(double) override { }
        double angle() const override { return 0; }
        void clear_parts() override { }
        void swap_parts(Feature_data&) override { }
        std::string text_;
    } other;
    EXPECT_THROW(a.swap_parts(other), std::bad_cast);
    // The cast fails before anything has moved, so the record keeps its part.
    EXPECT_EQ(a.parts().size(), 1u);
}

TEST(Feature_recognizer, knows_features_labelled_by_its_own_class_only)
{
    // Both classes have the same content; the recognizer can tell them apart by id alone.
    const auto mine = make_class();
    const auto theirs = make_class();
    Feature_families families;
    families.find_or_add({ 0, 1 }).find_or_add_label_family(theirs);
    families.find_or_add({ 0, 2 }).find_or_add_label_family(mine);
    std::vector<Feature_key> seen;
    // Feature 1 has a family, but with a label of the other class, and feature 3 has none: both
    // are unknown. All three keys still land in seen, in the order asked, which tells the engine
    // what a source has offered.
    Feature_recognizer_ recognizer(mine->id(), families, seen);
    EXPECT_FALSE(recognizer.recognize({ 0, 1 }));
    EXPECT_TRUE(recognizer.recognize({ 0, 2 }));
    EXPECT_FALSE(recognizer.recognize({ 0, 3 }));
    const std::vector<Feature_key> expected { { 0, 1 }, { 0, 2 }, { 0, 3 } };
    EXPECT_EQ(seen, expected);
}

TEST(Label_class_factory, builds_only_valid_classes)
{
    const Label_class_factory_2D factory;
    const auto symbol = std::make_shared<Test_symbol>();
    auto unusable = std::make_shared<Test_symbol>();
    unusable->usable = false;

    const auto plain = factory.create(symbol, "[NAME]");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->expression().text(), "[NAME]");
    const auto filtered = factory.create(symbol, "[NAME]", "POP > 10");
    ASSERT_NE(filtered, nullptr);
    EXPECT_EQ(filtered->where_clause_text(), "POP > 10");
    EXPECT_EQ(factory.create(symbol, ""), nullptr);
    EXPECT_EQ(factory.create(nullptr, "[NAME]"), nullptr);
    // This symbol is present but reports itself invalid, which is turned down just like a null
    // one.
    EXPECT_EQ(factory.create(unusable, "[NAME]", ""), nullptr);

    // The symbol reads the empty object and stays usable, so the class is valid and takes its
    // placement from the literal.
    const auto read = factory.create_from_json(
        R"({"labelExpression": "[NAME]", "labelPlacement": "vexaServerLinePlacementAboveAlong", "symbol": {}})",
        symbol);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->placement(), 12);
    EXPECT_EQ(factory.create_from_json("", symbol), nullptr);
    EXPECT_EQ(factory.create_from_json(R"({"labelExpression": ""})", symbol), nullptr);
}

} // namespace feature_data_test
