// The simple renderer: its default marker, its JSON read and written, and
// its copies.

#include "map_renderer/renderers/Simple_renderer.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "renderer_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Simple_renderer_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Renderer;
using Mr::Simple_renderer;

// The default marker is asked from the symbol factory instead of being spelled out, so these tests
// keep working when its JSON changes.
std::string default_marker_json()
{
    return Mr::create_symbol(Mr::Symbol_type::simple_marker)->write_json();
}

TEST(Simple_renderer, the_type_alone_gives_the_default_marker)
{
    const auto renderer = Renderer::create_from_json_text(R"({"type":"simple"})");
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->kind(), Renderer::simple);
    EXPECT_EQ(renderer->write_json(), R"({"type":"simple","symbol":)" + default_marker_json() + "}");
    const auto graphic = graphic_with({});
    const auto symbol = renderer->symbol_for_graphic(graphic.get());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->type(), Mr::Symbol_type::simple_marker);
    // Rows and graphics get the very same symbol object, not a copy for each feature.
    // symbol_for_row returns a pointer to the shared pointer, hence the extra step.
    EXPECT_EQ(renderer->symbol_for_row(Gdb::Row_values(), {})->get(), symbol.get());
}

TEST(Simple_renderer, members_are_written_in_their_order)
{
    // The symbol's members are already in the order the symbol writer uses, so the same text can
    // serve as input and as expected output.
    const std::string line = R"({"type":"vexaSLS","style":"vexaSLSSolid","color":[255,0,0,255],"width":2})";
    const auto renderer = Renderer::create_from_json_text(R"({"description":"d","rotationExpression":"[A]",)"
                                                          R"("label":"l","unknown":[1,{"x":2}],"rotationType":)"
                                                          R"("arithmetic","symbol":)"
        + line + R"(,"type":"simple"})");
    ASSERT_NE(renderer, nullptr);
    // The input has "description" first and "type" last. The output has its own order, and the
    // unknown member with its nested object is gone.
    EXPECT_EQ(renderer->write_json(),
        R"({"type":"simple","symbol":)" + line
            + R"(,"label":"l","description":"d","rotationType":"arithmetic","rotationExpression":"[A]"})");
    // Without an expression neither rotation key is written.
    const auto unrotated = Renderer::create_from_json_text(R"({"type":"simple","rotationType":"arithmetic"})");
    // Both rotation keys begin with "rotation", so one search covers them.
    EXPECT_EQ(unrotated->write_json().find("rotation"), std::string::npos);
}

TEST(Simple_renderer, a_symbol_that_reads_as_none_fails)
{
    // A missing symbol falls back to the default marker, but one that is present and unusable is
    // an error. The two cases must stay apart.
    for (const char* text :
        { R"({"type":"simple","symbol":{"type":"vexaNone"}})", R"({"type":"simple","symbol":3})" }) {
        try {
            Renderer::create_from_json_text(text);
            ADD_FAILURE() << "no exception for " << text;
        } catch (const Common::Invalid_argument_exception& error) {
            EXPECT_EQ(error.message(), "Invalid JSON. simpleRenderer failed to create symbol");
        }
    }
    // The reader is called directly here because the JSON factory answers an array with a null
    // pointer instead of an exception.
    Simple_renderer renderer;
    EXPECT_THROW(renderer.from_json_text("[]"), Common::Invalid_argument_exception);
}

TEST(Simple_renderer, copies_share_no_symbol)
{
    Simple_renderer renderer;
    renderer.set_label("a");
    // Setting null does not leave the renderer without a symbol, so the lines below may
    // dereference symbol().
    renderer.set_symbol(nullptr);
    ASSERT_NE(renderer.symbol(), nullptr);
    const auto copy = renderer.clone();
    // The copy has its own symbol object with equal content, so changing the symbol of one
    // renderer does not reach the other.
    EXPECT_NE(copy->symbol_for_graphic(nullptr), renderer.symbol());
    EXPECT_EQ(copy->write_json(), renderer.write_json());
    std::vector<std::shared_ptr<Mr::Symbol>> symbols;
    renderer.collect_symbols(symbols);
    renderer.collect_symbols_2(symbols);
    // Both calls append to the list without clearing it or dropping duplicates, so the same symbol
    // appears twice.
    EXPECT_EQ(symbols, (std::vector<std::shared_ptr<Mr::Symbol>> { renderer.symbol(), renderer.symbol() }));
    const auto extent = renderer.symbols_extent();
    auto envelope = renderer.symbol()->envelope();
    // A symbol with an empty envelope counts as a zero-sized box at the origin, not as an empty
    // extent.
    if (envelope.is_empty())
        envelope = Vexa_runtimecore::Geometry::Envelope_2D(0, 0, 0, 0);
    EXPECT_TRUE(extent.equals(envelope));
}

} // namespace Simple_renderer_test
