/*
 * Reads CIM symbols from JSON, regroups their parts into multi-part symbols and checks what comes
 * out: the written JSON, part ids, errors on misuse, draw items and the fill and outline
 * classification. Most tests start from one of two shared JSON literals, passed through read()
 * and, where parts have to be added or written together, through multi_part_of(). Several checks
 * compare pointers, because whether an item shares its part's data or owns a copy is part of the
 * behaviour under test.
 */
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Property.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/CIM_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace CIM_symbol_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Cim = Vexa_runtimecore::Cim_rasterizer;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::JSON_parser;

// The marker stands between the two texts on purpose: a writer that merely kept the layer order
// could not put both texts ahead of it.
const char* const marker_and_two_texts
    = R"({"type":"CIMPointSymbol","symbolLayers":[)"
      R"({"type":"CIMTextLayer","text":"A","symbol":{"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[0,0,255,255]}}]}},)"
      R"({"type":"CIMSimpleMarker","size":8},)"
      R"({"type":"CIMTextLayer","text":"B","symbol":{"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[0,0,255,255]}}]}}]})";

// The outline is a solid stroke 1.5 wide and the hatch's own line is 0.5 wide, so a width tells
// which of the two a test has found.
const char* const hatch_and_dashes
    = R"({"type":"CIMPolygonSymbol","symbolLayers":[)"
      R"({"type":"CIMFill","pattern":{"type":"CIMHatchPattern","separation":5,"lineSymbol":{"type":"CIMLineSymbol","symbolLayers":[{"type":"CIMFilledStroke","width":0.5,"pattern":{"type":"CIMSolidPattern","color":[0,0,0,255]}}]}}},)"
      R"({"type":"CIMFilledStroke","width":1.5,"pattern":{"type":"CIMSolidPattern","color":[0,0,0,255]}}]})";

// The cast gives null when the text reads as some other kind of symbol, so a null result stands
// for "not a CIM symbol".
std::shared_ptr<Mr::CIM_symbol> read(const std::string& text)
{
    JSON_parser parser(text);
    return std::dynamic_pointer_cast<Mr::CIM_symbol>(Mr::read_symbol(parser));
}

// Parts can be added only to a symbol that isn't a standard one, so a multi-part symbol is created
// first and each part is appended to it, keeping its id.
std::shared_ptr<Mr::CIM_symbol> multi_part_of(const std::shared_ptr<Mr::CIM_symbol>& standard)
{
    auto symbol = Mr::create_cim_symbol(Mr::CIM_symbol::multi_part);
    for (const auto& part : standard->parts())
        symbol->append_part(part);
    return symbol;
}

TEST(CIM_symbol_test, multi_part_json_holds_text_layers_one_by_one_then_the_rest)
{
    const auto standard = read(marker_and_two_texts);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->type(), 8448);
    ASSERT_EQ(standard->parts().size(), 1u);
    const auto multi = multi_part_of(standard);
    const std::string text = multi->write_json();
    // Three documents: the text layers in the model's bottom-up order ("B"
    // is listed last in the JSON, so it is drawn first), then the marker.
    EXPECT_EQ(text.find(R"({"type":"vexaMultiPartCIMSymbol","parts":[{"id":")"), 0u) << text;
    // The quotes belong to the search: a bare A or B could match inside another word of the JSON.
    const auto a = text.find("\"A\"");
    const auto b = text.find("\"B\"");
    const auto marker = text.find("CIMSimpleMarker");
    // Checking the marker alone is enough. npos is the largest size_t, so b < a < marker also
    // proves that both texts were found.
    ASSERT_NE(marker, std::string::npos);
    EXPECT_LT(b, a);
    EXPECT_LT(a, marker);

    auto again = Mr::create_cim_symbol(Mr::CIM_symbol::multi_part);
    // The separate documents must come back as one part with three layers, not as three parts. The
    // layers now stand as text, text, marker, and writing them once more has to give the same
    // text.
    again->from_json_text(text);
    ASSERT_EQ(again->parts().size(), 1u);
    const auto& layers = again->parts().front().symbol;
    ASSERT_EQ(layers->get_layer_count(), 3u);
    EXPECT_EQ(layers->get_layer(0)->layer_type(), Cim::Symbol_layer::text);
    EXPECT_EQ(layers->get_layer(1)->layer_type(), Cim::Symbol_layer::text);
    EXPECT_EQ(layers->get_layer(2)->layer_type(), Cim::Symbol_layer::marker);
    EXPECT_EQ(again->parts().front().id, standard->parts().front().id);
    EXPECT_EQ(again->write_json(), text);
}

