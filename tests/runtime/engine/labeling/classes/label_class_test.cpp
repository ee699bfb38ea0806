// Label classes: defaults, placements and priorities, wrap modes, scale
// ranges, ids and clones, and reading "labelingInfo" entries of layer JSON.

#include "labeling/classes/Label_class_.h"
#include "labeling/classes/Label_placement.h"
#include "labeling/classes/label_class_json.h"

#include "common/json/JSON_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace label_class_test {

using namespace Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;
using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Map_renderer::Variant;

// A label symbol that measures 10 units per byte and holds a text symbol once
// it has read one; it counts its readings and clones.
class Test_symbol : public Label_symbol_interface
{
public:
    // The copy takes holds_text_symbol and readings along, so a clone of a symbol that is valid is
    // valid too.
    std::shared_ptr<Label_symbol_interface> clone() const override { return std::make_shared<Test_symbol>(*this); }
    // Identity, not content: a clone is unequal to its source here, although both hold the same
    // values.
    bool equals(const Label_symbol_interface& other) const override { return &other == this; }
    void read_json(JSON_parser& parser) override
    {
        // The reader has to hand over the parser standing on the opening brace of the symbol's
        // value. Skipping the children then consumes that value, so that the reader can go on with
        // the keys behind it.
        EXPECT_EQ(parser.current_token(), JSON_token::start_object);
        parser.skip_children();
        holds_text_symbol = true;
        ++readings;
    }
    // False until read_json has run or a test sets the flag. JSON without a "symbol" key therefore
    // leaves the symbol invalid, which json_edge_cases uses to get no class.
    bool is_valid() const override { return holds_text_symbol; }
    double font_size() const override { return 10; }
    std::string font_family() const override { return "DejaVu Sans"; }
    std::int32_t horizontal_alignment() const override { return 1; }
    double font_metric_a() const override { return 12; }
    double font_metric_b() const override { return 3; }
    double halo_size_pixels() const override { return 0; }
    std::uint32_t text_color() const override { return 0xff000000; }
    // size() counts bytes, not characters: "abc" spans x from 0 to 30, and a two-byte UTF-8 letter
    // would count as 20. The height is 12 for every text, from -3 to 9.
    Envelope_2D measure(const std::string& text) const override { return Envelope_2D(0, -3, 10.0 * text.size(), 9); }
    std::shared_ptr<const Vexa_runtimecore::Map_renderer::Text_layout> layout_glyphs(const std::string&) const override
    {
        return nullptr;
    }

    bool holds_text_symbol = false;
    // Lets a test prove that one JSON text leads to exactly one read_json call.
    int readings = 0;
};

TEST(Label_class, defaults)
{
    const Label_class_ c;
    EXPECT_EQ(c.placement(), 1);
    EXPECT_EQ(c.priority_kind(), 0);
    EXPECT_EQ(c.priority(), 12);
    EXPECT_EQ(c.text_wrap_mode(), 0);
    EXPECT_EQ(c.text_wrap_width(), 9);
    EXPECT_EQ(c.conflict_level(), 1);
    EXPECT_EQ(c.conflict_flag(), 2);
    EXPECT_EQ(c.conflict_buffer(), 10);
    // The getter gives radians while set_angle_parameter takes degrees (see setters_with_rules),
    // so this default is -5 degrees: -5 * pi / 180.
    EXPECT_NEAR(c.angle_parameter(), -0.0872664626, 1e-10);
    EXPECT_EQ(c.label_scale_factor(), 1.0);
    EXPECT_TRUE(c.labels_visible());
    EXPECT_TRUE(c.placement_flag());
    // Zero stands for an open end of the scale range, not for a limit at 0.
    EXPECT_EQ(c.max_scale(), 0);
    EXPECT_EQ(c.min_scale(), 0);
    EXPECT_EQ(c.duplicate_mode(), 0);
    EXPECT_EQ(c.class_index, -1);
    EXPECT_EQ(c.data_source_id(), -1);
    EXPECT_EQ(c.opacity(), 1.0);
    EXPECT_EQ(c.simplification(), 0.0);
    EXPECT_FALSE(c.use_coded_values());
    // 0 goes with an empty clause. Further down, a clause that parses gives 1 and a JSON null
    // gives 2.
    EXPECT_EQ(c.where_clause_status(), 0);
    EXPECT_TRUE(c.where_clause_is_empty());
    EXPECT_FALSE(c.is_valid());
    EXPECT_EQ(c.symbol(), nullptr);
    // Without a symbol there is nothing to measure with; the class answers with an all-zero box
    // instead of reaching through the null pointer.
    const Envelope_2D extent = c.text_extent("abc");
    EXPECT_EQ(extent.xmin, 0);
    EXPECT_EQ(extent.ymin, 0);
    EXPECT_EQ(extent.xmax, 0);
    EXPECT_EQ(extent.ymax, 0);
}

