// The label data source over a graphics container: which graphics it hands
// to the label engine, with which parts, sizes and texts, and how the
// container's changes reach the engine.

#include "map_renderer/graphics_layers/Graphics_container_label_data_source.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_data_2D_.h"
#include "labeling/engine/Feature_recognizer.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"
#include "map_renderer/graphics_layers/Graphics_container_label_data_source_callback.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/labels/Label_extent_2D.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "recording_label_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Graphics_container_label_data_source_test {

namespace Geometry = Vexa_runtimecore::Geometry;
namespace Labeling = Vexa_runtimecore::Labeling;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Geometry::Envelope_2D;
using Geometry::Point_2D;
using Labeling::Feature_key;

// A marker whose bounds are fixed, so that its size in pixels is known.
class Boxed_marker : public Mr::Simple_marker_symbol
{
public:
    // The box is centred on the origin: a marker of 20 by 10 reaches from (-10, -5) to (10, 5).
    Boxed_marker(double width, double height)
        : box_(-width / 2, -height / 2, width / 2, height / 2)
    { }
    Envelope_2D envelope() override
    {
        // Counts how often the bounds are asked for, which shows whether a size once measured is
        // used again.
        ++measured;
        return box_;
    }
    int measured = 0;

private:
    Envelope_2D box_;
};

// Plays the part of whoever already knows some features. It goes by the feature id alone and
// ignores which source the key names, so it suits cases with a single source.
class Recognizer : public Labeling::Feature_recognizer
{
public:
    bool recognize(const Feature_key& key) override { return known.count(key.feature_id) != 0; }
    std::set<std::int64_t> known;
};

// A copy of what one record said. The reading loop uses one record for every feature, so what a
// case wants to look at later must be copied out before the next call.
struct Read_feature
{
    std::int64_t id;
    std::string text;
    double symbol_size;
    std::vector<std::vector<Point_2D>> parts;
};

// Each path needs at least one vertex, since its front is read without a check. The first vertex
// opens the path and the others extend it, so paths stay separate within the one line.
std::shared_ptr<Geometry::Polyline> polyline(const std::vector<std::vector<Point_2D>>& paths)
{
    auto line = std::make_shared<Geometry::Polyline>();
    for (const auto& path : paths) {
        line->start_path(path.front().x, path.front().y);
        for (std::size_t i = 1; i < path.size(); ++i)
            line->line_to(path[i].x, path[i].y);
    }
    return line;
}

// A graphics layer of named graphics read through a source for the view
// (0, 0)-(100, 100) by a class labelling [NAME].
class Data_source_fixture : public ::testing::Test
{
protected:
    // A null symbol means the shared marker, so a graphic without any symbol cannot be made here;
    // a case takes the symbol away after adding. The geometry may be null and is passed on as it
    // is. The attributes are set before the graphic joins the layer.
    std::int32_t add(std::shared_ptr<Geometry::Geometry> geometry, const std::string& name, double rank = 0,
        std::shared_ptr<Mr::Symbol> symbol = nullptr)
    {
        auto graphic = Mr::Graphic_2D::create(symbol ? symbol : marker, std::move(geometry));
        graphic->set_attribute("NAME", Mr::Variant(name));
        graphic->set_attribute("RANK", Mr::Variant(rank));
        return layer->add_graphic(graphic);
    }
    std::int32_t add_point(double x, double y, const std::string& name, double rank = 0)
    {
        return add(std::make_shared<Geometry::Point>(x, y), name, rank);
    }

    // Runs one whole query. No keys means every graphic, and no recognizer means that no feature
    // is known beforehand. The class and the view are taken from the fixture at the time of the
    // call, so a case changes them between reads.
    std::vector<Read_feature> read(
        const std::vector<Feature_key>& keys = {}, std::shared_ptr<Labeling::Feature_recognizer> recognizer = nullptr)
    {
        source->begin_query(label_class, view, keys, std::move(recognizer));
        std::vector<Read_feature> result;
        Labeling::Feature_data_2D_ record;
        while (source->next_feature(record)) {
            Read_feature feature { record.key().feature_id, record.text(), record.symbol_size(), {} };
            // Each key must name the source it came from, or the engine could not tell apart equal
            // ids of two sources.
            EXPECT_EQ(record.key().data_source_id, source->id);
            for (const auto& part : record.parts())
                feature.parts.push_back(part.points());
            result.push_back(std::move(feature));
        }
        return result;
    }
    std::vector<std::string> texts(const std::vector<Feature_key>& keys = {})
    {
        std::vector<std::string> result;
        for (const auto& feature : read(keys))
            result.push_back(feature.text);
        return result;
    }
    // A world width of 0 means a map that does not wrap. The new view counts from the next read
    // on, since a query is given its view when it begins.
    void set_view(const Mr::Region_pair& regions, double world_width)
    {
        view = std::make_shared<Mr::Label_extent_2D>(regions, 1000.0f, 1.0, 0.0f, world_width);
    }