TEST(CIM_symbol_test, a_standard_symbol_read_twice_gets_the_same_id)
{
    // Two separate reads share no objects, so equal ids mean that the id follows from the symbol's
    // content and not from a counter or an address.
    const auto first = read(hatch_and_dashes);
    const auto second = read(hatch_and_dashes);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->parts().front().id.empty());
    EXPECT_EQ(first->parts().front().id, second->parts().front().id);
    EXPECT_NE(first->parts().front().id, read(marker_and_two_texts)->parts().front().id);
    // Written back alone, as CIM JSON.
    EXPECT_EQ(first->write_json().find(R"({"type":"CIMPolygonSymbol")"), 0u);
    // A "type" that merely holds "cim" reads as a CIM symbol.
    EXPECT_NE(read(R"({"symbolLayers":[],"type":"CIMLineSymbol"})"), nullptr);
}

TEST(CIM_symbol_test, misuse_and_bad_documents)
{
    const auto standard = read(hatch_and_dashes);
    // EXPECT_THROW can't look at the message or the code, hence the try block. FAIL() is reached
    // only if nothing was thrown, and it ends the test there.
    try {
        standard->append_part(standard->parts().front());
        FAIL();
    } catch (const Internal_error_exception& error) {
        EXPECT_EQ(error.message(), "Can't append part to a standard CIM Symbol");
        EXPECT_EQ(error.code(), 19);
    }
    // The constructor and append_part both accept an unknown kind. It shows only on writing, and
    // only once there is a part: an empty symbol gives an empty string instead of an exception.
    Mr::CIM_symbol odd(7);
    EXPECT_EQ(odd.write_json(), "") << "no parts, nothing written";
    odd.append_part(standard->parts().front());
    try {
        odd.write_json();
        FAIL();
    } catch (const Internal_error_exception& error) {
        EXPECT_EQ(error.message(), "Unknown type");
    }
    // A default-constructed symbol takes over the kind along with the parts, so assign can turn it
    // into a multi-part one.
    Mr::CIM_symbol copy;
    copy.assign(*multi_part_of(standard));
    EXPECT_EQ(copy.kind(), Mr::CIM_symbol::multi_part);
    EXPECT_EQ(copy.parts().size(), 1u);
    Mr::CIM_symbol bad;
    EXPECT_THROW(bad.from_json_text(R"({"type":"CIMNothing"})"), Invalid_argument_exception);
}

TEST(CIM_symbol_test, draw_items_turn_by_whole_turns_on_copies)
{
    auto base = read(hatch_and_dashes);
    auto symbol = multi_part_of(base);
    // This is a copy of the part, so the overrides set on it don't reach the one held by base. The
    // symbol ends up with one part without overrides and one with a single entry.
    Mr::CIM_symbol_part part = base->parts().front();
    part.overrides = Cim::Overrides::create();
    part.overrides->set_text("label", "x");
    symbol->append_part(part);
    struct Case
    {
        float angle;
        double expected;
    };
    // Angles are brought into 0 to 360 by whole turns: -90 + 360 = 270 and 540 - 360 = 180. 360
    // becomes 0 but still produces a rotation override, unlike a plain angle of 0 further down.
    for (const Case c : { Case { -90, 270 }, Case { 540, 180 }, Case { 360, 0 }, Case { 45, 45 } }) {
        Mr::Draw_items items;
        symbol->add_draw_items(items, c.angle, 0);
        ASSERT_EQ(items.size(), 2u);
        for (const auto& item : items) {
            ASSERT_NE(item.overrides, nullptr);
            const auto* rotation = dynamic_cast<const Cim::Property_val<double>*>(
                item.overrides->find("", Cim::Overrides::symbol_rotation));
            ASSERT_NE(rotation, nullptr);
            EXPECT_DOUBLE_EQ(rotation->value, c.expected) << c.angle;
        }
        // The second part's label text plus the rotation. The first part had no overrides, so its
        // item gets a new set.
        EXPECT_EQ(items[1].overrides->get_entry_count(), 2);
    }
    // Checked after all four turns: a rotation written into the part itself would have raised this
    // count to 2 and given part 0 overrides.
    EXPECT_EQ(symbol->parts()[1].overrides->get_entry_count(), 1) << "the part's own overrides stay";
    EXPECT_EQ(symbol->parts()[0].overrides, nullptr);
    Mr::Draw_items plain;
    // With no turn nothing needs copying, so the items point at the part's own overrides, null
    // included, and at its own symbol.
    symbol->add_draw_items(plain, 0, 0);
    EXPECT_EQ(plain[0].overrides, nullptr);
    EXPECT_EQ(plain[1].overrides, symbol->parts()[1].overrides);
    EXPECT_EQ(plain[0].symbol, symbol->parts()[0].symbol);
}

