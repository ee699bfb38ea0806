// A layer's symbol layer drawing order applied to the renderer's CIM
// symbols.

#include "map_renderer/renderers/apply_symbol_layer_drawing.h"

#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Symbol_layer.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/renderers/Simple_renderer.h"
#include "map_renderer/symbols/Draw_item.h"
#include "map_renderer/symbols/Symbol_2D.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace apply_symbol_layer_drawing_test {

namespace Common = Vexa_runtimecore::Common;
namespace Mr = Vexa_runtimecore::Map_renderer;

// One token is taken before read_object, so that the object is read from its opening brace on.
std::shared_ptr<Common::JSON_object> object_of(const std::string& text)
{
    Common::JSON_parser parser(text);
    parser.next_token();
    return parser.read_object();
}

// Draws the symbol at (0, 0) and hands out the rasterizer symbol of its single draw item. The
// pointer is shared with the symbol, so a name written through it stays there and numbers set
// later can be read back. The cast is unchecked: the symbol must be a Symbol_2D.
std::shared_ptr<Vexa_runtimecore::Cim_rasterizer::Symbol> rasterizer_symbol_of(Mr::Symbol& symbol)
{
    Mr::Draw_items items;
    static_cast<Mr::Symbol_2D&>(symbol).add_draw_items(items, 0, 0);
    EXPECT_EQ(items.size(), 1u);
    return items.at(0).symbol;
}

// A simple renderer drawing a CIM polygon symbol "S" of three named layers.
std::shared_ptr<Mr::Simple_renderer> three_layer_renderer()
{
    Common::JSON_parser parser(
        R"({"type":"CIMPolygonSymbol","symbolLayers":[)"
        R"({"type":"CIMFill","name":"a","pattern":{"type":"CIMSolidPattern","color":[1,0,0,255]}},)"
        R"({"type":"CIMFill","name":"b","pattern":{"type":"CIMSolidPattern","color":[2,0,0,255]}},)"
        R"({"type":"CIMFill","name":"c","pattern":{"type":"CIMSolidPattern","color":[3,0,0,255]}}]})");
    auto symbol = Mr::read_symbol(parser);
    EXPECT_NE(symbol, nullptr);
    // The JSON names the layers but not the symbol, while the drawings below refer to "S". Without
    // this name no entry would match.
    rasterizer_symbol_of(*symbol)->name = "S";
    auto renderer = std::make_shared<Mr::Simple_renderer>();
    renderer->set_symbol(symbol);
    return renderer;
}

// In layer index order: bottom-up, so "c" (listed last) comes first.
std::vector<int> drawing_orders(const Mr::Simple_renderer& renderer)
{
    const auto symbol = rasterizer_symbol_of(*renderer.symbol());
    std::vector<int> orders;
    for (std::size_t i = 0; i < symbol->get_layer_count(); ++i)
        orders.push_back(symbol->get_layer(i)->draw_id);
    return orders;
}

TEST(Apply_symbol_layer_drawing, the_first_listed_layer_gets_the_highest_number)
{
    // The numbers count down from the length of the entry array, invalid entries included. In the
    // second case c is entry 0 of 3 and gets 3, the entry without a layer name would have had 2
    // but uses up nothing, so a gets 2. A layer that no valid entry names stays at -1.
    const struct
    {
        const char* drawing;
        // Expected draw ids in the order c, b, a.
        std::vector<int> orders;
    } cases[] = {
        { R"({"symbolLayers":[{"symbolReferenceName":"S","symbolLayerName":"a"},)"
          R"({"symbolReferenceName":"S","symbolLayerName":"b"},{"symbolReferenceName":"S","symbolLayerName":"c"}]})",
            { 1, 2, 3 } },
        // An invalid middle entry takes no number.
        { R"({"symbolLayers":[{"symbolReferenceName":"S","symbolLayerName":"c"},)"
          R"({"symbolReferenceName":"S"},{"symbolReferenceName":"S","symbolLayerName":"a"}]})",
            { 3, -1, 2 } },
        // The first entry of a key keeps its number.
        { R"({"symbolLayers":[{"symbolReferenceName":"S","symbolLayerName":"b"},)"
          R"({"symbolReferenceName":"S","symbolLayerName":"b"}]})",
            { -1, 2, -1 } },
        { R"({"symbolLayers":[1,"x",{"symbolReferenceName":1,"symbolLayerName":"a"}]})", { -1, -1, -1 } },
        { R"({"symbolLayers":{}})", { -1, -1, -1 } },
        { R"({"other":[]})", { -1, -1, -1 } },
    };
    for (const auto& c : cases) {
        // Applying a drawing writes into the symbol's layers, so a fresh renderer per case keeps
        // numbers of an earlier case from showing up where -1 is expected.
        const auto renderer = three_layer_renderer();
        Mr::apply_symbol_layer_drawing(*renderer, *object_of(c.drawing));
        EXPECT_EQ(drawing_orders(*renderer), c.orders) << c.drawing;
    }
}

} // namespace apply_symbol_layer_drawing_test
