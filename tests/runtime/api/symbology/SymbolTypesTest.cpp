// Type codes between the public and the engine symbols, the wrapping of
// engine symbols by their code, and the type each implementation class
// answers when it holds no engine symbol.

#include "symbology/FillSymbol.h"
#include "symbology/Fill_symbol_impl.h"
#include "symbology/LineSymbol.h"
#include "symbology/Line_symbol_impl.h"
#include "symbology/MarkerSymbol.h"
#include "symbology/Marker_symbol_impl.h"
#include "symbology/MultiLayerSymbol.h"
#include "symbology/Multi_layer_symbol_impl.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/Picture_marker_symbol_impl.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/Simple_fill_symbol_impl.h"
#include "symbology/Simple_line_symbol_impl.h"
#include "symbology/Simple_marker_symbol_impl.h"
#include "symbology/SymbolType.h"
#include "symbology/Symbol_impl.h"
#include "symbology/TextSymbol.h"
#include "symbology/Text_symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

using namespace VexaRuntimeQt;

namespace SymbolTypesTest {

TEST(SymbolTypeCodes, MapBothWaysByTheTable)
{
    struct Case
    {
        int type;
        int engine_code;
    };
    // Lists each public type from 0 to 13 with its engine code. All but one return to where they
    // began: type 9 gives 261, and 261 gives 10.
    const Case cases[] = { { 0, 0 }, { 1, 256 }, { 2, 512 }, { 3, 1024 }, { 4, 2048 }, { 5, 8448 }, { 6, 4096 },
        { 7, 258 }, { 8, 259 }, { 9, 261 }, { 10, 260 }, { 11, 513 }, { 12, 1025 }, { 13, 1026 } };
    for (const Case& c : cases) {
        EXPECT_EQ(engine_symbol_type_code(c.type), c.engine_code) << c.type;
        // The texture font code reads back as a text symbol.
        EXPECT_EQ(public_symbol_type(c.engine_code), c.engine_code == 261 ? 10 : c.type) << c.engine_code;
    }
    // One below the range, one just past its end, and one far outside.
    for (int unknown : { -1, 14, 100 })
        EXPECT_EQ(engine_symbol_type_code(unknown), 0) << unknown;
    // Most are direct neighbours of known codes, such as 257 between 256 and 258 or 8449 after
    // 8448, so a lookup that accepts ranges or tests single bits would fail here.
    for (int unknown : { -1, 1, 257, 262, 514, 1027, 8449, 0x7fffffff })
        EXPECT_EQ(public_symbol_type(unknown), 0) << unknown;
}

TEST(SymbolFromEngine, WrapsEachEngineClassByItsCodeAndSharesIt)
{
    struct Case
    {
        int engine_code;
        const std::type_info& impl_class;
        int type;
    };
    const Case cases[] = {
        { 1025, typeid(Simple_fill_symbol_impl), 12 },
        { 8448, typeid(Multi_layer_symbol_impl), 5 },
        { 513, typeid(Simple_line_symbol_impl), 11 },
        { 258, typeid(Simple_marker_symbol_impl), 7 },
        { 259, typeid(Picture_marker_symbol_impl), 8 },
        { 260, typeid(Text_symbol_impl), 10 },
    };
    for (const Case& c : cases) {
        const auto engine = Vexa_runtimecore::Map_renderer::create_symbol(c.engine_code);
        // The factory's result is checked first, so that a null engine symbol is not mistaken for
        // a wrapping error below.
        ASSERT_TRUE(engine) << c.engine_code;
        const Symbol symbol = symbol_from_engine(engine);
        const Symbol_impl* impl = symbol.get_impl();
        ASSERT_NE(impl, nullptr) << c.engine_code;
        EXPECT_EQ(typeid(*impl), c.impl_class) << c.engine_code;
        // Compares pointers: the public symbol holds the very object passed in, so edits to one
        // can be seen through the other.
        EXPECT_EQ(symbol.get_impl()->engine_symbol(), engine) << "shared, not copied: " << c.engine_code;
        EXPECT_FALSE(symbol.isEmpty()) << c.engine_code;
        EXPECT_EQ(symbol.type(), c.type) << c.engine_code;
    }
}

TEST(SymbolFromEngine, OtherCodesAndNullGiveAnEmptySymbolKeepingNothing)
{
    // Code 1026 is type 13 in the table above and the engine can create it, but symbol_from_engine
    // has no class for it and answers an empty symbol.
    const auto picture_fill = Vexa_runtimecore::Map_renderer::create_symbol(1026);
    ASSERT_TRUE(picture_fill);
    const Symbol symbol = symbol_from_engine(picture_fill);
    EXPECT_TRUE(symbol.isEmpty());
    EXPECT_EQ(symbol.type(), 0);
    // Only the local pointer owns the engine symbol. A count of 2 would mean the empty result
    // still held it.
    EXPECT_EQ(picture_fill.use_count(), 1) << "the engine symbol is not kept";

    const Symbol none = symbol_from_engine(nullptr);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.type(), 0);
}