TEST(CIM_symbol_test, hit_testing_items_fill_hatches_opaque_white)
{
    const auto symbol = read(hatch_and_dashes);
    const auto& own = symbol->parts().front().symbol;
    // The model keeps the layers bottom-up: the stroke listed last in the
    // JSON comes first.
    ASSERT_EQ(own->get_layer_count(), 2u);
    ASSERT_EQ(own->get_layer(0)->layer_type(), Cim::Symbol_layer::stroke);
    Mr::Draw_items items;
    // The last argument selects hit-testing items when it is 1 and drawing items when it is 0.
    symbol->add_draw_items(items, 0, 1);
    ASSERT_EQ(items.size(), 1u);
    // The hatch is replaced by a solid pattern, which has to happen on a copy or the next drawing
    // would lose its hatch.
    EXPECT_NE(items[0].symbol, own);
    const auto fill = std::dynamic_pointer_cast<Cim::Fill_layer>(items[0].symbol->get_layer(1));
    ASSERT_NE(fill, nullptr);
    const auto solid = std::dynamic_pointer_cast<Cim::Solid_pattern>(fill->get_pattern());
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->color, 0xffffffffu);
    // The solid stroke draws as it is, in the private copy.
    const auto stroke = std::dynamic_pointer_cast<Cim::Stroke_layer>(items[0].symbol->get_layer(0));
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->get_stroke()->width, 1.5);
    EXPECT_NE(stroke->get_stroke()->color, 0xffffffffu);
    // The part keeps its hatch.
    const auto own_fill = std::dynamic_pointer_cast<Cim::Fill_layer>(own->get_layer(1));
    EXPECT_EQ(own_fill->get_pattern()->pattern_type(), Cim::Pattern::hatch);
    // Drawing items share the part's symbol.
    Mr::Draw_items drawn;
    symbol->add_draw_items(drawn, 0, 0);
    EXPECT_EQ(drawn[0].symbol, own);
}

TEST(CIM_symbol_test, fill_and_outline_classification)
{
    struct Case
    {
        const char* stroke;
        int state;
        bool both;
    };
    // An outline of width 0 or with alpha 0 draws nothing, so only the fill counts and the state
    // is 1. The opaque stroke of width 1 gives state 2 and the result true.
    const Case cases[] = {
        { R"({"type":"CIMFilledStroke","width":0,"pattern":{"type":"CIMSolidPattern","color":[0,0,0,255]}})", 1,
            false },
        { R"({"type":"CIMFilledStroke","width":1,"pattern":{"type":"CIMSolidPattern","color":[0,0,0,255]}})", 2, true },
        { R"({"type":"CIMFilledStroke","width":1,"pattern":{"type":"CIMSolidPattern","color":[0,0,0,0]}})", 1, false },
    };
    for (const Case& c : cases) {
        const auto symbol = read(std::string(R"({"type":"CIMPolygonSymbol","symbolLayers":[)")
            + R"({"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[255,0,0,255]}},)" + c.stroke + "]}");
        ASSERT_NE(symbol, nullptr);
        // The state stays 0 until classify_fill_and_outline() runs, which stores its finding as
        // well as returning it.
        EXPECT_EQ(symbol->fill_outline_state(), 0);
        EXPECT_EQ(symbol->classify_fill_and_outline(), c.both) << c.stroke;
        EXPECT_EQ(symbol->fill_outline_state(), c.state) << c.stroke;
    }
}


} // namespace CIM_symbol_test
