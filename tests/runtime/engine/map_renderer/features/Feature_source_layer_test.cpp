// A feature layer made over a cache table and configured by its layer JSON:
// opacity, the drawing information that wins, the type check, label classes
// and their fields, renderer fields, the extent and the one-time
// initialisation.

#include "Cache_fixture.h"
#include "engine_fixtures.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/classes/label_class_json.h"
#include "labeling/engine/Label_class_factory.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/features/Layer_time_info.h"
#include "map_renderer/map/Map.h"

namespace Feature_source_layer_test {

using namespace feature_cache_test;
namespace Labeling = Vexa_runtimecore::Labeling;
using Layer = Mr::Feature_source_layer;
// These tests make a feature layer over a cache table and check what it takes from JSON. A layer
// is set up either by initialize, which reads the layer JSON stored with the source, or by
// initialize_from_json, which is handed the layer information and the advanced drawing information
// separately. The helpers build small JSON texts whose field names, colours and numbers differ, so
// a getter shows which text a value came from. Refusals are checked by code, facility and message,
// and then by what the layer still holds. The last test binds a layer to a map and lets row
// changes in the source reach it.
constexpr int common = Vexa_runtimecore::Common::facility_common;

// Label classes read from JSON with a usable symbol, as the map's own
// factory does once label text symbols exist.
struct Test_factory : Labeling::Label_class_factory
{
    // The symbol is set before the JSON is read, so a class does not depend on a "symbol" entry,
    // and the default symbol passed in is ignored. A class that is not valid after reading is
    // returned as null.
    std::shared_ptr<Labeling::Label_class> create_from_json(
        const std::string& json, std::shared_ptr<Labeling::Label_symbol_interface>) const override
    {
        auto made = std::make_shared<Labeling::Label_class_>();
        made->set_symbol(std::make_shared<labeling_engine_fixtures::Test_symbol>());
        Labeling::read_label_class_json(json, nullptr, *made);
        return made->is_valid() ? made : nullptr;
    }
    // The tests get their label classes from JSON, so both create overloads simply answer null.
    std::shared_ptr<Labeling::Label_class> create(
        std::shared_ptr<Labeling::Label_symbol_interface>, const std::string&, const std::string&) const override
    {
        return nullptr;
    }
    std::shared_ptr<Labeling::Label_class> create(
        std::shared_ptr<Labeling::Label_symbol_interface>, const std::string&) const override
    {
        return nullptr;
    }
};

// Only the red value varies, which is enough to tell one fill from another.
std::string fill(int red)
{
    return R"({"type":"vexaSFS","style":"vexaSFSSolid","color":[)" + std::to_string(red) + R"(,0,0,255]})";
}

// The field name is written through json_text, so it arrives as a quoted JSON string. Tests pass
// different fields and ask uses_field to learn which renderer a layer took.
std::string unique_value_renderer(const std::string& field)
{
    return R"({"type":"uniqueValue","field1":)" + json_text(field) + R"(,"defaultSymbol":)" + fill(9)
        + R"(,"uniqueValueInfos":[{"value":"a","symbol":)" + fill(1) + "}]}";
}

struct Feature_layer : ::testing::Test
{
    // Each source a table of its own: Points, Points1, Points2 and so on.
    std::shared_ptr<Cache::Feature_source> add(const std::string& keys = {})
    {
        // The count is read before the new source is added and serves as name suffix and as
        // number: the first table is Points with 0, the second Points1 with 1. That keeps tables
        // of one cache apart.
        const std::size_t count = cache->feature_sources().size();
        const std::string name = "Points" + (count == 0 ? std::string() : std::to_string(count));
        return cache->add_feature_source(parsed(point_layer_json(name, keys, {}, std::int32_t(count))), count);
    }
    // A new table and a new layer for each call, as a layer can be initialised only once. The
    // layer comes back unbound and without a label class factory.
    std::shared_ptr<Layer> initialized(const std::string& keys)
    {
        auto layer = Layer::create(nullptr);
        layer->initialize(add(keys), nullptr);
        return layer;
    }
    std::filesystem::path path = geodatabase_test::scratch_path("layer.geodatabase");
    // Opened from path, which therefore has to be declared first.
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
};

TEST_F(Feature_layer, transparency_becomes_a_clamped_opacity)
{
    // Numbers in text read as numbers; one that is not a number keeps the
    // layer opaque.
    const std::pair<const char*, float> cases[] = { { "25", 0.75f }, { "150", 0.0f }, { "-20", 1.0f }, { "0", 1.0f },
        { "100", 0.0f }, { "\"40\"", 0.6f }, { "\"nan\"", 1.0f }, { "\"1e999\"", 0.0f } };
    // The opacity is 1 - transparency / 100, held between 0 and 1. So 25 gives 0.75, 150 would
    // give -0.5 and becomes 0, and -20 would give 1.2 and becomes 1. The text "1e999" is too large
    // for a number and ends at 0 like any transparency over 100, while "nan" leaves the layer
    // opaque.
    for (const auto& [transparency, opacity] : cases)
        EXPECT_EQ(initialized(std::string(R"(,"drawingInfo":{"transparency":)") + transparency + "}")->opacity(),
            opacity)
            << transparency;
}

TEST_F(Feature_layer, reads_name_scales_visibility_time_fields_and_extent_from_the_stored_layer_json)
{
    const auto layer = initialized(R"(,"minScale":50000,"maxScale":1000,"defaultVisibility":false,)"
                                   R"("timeInfo":{"startTimeField":"T0","endTimeField":"T1"})");
    EXPECT_TRUE(layer->initialized());
    EXPECT_EQ(layer->name(), "Points");
    EXPECT_EQ(layer->min_scale(), 50000);
    EXPECT_EQ(layer->max_scale(), 1000);
    EXPECT_FALSE(layer->visible());
    ASSERT_TRUE(layer->time_aware());
    ASSERT_NE(layer->time_info(), nullptr);
    EXPECT_EQ(layer->time_info()->start_time_field(), "T0");
    EXPECT_EQ(layer->time_info()->end_time_field(), "T1");
    ASSERT_NE(layer->extent(), nullptr);
    // The extent and the spatial reference are not among the keys given above: they come from the
    // JSON that point_layer_json writes for every table.
    EXPECT_EQ(layer->extent()->xmax, 10);
    ASSERT_NE(layer->spatial_reference(), nullptr);
    EXPECT_EQ(layer->spatial_reference()->get_wkid(), 4326);
    EXPECT_EQ(layer->feature_source(), cache->feature_sources().back());
    EXPECT_EQ(layer->feature_cache(), cache);
    // The names are held in lower case, although other tests name the same fields as NAME and
    // COUNT.
    EXPECT_EQ(layer->field_names(), (Mr::Renderer::Field_names { "objectid", "name", "count", "shape" }));
    EXPECT_EQ(layer->label_classes().size(), 0u);
}

TEST_F(Feature_layer, the_advanced_drawing_info_wins_while_the_layer_info_names_and_bounds_the_layer)
{
    const auto source = add();
    const auto layer_info = parsed(R"({"type":"Feature Layer","name":"Wells","minScale":9000,)"
                                   R"("extent":{"xmin":4,"ymin":3,"xmax":2,"ymax":1},)"
                                   R"("drawingInfo":{"transparency":50,"renderer":)"
        + unique_value_renderer("NAME") + "}}");
    // This text disagrees with the layer information on both the transparency (10 against 50) and
    // the renderer field (COUNT against NAME), so each result below tells which of the two was
    // used.
    const auto advanced = parsed(R"({"drawingInfo":{"transparency":10,"renderer":)" + unique_value_renderer("COUNT")
        + R"(,"symbolLayerDrawing":{"useSymbolLayerDrawing":true}}})");
    const auto layer = Layer::create(nullptr);
    layer->initialize_from_json(source, layer_info, advanced, nullptr);
    // 1 - 10 / 100 = 0.9 from the advanced information; the layer's own 50 would have given 0.5.
    EXPECT_FLOAT_EQ(layer->opacity(), 0.9f);
    ASSERT_NE(layer->renderer(), nullptr);
    EXPECT_TRUE(layer->renderer()->uses_field("COUNT"));
    EXPECT_FALSE(layer->renderer()->uses_field("NAME"));
    EXPECT_TRUE(layer->use_symbol_layer_drawing());
    EXPECT_TRUE(layer->has_content());
    // The name and the scale come from the layer information even though its drawing information
    // lost.
    EXPECT_EQ(layer->name(), "Wells");
    EXPECT_EQ(layer->min_scale(), 9000);
    // Reversed bounds are swapped.
    ASSERT_NE(layer->extent(), nullptr);
    EXPECT_EQ(layer->extent()->xmin, 2);
    EXPECT_EQ(layer->extent()->ymin, 1);
    EXPECT_EQ(layer->extent()->xmax, 4);
    EXPECT_EQ(layer->extent()->ymax, 3);

    // Without advanced drawing information the layer's own applies.
    const auto own = Layer::create(nullptr);
    // An advanced text that is present but has no drawingInfo counts as none: transparency,
    // renderer and the symbol layer flag all fall back together. The source is shared with the
    // first layer, which does not stand in the way.
    own->initialize_from_json(source, layer_info, parsed(R"({"other":1})"), nullptr);
    EXPECT_FLOAT_EQ(own->opacity(), 0.5f);
    EXPECT_TRUE(own->renderer()->uses_field("NAME"));
    EXPECT_FALSE(own->use_symbol_layer_drawing());
}

TEST_F(Feature_layer, refuses_json_of_other_kinds_and_a_second_initialisation)
{
    const auto source = add();
    const auto table = Layer::create(nullptr);
    // The type is what decides: a "Table" is refused even though it has a name.
    expect_failure([&] { table->initialize_from_json(source, parsed(R"({"type":"Table","name":"T"})"), nullptr, nullptr); },
        3, common, "JSON does not describe a feature layer.");
    EXPECT_FALSE(table->initialized());
    // A missing type is refused too. The same layer object is used again, since the first refusal
    // left it uninitialised.
    EXPECT_THROW(table->initialize_from_json(source, parsed(R"({"name":"T"})"), nullptr, nullptr),
        Vexa_runtimecore::Common::Exception);
    EXPECT_FALSE(table->initialized());

    const auto layer = Layer::create(nullptr);
    layer->initialize(source, nullptr);
    // The second call must fail without disturbing the first set-up, so the name is read again
    // afterwards.
    expect_failure([&] { layer->initialize(source, nullptr); }, 16, common, "Layer has already been initialized!");
    EXPECT_EQ(layer->name(), "Points");
}

TEST_F(Feature_layer, renderer_fields_are_matched_ignoring_case_and_an_absent_one_is_named)
{
    const auto layer = initialized({});
    // The renderer asks for "name" in lower case and is accepted. The same object is then expected
    // back from the layer.
    auto renderer = Mr::Renderer::create_from_json_text(unique_value_renderer("name"));
    layer->set_renderer(renderer);
    EXPECT_EQ(layer->renderer(), renderer);
    // The field is missing, so the call throws and the renderer set before stays in place. The
    // message spells the field as the renderer wrote it.
    expect_failure([&] { layer->set_renderer(Mr::Renderer::create_from_json_text(unique_value_renderer("Depth"))); },
        8, common, "Field \"Depth\" does not exist.");
    EXPECT_EQ(layer->renderer(), renderer);
    // Null is accepted and takes the renderer away, which leaves the layer with nothing to draw.
    layer->set_renderer(nullptr);
    EXPECT_FALSE(layer->has_content());

    // Through the layer JSON the failure ends the initialisation.
    const auto from_json = Layer::create(nullptr);
    expect_failure(
        [&] {
            // This add makes a second table in the cache, as the test's first layer already took
            // Points.
            from_json->initialize(add(R"(,"drawingInfo":{"renderer":)" + unique_value_renderer("DEPTH") + "}"), nullptr);
        },
        8, common, "Field \"DEPTH\" does not exist.");
    EXPECT_FALSE(from_json->initialized());
}

TEST_F(Feature_layer, labeling_info_must_be_an_array_and_classes_on_absent_fields_are_refused_by_name)
{
    const auto factory = std::make_shared<Test_factory>();
    const auto source = add();
    // Only the labelling part varies between the cases; the type has to be there or the layer
    // would be refused before its labels are read.
    const auto layer_info = [](const std::string& labeling) {
        return parsed(R"({"type":"Feature Layer","name":"P","drawingInfo":{"labelingInfo":)" + labeling + "}}");
    };
    // Each reading needs a layer of its own because a second initialisation is refused, while the
    // one source can serve them all.
    const auto read = [&](const std::string& labeling) {
        const auto layer = Layer::create(nullptr);
        layer->initialize_from_json(source, layer_info(labeling), nullptr, factory);
        return layer;
    };
    // A JSON null is treated like an empty array and not as a wrong type.
    EXPECT_EQ(read("null")->label_classes().size(), 0u);
    EXPECT_EQ(read("[]")->label_classes().size(), 0u);
    // The third case is a string whose text looks like an array; it is still a string and is
    // refused.
    for (const char* bad : { "{}", "3", "\"[]\"", "true" })
        expect_failure([&] { read(bad); }, 19, common, "LabelingInfo must be a JSON array.");

    // Entries 0 and 3 name fields the table has, in any case. Entry 1 fails on its expression,
    // entry 2 on its where clause although its expression is good, and entry 4 has an empty
    // expression.
    const auto layer = read(R"([{"labelExpression":"[name]"},)"
                            R"({"labelExpression":"[DEPTH]"},)"
                            R"({"labelExpression":"[NAME]","where":"MISSING > 3"},)"
                            R"({"labelExpression":"[Count]","where":"NAME = 'x'"},)"
                            R"({"labelExpression":""}])");
    // Two of the five remain, so the class at index 1 is entry 3 of the JSON. A class on an absent
    // field does not end the initialisation, unlike a renderer on one.
    ASSERT_EQ(layer->label_classes().size(), 2u);
    EXPECT_TRUE(layer->label_classes()[0]->expression().uses_field("name"));
    EXPECT_EQ(layer->label_classes()[1]->where_clause_text(), "NAME = 'x'");
    // The messages count positions in the JSON array and not among the classes kept. Entry 4 is in
    // neither list: its empty expression is passed over without a message.
    EXPECT_EQ(layer->refused_label_classes(),
        (std::vector<std::string> { "The label class labelingInfo[1] names the field \"DEPTH\", which the table does "
                                    "not have: it labels nothing.",
            "The label class labelingInfo[2] names the field \"MISSING\", which the table does not have: it labels "
            "nothing." }));
}

// Without a factory of the caller's, each class reads its text symbol from
// the entry's "symbol": a class without one would be refused.
TEST_F(Feature_layer, without_a_factory_the_classes_read_their_text_symbols)
{
    // No factory is passed below, so the symbol of each class has to come from its own entry.
    const auto layer = Layer::create(nullptr);
    layer->initialize_from_json(add(),
        parsed(R"({"type":"Feature Layer","name":"P","drawingInfo":{"labelingInfo":[)"
               R"({"labelExpression":"[NAME]","symbol":{"type":"vexaTS","color":[0,0,255,255],)"
               R"("font":{"family":"DejaVu Sans","size":14}}},)"
               R"({"labelExpression":"[NAME]","where":"NAME = 'x'","symbol":{"type":"vexaTS","color":[9,8,7,255]}}]}})"),
        nullptr, nullptr);
    ASSERT_EQ(layer->label_classes().size(), 2u);
    for (const auto& label_class : layer->label_classes()) {
        ASSERT_NE(label_class->symbol(), nullptr);
        EXPECT_TRUE(label_class->symbol()->is_valid());
    }
    // Only the first entry gives a font, so the size is checked there alone.
    EXPECT_EQ(layer->label_classes()[0]->symbol()->font_size(), 14);
    // Each entry gets a symbol object of its own; a shared one would give both classes the same
    // colour.
    EXPECT_NE(layer->label_classes()[0]->symbol(), layer->label_classes()[1]->symbol());
    EXPECT_NE(layer->label_classes()[0]->symbol()->text_color(), layer->label_classes()[1]->symbol()->text_color());
}

TEST_F(Feature_layer, an_extent_without_bounds_leaves_the_table_extent)
{
    std::string json = point_layer_json("Bare");
    const std::string with_bounds = R"("extent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,)";
    // If the helper's text ever changes, find returns npos and replace throws, so the test cannot
    // go on with the bounds still in place. The extent object itself remains, with the keys that
    // follow the bounds.
    json.replace(json.find(with_bounds), with_bounds.size(), R"("extent":{)");
    const auto source = cache->add_feature_source(parsed(json), 0);
    // The rows are added before the layer is initialised, so the table has an extent to offer: the
    // box around (2, 3) and (6, 8).
    source->add_row(point_row(2, 3, "a"), true);
    source->add_row(point_row(6, 8, "b"), true);
    const auto layer = Layer::create(nullptr);
    layer->initialize(source, nullptr);
    ASSERT_NE(layer->extent(), nullptr);
    EXPECT_EQ(layer->extent()->xmin, 2);
    EXPECT_EQ(layer->extent()->ymin, 3);
    EXPECT_EQ(layer->extent()->xmax, 6);
    EXPECT_EQ(layer->extent()->ymax, 8);
}