TEST(Label_class, placement_literals_and_priorities)
{
    // The all-lowercase row expects 1 and not the 12 of its mixed-case twin, so matching is case
    // sensitive and text that matches nothing falls back to 1 instead of failing.
    const struct
    {
        const char* literal;
        Label_placement placement;
    } literals[] = {
        { "vexaServerPointLabelPlacementCenterRight", 0 },
        { "vexaServerPointLabelPlacementAboveRight", 1 },
        { "vexaServerPointLabelPlacementAboveCenter", 2 },
        { "vexaServerPointLabelPlacementAboveLeft", 3 },
        { "vexaServerPointLabelPlacementCenterLeft", 4 },
        { "vexaServerPointLabelPlacementBelowLeft", 5 },
        { "vexaServerPointLabelPlacementBelowCenter", 6 },
        { "vexaServerPointLabelPlacementBelowRight", 7 },
        { "vexaServerPointLabelPlacementCenterCenter", 8 },
        { "vexaServerLinePlacementAboveAfter", 11 },
        { "vexaServerLinePlacementAboveAlong", 12 },
        { "vexaServerLinePlacementAboveBefore", 13 },
        { "vexaServerLinePlacementAboveStart", 14 },
        { "vexaServerLinePlacementAboveEnd", 15 },
        { "vexaServerLinePlacementBelowAfter", 16 },
        { "vexaServerLinePlacementBelowAlong", 17 },
        { "vexaServerLinePlacementBelowBefore", 18 },
        { "vexaServerLinePlacementBelowStart", 19 },
        { "vexaServerLinePlacementBelowEnd", 20 },
        { "vexaServerLinePlacementCenterAfter", 21 },
        { "vexaServerLinePlacementCenterAlong", 22 },
        { "vexaServerLinePlacementCenterBefore", 23 },
        { "vexaServerLinePlacementCenterStart", 24 },
        { "vexaServerLinePlacementCenterEnd", 25 },
        { "vexaServerPolygonPlacementAlwaysHorizontal", 26 },
        { "", 1 },
        { "vexaserverlineplacementabovealong", 1 },
    };
    for (const auto& l : literals) {
        EXPECT_EQ(label_placement_from_string(l.literal), l.placement) << l.literal;
        Label_class_ c;
        // Each literal also goes through the JSON reader, so the two ways to a placement cannot
        // drift apart. The JSON has no "symbol" key, which is why a null symbol will do.
        read_label_class_json(std::string("{\"labelPlacement\": \"") + l.literal + "\"}", nullptr, c);
        EXPECT_EQ(c.placement(), l.placement) << l.literal;
        // A placement given as a string moves the kind from 0 to 6, even where the text is unknown
        // and the placement stays at its default 1.
        EXPECT_EQ(c.priority_kind(), 6) << l.literal;
        // A new class has kind 0, for which the priority follows the placement: up to 10 gives 12,
        // 11 to 25 gives 15, and 26 gives 18.
        EXPECT_EQ(c.priority(), l.placement <= 10 ? 12 : (l.placement <= 25 ? 15 : 18)) << l.literal;
    }
    // Pairs of kind and expected priority, asked for placement 1. An unknown kind such as 99 is
    // treated like 6.
    const std::int32_t kinds[][2] = { { 1, 100 }, { 2, 25 }, { 3, 15 }, { 4, 5 }, { 5, 0 }, { 6, 15 }, { 99, 15 } };
    for (const auto& kind : kinds)
        EXPECT_EQ(default_priority(kind[0], 1), kind[1]);

    Label_class_ c;
    // set_placement derives the priority from the kind held before the call and then sets the kind
    // to 6. So kind 1 still yields 100 at the first placement, and the second one, now under kind
    // 6, yields 15.
    c.set_priority_kind(1);
    EXPECT_EQ(c.priority(), 100);
    c.set_placement(12);
    EXPECT_EQ(c.priority_kind(), 6);
    EXPECT_EQ(c.priority(), 100);
    c.set_placement(2);
    EXPECT_EQ(c.priority(), 15);
}

