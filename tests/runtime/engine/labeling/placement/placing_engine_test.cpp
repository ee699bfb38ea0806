// The engine's command processing ends in a placement pass: features read
// from a source reach the layer as labels, and later commands hide them.

#include "labeling/placement/Placing_label_engine_2D_.h"

#include "../engine/engine_fixtures.h"

#include <gtest/gtest.h>

namespace placing_engine_test {

using namespace labeling_engine_fixtures;

struct Placing_fixture : ::testing::Test
{
    Placing_fixture()
    {
        c->set_conflict_buffer(0);
        const std::int32_t id = engine->add_data_source(source);
        engine->set_data_source_visible(id, true);
        engine->add_label_class(c, id);
    }
    void add_point(std::int64_t id, double x, double y, const std::string& text)
    {
        source->features.push_back({ { source->id, id }, { { Point_2D(x, y) } }, text, 4 });
    }
    std::vector<bool> shown() const
    {
        std::vector<bool> out;
        for (const auto& feature : engine->families().list())
            for (const auto& family : feature->label_families)
                for (const Position_record& record : family->records())
                    out.push_back(record.shown);
        return out;
    }

    Recording_layer layer;
    std::shared_ptr<Placing_label_engine_2D_> engine = Placing_label_engine_2D_::create(layer);
    std::shared_ptr<Recording_source> source = std::make_shared<Recording_source>();
    std::shared_ptr<Label_class_> c = make_class(8);
};

TEST_F(Placing_fixture, processing_places_the_features_of_the_view_and_disabling_hides_them)
{
    add_point(1, 100, 100, "ONE");
    add_point(2, 105, 100, "TWO");
    add_point(3, 500, 300, "THREE");
    engine->process();
    layer.calls.clear();
    engine->set_view(view_of(0, 0, 1024, 768));
    engine->process();
    // ONE and TWO each cover the other's point symbol.
    EXPECT_EQ(layer.calls, (std::vector<std::string> { "add THREE" }));
    EXPECT_EQ(shown(), (std::vector<bool> { false, false, true }));

    // Without point-symbol tests ONE takes the place before TWO.
    c->set_conflict_flag(0);
    engine->update_label_class(c->id(), c);
    engine->process();
    EXPECT_EQ(shown(), (std::vector<bool> { true, false, true }));

    // Nothing changed: nothing new is sent.
    layer.calls.clear();
    engine->set_view(view_of(0, 0, 1024, 768));
    engine->process();
    EXPECT_EQ(layer.calls, (std::vector<std::string> {}));

    engine->set_enabled(false);
    engine->process();
    EXPECT_EQ(shown(), (std::vector<bool> { false, false, false }));
}

} // namespace placing_engine_test