    // This is the pointer that keeps the layer alive: the source does not, as the case that resets
    // it shows. It must be declared before the source, whose initializer uses it.
    std::shared_ptr<Mr::Graphics_layer> layer = Mr::Graphics_layer::create(nullptr, 1);
    std::shared_ptr<Mr::Graphics_container_label_data_source> source
        = std::make_shared<Mr::Graphics_container_label_data_source>(layer);
    std::shared_ptr<Labeling::Label_class_> label_class = std::make_shared<Labeling::Label_class_>(
        std::make_shared<Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>>(), "[NAME]");
    // One marker for all graphics, so that a case can see whether a shared symbol is measured once
    // or once for each graphic.
    std::shared_ptr<Boxed_marker> marker = std::make_shared<Boxed_marker>(20, 10);
    std::shared_ptr<const Labeling::Extent> view = std::make_shared<Mr::Label_extent_2D>(
        Mr::Region_pair::of(Envelope_2D(0, 0, 100, 100)), 1000.0f, 1.0, 0.0f, 0);
};

TEST_F(Data_source_fixture, reads_every_graphic_or_exactly_the_keys_in_order)
{
    source->id = 7;
    const auto a = add_point(10, 10, "a");
    const auto b = add_point(20, 20, "b");
    const auto c = add_point(30, 30, "c");
    EXPECT_EQ(texts(), (std::vector<std::string> { "a", "b", "c" }));
    const auto gone = add_point(40, 40, "gone");
    layer->remove_graphic(gone);
    // With keys, their order decides, not that of the layer: c comes before a. The key of the
    // removed graphic is passed over and does not end the read.
    EXPECT_EQ(texts({ { 7, c }, { 7, gone }, { 7, a } }), (std::vector<std::string> { "c", "a" }));

    const auto all = read();
    ASSERT_EQ(all.size(), 3u);
    // The feature id is the graphic's id in the layer, so the engine's keys can be used to ask for
    // the same graphics again.
    EXPECT_EQ(all[1].id, b);
    ASSERT_EQ(all[1].parts.size(), 1u);
    EXPECT_EQ(all[1].parts[0], (std::vector<Point_2D> { { 20, 20 } }));
    // 20 points wide and 10 high: 20 × 96 / 72 pixels, measured once for
    // the graphics that share the symbol.
    EXPECT_NEAR(all[0].symbol_size, 26.666666666666668, 1e-12);
    // Three reads have gone by at this point, and the count is still one: the size is kept from
    // one read to the next.
    EXPECT_EQ(marker->measured, 1);
}

// The layer hands over its graphics in the order of its ids from a list it
// keeps: a graphic updated, removed or added after a read is read as it
// stands now.
TEST_F(Data_source_fixture, a_read_after_updates_removals_and_additions_meets_the_graphics_as_they_stand)
{
    const auto a = add_point(10, 10, "a");
    const auto b = add_point(20, 20, "b");
    add_point(30, 30, "c");
    EXPECT_EQ(texts(), (std::vector<std::string> { "a", "b", "c" }));
    auto replacement = Mr::Graphic_2D::create(marker, std::make_shared<Geometry::Point>(40, 40));
    replacement->set_attribute("NAME", Mr::Variant(std::string("b again")));
    // The replacement takes over the id of b, so it is read in the same second place, with its new
    // text.
    layer->update_graphic(b, replacement);
    EXPECT_EQ(texts(), (std::vector<std::string> { "a", "b again", "c" }));
    layer->remove_graphic(a);
    add_point(50, 50, "d");
    // Removing a closes the gap at the front, and d, having the newest id, is read last.
    EXPECT_EQ(texts(), (std::vector<std::string> { "b again", "c", "d" }));
    // This replacement has no NAME. The text expected below can only come from the attribute edit
    // that follows, so that edit too must reach the next read.
    layer->update_graphic(b, Mr::Graphic_2D::create(marker, std::make_shared<Geometry::Point>(40, 40)));
    layer->set_graphic_attribute(b, "NAME", Mr::Variant(std::string("b once more")), 0);
    EXPECT_EQ(texts(), (std::vector<std::string> { "b once more", "c", "d" }));
}