TEST(Label_class, setters_with_rules)
{
    Label_class_ c;
    // Wrap mode 0 asks for the mode that suits the placement, so the placement has to be set
    // first: 22 turns it into 1 and 26 into 2. A nonzero mode is stored as given.
    c.set_placement(22);
    c.set_text_wrap_mode(0);
    EXPECT_EQ(c.text_wrap_mode(), 1);
    c.set_placement(26);
    c.set_text_wrap_mode(0);
    EXPECT_EQ(c.text_wrap_mode(), 2);
    c.set_text_wrap_mode(1);
    EXPECT_EQ(c.text_wrap_mode(), 1);
    // 0 is the value of a new class, but the setter does not store it: it reads back as 1.
    c.set_duplicate_mode(0);
    EXPECT_EQ(c.duplicate_mode(), 1);
    c.set_angle_parameter(90);
    EXPECT_EQ(c.angle_parameter(), 1.5707963267948966);
    // The kind is 6 already since set_placement; an explicit priority leaves it there and replaces
    // the number.
    c.set_priority(40);
    EXPECT_EQ(c.priority_kind(), 6);
    EXPECT_EQ(c.priority(), 40);
}

TEST(Label_class, restricts_its_scale_range_by_a_layers_and_restores_it)
{
    // Scales are denominators, so min_scale is the larger number. Restricting intersects two
    // ranges: the larger max_scale and the smaller min_scale win, here 5000 over 1000 and 20000
    // over 50000.
    Label_class_ c;
    read_label_class_json(R"({"minScale": 50000, "maxScale": 1000})", nullptr, c);
    EXPECT_EQ(c.min_scale(), 50000);
    EXPECT_EQ(c.max_scale(), 1000);
    c.restrict_scale_range(5000, 20000);
    EXPECT_EQ(c.max_scale(), 5000);
    EXPECT_EQ(c.min_scale(), 20000);
    // Each call starts again from the class's own range, not from the last result. Zeros therefore
    // bring back 1000 and 50000, and a wider layer range such as 500 to 90000 changes nothing.
    c.restrict_scale_range(0, 0);
    EXPECT_EQ(c.max_scale(), 1000);
    EXPECT_EQ(c.min_scale(), 50000);
    c.restrict_scale_range(500, 90000);
    EXPECT_EQ(c.max_scale(), 1000);
    EXPECT_EQ(c.min_scale(), 50000);
    // The class's own min_scale is 0, meaning open, so the layer's 7000 must be taken; a plain
    // minimum of 0 and 7000 would lose the limit.
    Label_class_ open;
    open.restrict_scale_range(0, 7000);
    EXPECT_EQ(open.min_scale(), 7000);
}

TEST(Label_class, clones_keep_the_id_and_other_constructions_take_a_new_one)
{
    auto symbol = std::make_shared<Test_symbol>();
    symbol->holds_text_symbol = true;
    Label_class_ source(symbol, "[NAME]", "POP > 10");
    source.class_index = 4;
    source.set_placement(12);
    source.set_placement_flag(false);
    source.set_scale_range(1000, 50000);
    // The own range stays 1000 to 50000 while the effective max_scale becomes 5000. The clone has
    // to carry both, which the checks after restrict_scale_range(0, 0) show.
    source.restrict_scale_range(5000, 0);
    source.set_data_source_id(3);
    source.set_opacity(0.5);
    source.set_simplification(2.5);
    const auto clone = clone_label_class(source);
    EXPECT_EQ(clone->data_source_id(), 3);
    EXPECT_EQ(clone->opacity(), 0.5);
    EXPECT_EQ(clone->simplification(), 2.5);
    EXPECT_EQ(clone->id(), source.id());
    EXPECT_EQ(clone->class_index, 4);
    // The symbol is cloned with the class, so changing the symbol of one does not reach the other.
    EXPECT_NE(clone->symbol(), source.symbol());
    EXPECT_TRUE(clone->is_valid());
    EXPECT_EQ(clone->where_clause_status(), 1);
    EXPECT_TRUE(clone->where_clause().matches({ { "POP", Variant(11.0) } }));
    EXPECT_EQ(clone->label_text({ { "NAME", Variant("Main St") } }), "Main St");
    EXPECT_EQ(clone->placement(), 12);
    EXPECT_EQ(clone->priority(), 15);
    // The source was never given a duplicate or wrap mode, yet the clone reads 1 for both and not
    // the 0 of a new class.
    EXPECT_EQ(clone->duplicate_mode(), 1);
    EXPECT_EQ(clone->text_wrap_mode(), 1);
    // The source had this flag set to false; a clone does not take it over and starts with the
    // default true.
    EXPECT_TRUE(clone->placement_flag());
    EXPECT_EQ(clone->max_scale(), 5000);
    clone->restrict_scale_range(0, 0);
    EXPECT_EQ(clone->max_scale(), 1000);

    const Label_class_ other(symbol, "[NAME]");
    const Label_class_ third;
    EXPECT_NE(other.id(), source.id());
    EXPECT_NE(third.id(), other.id());

    Label_class_ target;
    target.class_index = 9;
    // Unlike a clone, copy_from keeps the target's identity: its id and class_index 9 stay, while
    // placement, where clause, data source, opacity and simplification come from the source.
    target.copy_from(source);
    EXPECT_NE(target.id(), source.id());
    EXPECT_EQ(target.class_index, 9);
    EXPECT_EQ(target.placement(), 12);
    EXPECT_EQ(target.where_clause_text(), "POP > 10");
    EXPECT_EQ(target.data_source_id(), 3);
    EXPECT_EQ(target.opacity(), 0.5);
    EXPECT_EQ(target.simplification(), 2.5);
    EXPECT_EQ(clone_label_class(third)->symbol(), nullptr);
}