TEST(SymbolFromEngine, SubclassMadeFromTheResultEditsTheEngineSymbol)
{
    const auto engine = Vexa_runtimecore::Map_renderer::create_symbol(258);
    // The temporary Symbol is gone after this statement, so marker is the only user of the
    // implementation and setSize edits the engine symbol in place. If the Symbol were kept in a
    // variable, the change would go to a clone.
    SimpleMarkerSymbol marker(symbol_from_engine(engine));
    marker.setSize(20);
    EXPECT_EQ(engine->write_json(), marker.toJson().toStdString());
    // The comparison above would also pass if neither side had changed, so the new size is looked
    // for in the text.
    EXPECT_NE(marker.toJson().indexOf(QStringLiteral("\"size\":20")), -1) << marker.toJson().toStdString();
}

TEST(SymbolTypes, EachImplementationClassAnswersItsTypeWhenEmpty)
{
    using Make = std::function<Symbol_impl*()>;
    struct Case
    {
        const char* name;
        // A function instead of a pointer, so that each implementation is made only when its case
        // runs and goes straight into one Symbol.
        Make make;
        int type;
    };
    // A null engine symbol leaves each class with only its fixed answers. The line class answers
    // 0, unlike marker with 1 and fill with 3, so callers cannot tell an empty line from an empty
    // Symbol by type.
    const Case cases[] = {
        { "symbol", [] { return new Symbol_impl(); }, 0 },
        { "marker", [] { return new Marker_symbol_impl(); }, 1 },
        { "line", [] { return new Line_symbol_impl(); }, 0 },
        { "fill", [] { return new Fill_symbol_impl(); }, 3 },
        { "multi-layer", [] { return new Multi_layer_symbol_impl(nullptr); }, 5 },
        { "simple marker", [] { return new Simple_marker_symbol_impl(nullptr); }, 7 },
        { "picture marker", [] { return new Picture_marker_symbol_impl(nullptr); }, 8 },
        { "text", [] { return new Text_symbol_impl(nullptr); }, 10 },
        { "simple line", [] { return new Simple_line_symbol_impl(nullptr); }, 11 },
        { "simple fill", [] { return new Simple_fill_symbol_impl(nullptr); }, 12 },
    };
    for (const Case& c : cases) {
        const Symbol symbol(c.make());
        EXPECT_TRUE(symbol.isEmpty()) << c.name;
        EXPECT_EQ(symbol.type(), c.type) << c.name;
        EXPECT_EQ(symbol.symbolType(), c.type) << c.name;
        EXPECT_EQ(symbol.toJson(), QString()) << c.name;
    }
    // Here there is no implementation at all, a different state from the empty ones above. The
    // handle itself has to answer.
    const Symbol none(static_cast<Symbol_impl*>(nullptr));
    EXPECT_EQ(none.get_impl(), nullptr);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.type(), 0);
}

TEST(SymbolTypes, ImplementationOfAnotherEngineClassHoldsNothing)
{
    // A line implementation given a marker: the checked cast finds no line.
    const auto marker = Vexa_runtimecore::Map_renderer::create_symbol(258);
    const SimpleLineSymbol line(new Simple_line_symbol_impl(marker));
    EXPECT_TRUE(line.isEmpty());
    // The type comes from the implementation class, not from the engine symbol it was offered, so
    // it is 11 even though nothing is held.
    EXPECT_EQ(line.type(), 11);
    // A value of another class over a shared implementation answers as
    // empty for what that implementation lacks, and edits nothing.
    SimpleMarkerSymbol simple_marker;
    // The constructor accepts any symbol, so a LineSymbol can sit over a marker's implementation.
    // Its calls must check what they find there.
    LineSymbol as_line(simple_marker);
    EXPECT_EQ(as_line.color(), QColor());
    as_line.setWidth(5);
    // The marker underneath has a width of its own, 8 by default. The line must answer 0 and
    // neither that width nor the 5 just passed.
    EXPECT_EQ(as_line.width(), 0.0f);
    EXPECT_EQ(simple_marker.size(), 8);
}

} // namespace SymbolTypesTest