// A lone field, read from the graphic in place, gives the text a compound
// expression gives for the same value.
TEST_F(Data_source_fixture, label_texts_of_a_lone_field_and_of_an_expression_agree)
{
    add_point(10, 10, "a", 3);
    add_point(20, 20, "b", 2.5);
    const auto bare = add_point(30, 30, "c");
    // The third graphic now lacks the field altogether, which is a different case from holding 0.
    layer->remove_graphic_attribute(bare, "RANK");
    const auto texts_of = [&](const char* expression) {
        // The next read takes its class from the fixture, so a class with another expression is
        // all it needs.
        label_class = std::make_shared<Labeling::Label_class_>(
            std::make_shared<Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>>(), expression);
        return texts();
    };
    // The whole number 3 is written without decimals, 2.5 with six, and an absent field gives an
    // empty text. The graphic is still read; it is not left out for having nothing to say.
    EXPECT_EQ(texts_of("[RANK]"), (std::vector<std::string> { "3", "2.500000", "" }));
    EXPECT_EQ(texts_of("\"\" CONCAT [RANK]"), (std::vector<std::string> { "3", "2.500000", "" }));
    // The absent field adds nothing to the joined text, so the third label is the name alone.
    EXPECT_EQ(texts_of("[NAME] CONCAT [RANK]"), (std::vector<std::string> { "a3", "b2.500000", "c" }));
}

// Five graphics are each left out for a reason of their own: hidden, no symbol, no geometry, a
// line without a path, and known to the recognizer. Each is named after its reason, so a text that
// turns up wrongly tells which rule failed.
TEST_F(Data_source_fixture, hidden_graphics_graphics_without_symbol_and_known_features_are_left_out)
{
    const auto hidden = add_point(10, 10, "hidden");
    layer->set_graphic_visible(hidden, false);
    const auto bare = add_point(20, 20, "bare");
    layer->set_graphic_symbol(bare, nullptr);
    add(nullptr, "no geometry");
    add(std::make_shared<Geometry::Polyline>(), "empty geometry");
    const auto known = add_point(30, 30, "known");
    add_point(40, 40, "shown");
    auto recognizer = std::make_shared<Recognizer>();
    // The graphic is on view and has a symbol and a geometry, so only the recognizer can keep it
    // out.
    recognizer->known.insert(known);
    const auto features = read({}, recognizer);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0].text, "shown");
}

TEST_F(Data_source_fixture, where_clauses_filter_unless_they_failed_to_parse_or_call_functions)
{
    add_point(10, 10, "low", 1);
    add_point(20, 20, "high", 9);
    label_class->set_where_clause("RANK > 5");
    EXPECT_EQ(texts(), (std::vector<std::string> { "high" }));
    // The parenthesis is never closed, so the clause does not parse. Such a clause filters
    // nothing: the low rank that the clause before kept out is read again.
    label_class->set_where_clause("RANK > (5");
    ASSERT_NE(label_class->where_clause_status(), 1);
    EXPECT_EQ(texts(), (std::vector<std::string> { "low", "high" }));

    // Refused once for the read, not once per graphic.
    for (int i = 0; i < 50; ++i)
        add_point(30, 30, "more", 9);
    label_class->set_where_clause("UPPER(NAME) = 'HIGH'");
    // Checked before the capture starts: an ASSERT that fails leaves the case at once, and would
    // otherwise leave the error stream captured.
    ASSERT_EQ(label_class->where_clause().function_flag(), 2);
    testing::internal::CaptureStderr();
    // Unlike a clause that does not parse, one that calls a function lets no graphic through, not
    // even the one named high that it seems to ask for.
    EXPECT_TRUE(texts().empty());
    const std::string log = testing::internal::GetCapturedStderr();
    // Each message ends its line, so one line break means one message for the whole read.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("Functions in where clause evaluation"), std::string::npos) << log;
}