TEST(Label_class, reads_label_class_json)
{
    auto symbol = std::make_shared<Test_symbol>();
    const auto c = create_label_class_from_json(R"({
        "labelExpression": "[NAME] CONCAT \" \" CONCAT [TYPE]",
        "labelPlacement": "vexaServerLinePlacementAboveAlong",
        "useCodedValues": true,
        "where": "POP > 1000",
        "symbol": {"type": "vexaTS", "font": {"size": 10}},
        "maxScale": 1000.5
    })",
        symbol);
    ASSERT_NE(c, nullptr);
    // The symbol passed in is the one that reads the JSON and ends up in the class; no clone is
    // made.
    EXPECT_EQ(c->symbol(), symbol);
    EXPECT_EQ(c->placement(), 12);
    EXPECT_EQ(c->priority(), 15);
    EXPECT_TRUE(c->use_coded_values());
    EXPECT_EQ(c->where_clause_status(), 1);
    EXPECT_EQ(c->max_scale(), 1000.5);
    // The raw string keeps the backslashes, so the JSON parser sees escaped quotes and the
    // expression joins "Main", one space and "St".
    EXPECT_EQ(c->label_text({ { "NAME", Variant("Main") }, { "TYPE", Variant("St") } }), "Main St");
    const Envelope_2D extent = c->text_extent("abc");
    EXPECT_EQ(extent.xmax, 30);
}

TEST(Label_class, json_edge_cases)
{
    Label_class_ c;
    // Values of the wrong type do not stop the reading. The string "true" is no boolean, the
    // number 12 is no placement and leaves kind 0 too, and the string "9" is no scale, so the
    // defaults remain.
    read_label_class_json(
        R"({"useCodedValues": "true", "where": null, "labelPlacement": 12, "minScale": "9"})", nullptr, c);
    EXPECT_FALSE(c.use_coded_values());
    EXPECT_EQ(c.where_clause_status(), 2);
    EXPECT_EQ(c.placement(), 1);
    EXPECT_EQ(c.priority_kind(), 0);
    EXPECT_EQ(c.min_scale(), 0);

    // No symbol: no class.
    EXPECT_EQ(
        create_label_class_from_json(R"({"labelExpression": "[NAME]"})", std::make_shared<Test_symbol>()), nullptr);
    // A symbol but no usable expression: no class.
    EXPECT_EQ(
        create_label_class_from_json(R"({"labelExpression": "[NAME", "symbol": {}})", std::make_shared<Test_symbol>()),
        nullptr);
    EXPECT_EQ(create_label_class_from_json("", std::make_shared<Test_symbol>()), nullptr);
    // A root that is not an object gives no class.
    EXPECT_EQ(create_label_class_from_json("[1, 2]", std::make_shared<Test_symbol>()), nullptr);

    // A nested value under an unknown key does not end the class: the keys
    // after it are read.
    auto symbol = std::make_shared<Test_symbol>();
    // The "expression" inside the unknown object must not be taken for the label expression, and
    // the brackets nested in "extra" must be skipped in balance. Otherwise the reading would end
    // early and "where" would be lost.
    const auto nested = create_label_class_from_json(R"({
        "labelExpressionInfo": {"expression": "$feature.NAME", "inner": {"a": [1, {"b": 2}]}},
        "extra": [[{}], {"x": {}}],
        "labelExpression": "[NAME]",
        "symbol": {"type": "vexaTS"},
        "where": "A = 1"
    })",
        symbol);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->where_clause_text(), "A = 1");
    EXPECT_EQ(symbol->readings, 1);
}

} // namespace label_class_test