TEST_F(Feature_layer, an_extent_in_another_spatial_reference_is_projected_into_the_sources)
{
    const auto source = add();
    const auto layer = Layer::create(nullptr);
    // The bounds are in Web Mercator metres and the source is in degrees (4326). One degree of
    // longitude is about 111319.49 metres in x, and one degree of latitude from the equator about
    // 111325.14 in y, so the box becomes 0 to 1 both ways.
    layer->initialize_from_json(source,
        parsed(R"({"type":"Feature Layer","name":"P","extent":{"xmin":0,"ymin":0,"xmax":111319.49079327357,)"
               R"("ymax":111325.14286638486,"spatialReference":{"wkid":3857}}})"),
        nullptr, nullptr);
    ASSERT_NE(layer->extent(), nullptr);
    EXPECT_NEAR(layer->extent()->xmin, 0, 1e-9);
    EXPECT_NEAR(layer->extent()->xmax, 1, 1e-9);
    // The latitude comes from the non-linear inverse Mercator formula and is held to a looser
    // bound than the longitude.
    EXPECT_NEAR(layer->extent()->ymax, 1, 1e-6);
}

TEST_F(Feature_layer, redraws_what_row_changes_touch_while_bound)
{
    const auto source = add(R"(,"drawingInfo":{"renderer":{"type":"simple","symbol":)" + fill(5) + "}}");
    auto layer = Layer::create(nullptr);
    layer->initialize(source, nullptr);
    ASSERT_NE(layer->renderer(), nullptr);
    const auto map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    map->set_size(256, 256);
    map->set_extent({ 0, 0, 100, 100 });
    {
        // The display mutex is needed for setting the spatial reference and is released before
        // binding.
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(source->spatial_reference());
    }
    ASSERT_TRUE(layer->bind(map));
    // Drops what binding marked, so that the next state holds the new row alone.
    layer->take_dirty_state();
    // The row goes into the source and the layer is not called: while bound, it learns of the
    // change from the source.
    source->add_row(point_row(40, 60, "a"), true);
    Mr::Canvas_layer::Dirty_state dirty = layer->take_dirty_state();
    ASSERT_FALSE(dirty.area.is_empty());
    EXPECT_TRUE(dirty.area.contains(Vexa_runtimecore::Geometry::Point_2D(40, 60)));
    // A narrow area with the changed flag off means that only the surroundings of the point are
    // redrawn, not the 100-unit view.
    EXPECT_LT(dirty.area.get_width(), 10);
    EXPECT_FALSE(dirty.changed);
    // A change over most of the view redraws the whole layer instead.
    source->update_row(source->add_row(point_row(-50, -50, "b"), true), point_row(150, 150, "b"));
    // The row moved from (-50, -50) to (150, 150). Both places lie outside the view, but the box
    // around them covers all of it.
    dirty = layer->take_dirty_state();
    EXPECT_TRUE(dirty.changed);

    layer->unbind(true);
    const std::weak_ptr<Layer> weak = layer;
    layer.reset();
    // With the test's own pointer gone, an expired weak pointer proves that neither the map nor
    // the source keeps the unbound layer alive.
    EXPECT_TRUE(weak.expired());
    // The source no longer reaches the layer.
    source->add_row(point_row(1, 1, "after"), true);
}

} // namespace Feature_source_layer_test