TEST_F(Data_source_fixture, points_outside_by_one_world_width_wrap_in_when_the_map_wraps)
{
    set_view(Mr::Region_pair::of(Envelope_2D(-50, -50, 50, 50)), 360);
    // One world to the west, 370 - 360 = 10, which lies in the view. The point at 500 comes to 140
    // and stays outside, so it gives no feature.
    add_point(370, 0, "east");
    add(std::make_shared<Geometry::Point>(500, 0), "far");
    auto several = std::make_shared<Geometry::Multi_point>();
    several->add(Geometry::Point(0, 0));
    // The points are judged one by one: 0 is inside as it is, 200 comes to -160 and is dropped,
    // and -350 comes to 10 and is kept. Each point kept is a part of its own, at its shifted
    // place.
    several->add(Geometry::Point(200, 0));
    several->add(Geometry::Point(-350, 10));
    add(several, "several");
    const auto features = read();
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].parts, (std::vector<std::vector<Point_2D>> { { { 10, 0 } } }));
    EXPECT_EQ(features[1].parts, (std::vector<std::vector<Point_2D>> { { { 0, 0 } }, { { 10, 10 } } }));

    set_view(Mr::Region_pair::of(Envelope_2D(-50, -50, 50, 50)), 0);
    // Without wrapping, the point at 370 is simply outside. The multipoint is still read, thanks
    // to its point at 0.
    EXPECT_EQ(texts(), (std::vector<std::string> { "several" }));
}

TEST_F(Data_source_fixture, each_path_of_a_line_is_offered_on_its_own)
{
    // The second path lies wholly outside the view, so the feature has one part and not two.
    add(polyline({ { { 10, 10 }, { 90, 10 } }, { { 200, 200 }, { 300, 200 } } }), "one inside");
    add(polyline({ { { 10, 10 }, { 10, 10 } } }), "single vertex");
    add(polyline({ { { 20, 20 }, { 20, 20 } }, { { 30, 30 }, { 60, 30 } } }), "one good path");
    const auto features = read();
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[0].parts, (std::vector<std::vector<Point_2D>> { { { 10, 10 }, { 90, 10 } } }));
    // A path of two equal vertices is still two vertices.
    EXPECT_EQ(features[1].text, "single vertex");
    // The path of two equal vertices counts beside the good one and does not spoil it.
    EXPECT_EQ(features[2].parts.size(), 2u);

    // A line across the world's edge in a view split there: one copy per
    // world it is seen in, each once.
    set_view(Mr::Region_pair::of(Envelope_2D(170, -10, 180, 10), Envelope_2D(-180, -10, -170, 10)), 360);
    layer->remove_all_graphics();
    add(polyline({ { { 175, 0 }, { 185, 0 } } }), "across");
    const auto across = read();
    ASSERT_EQ(across.size(), 1u);
    // The line runs from 175 to 185, and one world to the west from -185 to -175. Each copy
    // touches one of the regions, and each is given whole, not cut at 180.
    EXPECT_EQ(across[0].parts,
        (std::vector<std::vector<Point_2D>> { { { 175, 0 }, { 185, 0 } }, { { -185, 0 }, { -175, 0 } } }));
}

TEST_F(Data_source_fixture, a_path_reduced_to_one_vertex_fails_its_own_offer_only)
{
    auto dot_path = std::make_shared<Geometry::Polyline>();
    // A path that is started and never extended has one vertex, unlike the path of two equal
    // vertices in the case before, which is accepted.
    dot_path->start_path(50, 50);
    add(dot_path, "dot");
    auto mixed = polyline({ { { 10, 10 }, { 20, 10 } } });
    // Adds a second path, of one vertex, to a line that already has a good one. The good path must
    // still be offered, while the line with nothing but such a path gives no feature.
    mixed->start_path(50, 50);
    add(mixed, "mixed");
    const auto features = read();
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0].text, "mixed");
    EXPECT_EQ(features[0].parts, (std::vector<std::vector<Point_2D>> { { { 10, 10 }, { 20, 10 } } }));
}

TEST_F(Data_source_fixture, a_destroyed_container_ends_the_read)
{
    add_point(10, 10, "a");
    add_point(20, 20, "b");
    source->begin_query(label_class, view, {}, nullptr);
    Labeling::Feature_data_2D_ record;
    ASSERT_TRUE(source->next_feature(record));
    // Lets go of the layer in the middle of a read, with the second graphic still to come. The
    // source must notice at its next step and end, instead of reading from a layer that is gone.
    layer.reset();
    EXPECT_FALSE(source->next_feature(record));
    // A query may also be begun when the container no longer exists; it ends at once with no
    // feature.
    source->begin_query(label_class, view, {}, nullptr);
    EXPECT_FALSE(source->next_feature(record));
}

// Both kinds of container are read many graphics at a time: 300 graphics of
// which the clause keeps ranks 97 to 99 (runs of 97 skipped graphics between
// runs of 3 kept ones) give exactly the kept ones in the order they were
// added, and the keys asked for, absent ones passed over, give theirs.
TEST(Graphics_container_label_data_source_runs, every_container_gives_the_kept_graphics_across_its_runs)
{
    // The same steps run through the interface both kinds of layer share, so one expectation holds
    // for both.
    const std::vector<std::shared_ptr<Mr::Graphics_container>> containers
        = { Mr::Graphics_layer::create(nullptr, 1), Mr::Graphics_canvas_layer::create(nullptr) };
    for (const auto& container : containers) {
        const auto symbol = std::make_shared<Mr::Simple_marker_symbol>();
        std::vector<std::int32_t> ids;
        std::vector<std::string> kept;
        for (int i = 0; i < 300; ++i) {
            auto graphic = Mr::Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(50, 50));
            graphic->set_attribute("NAME", Mr::Variant("g" + std::to_string(i)));
            graphic->set_attribute("RANK", Mr::Variant(double(i % 100)));
            // The ids are kept as the layer gives them. The two containers draw on one count for
            // the process, so the second does not start where the first did, and i alone would not
            // find a graphic.
            ids.push_back(container->add_graphic(graphic));
            // The same bound as the clause below: ranks 97, 98 and 99 in each hundred, nine
            // graphics in all, g97 to g99, g197 to g199 and g297 to g299.
            if (i % 100 > 96)
                kept.push_back("g" + std::to_string(i));
        }
        auto label_class = std::make_shared<Labeling::Label_class_>(
            std::make_shared<Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>>(), "[NAME]");
        label_class->set_where_clause("RANK > 96");
        const auto view = std::make_shared<Mr::Label_extent_2D>(
            Mr::Region_pair::of(Envelope_2D(0, 0, 100, 100)), 1000.0f, 1.0, 0.0f, 0);
        const auto source = std::make_shared<Mr::Graphics_container_label_data_source>(container);
        const auto read = [&](const std::vector<Feature_key>& keys) {
            source->begin_query(label_class, view, keys, nullptr);
            std::vector<std::string> texts;
            Labeling::Feature_data_2D_ record;
            while (source->next_feature(record))
                texts.push_back(record.text());
            // A read that has ended stays ended when it is asked again.
            EXPECT_FALSE(source->next_feature(record));
            return texts;
        };
        EXPECT_EQ(read({}), kept);
        // Well beyond the next id to be given, so no graphic can have it.
        const std::int32_t absent = container->next_graphic_id() + 1000;
        // The clause holds for keys as well: g299 has rank 99 and g197 rank 97, so both are kept,
        // in the order of the keys. g5, with rank 5, is dropped, and the absent id is passed over.
        EXPECT_EQ(read({ { source->id, ids[299] }, { source->id, absent }, { source->id, ids[5] },
                      { source->id, ids[197] } }),
            (std::vector<std::string> { "g299", "g197" }));
    }
}

TEST(Graphics_container_label_data_source_callback, changes_reach_the_engine_by_key_while_it_lives)
{
    auto engine = std::make_shared<Graphics_layers_test_support::Recording_label_engine>();
    // The number is that of the source, and the callback puts it into every key it makes: graphic
    // 2 reaches the engine as 3/2.
    Mr::Graphics_container_label_data_source_callback callback(engine, 3);
    callback.on_graphics_added({ 1, 2 });
    callback.on_graphics_updated({ 5 });
    callback.on_graphics_removed({ 2, 9 });
    // Graphics added, updated and removed all reach the engine as the same kind of call, one for
    // each change, with the keys in the order given. The engine is not told which of the three it
    // was.
    EXPECT_EQ(engine->taken_calls(),
        (std::vector<std::string> { "changed 3: 3/1 3/2", "changed 3: 3/5", "changed 3: 3/2 3/9" }));
    // The callback does not keep the engine alive, so this ends it.
    engine.reset();
    // Without an engine the change is dropped, and nothing fails.
    callback.on_graphics_added({ 1 });
}

} // namespace Graphics_container_label_data_source_test
