// Defaults and empty values of the public symbols, copy-on-write over the
// engine symbol, shared outlines, colours and the marker fields.

#include "symbology/FillSymbol.h"
#include "symbology/LineSymbol.h"
#include "symbology/MarkerSymbol.h"
#include "symbology/Marker_symbol_impl.h"
#include "symbology/MultiLayerSymbol.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/Simple_marker_symbol_impl.h"
#include "symbology/Symbol_impl.h"
#include "symbology/TextSymbol.h"
#include "symbology/Text_symbol_impl.h"
#include "symbology/packed_color.h"
#include "symbology/symbol_from_engine.h"

#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VexaRuntimeQt;

namespace SymbolValuesTest {

const QColor opaque_black(0, 0, 0, 255);
const QColor opaque_red(255, 0, 0, 255);

// An engine simple marker that counts the change notifications it gets.
class Counting_marker : public Vexa_runtimecore::Map_renderer::Simple_marker_symbol
{
public:
    // Counts first and then calls the base class, so the engine still does its own work on a
    // change.
    void invalidate() override
    {
        ++notifications;
        Simple_marker_symbol::invalidate();
    }
    int notifications = 0;
};

TEST(SymbolDefaults, SimpleSymbolsStartWithTheirDefaults)
{
    const SimpleMarkerSymbol marker;
    EXPECT_FALSE(marker.isEmpty());
    EXPECT_EQ(marker.type(), 7);
    EXPECT_EQ(marker.style(), SimpleMarkerSymbolStyleCircle);
    EXPECT_EQ(marker.size(), 8);
    EXPECT_EQ(marker.width(), 8.0f);
    EXPECT_EQ(marker.height(), 8.0f);
    EXPECT_EQ(marker.color(), opaque_red);
    // A default marker has no outline, while a marker holding no engine symbol answers a new one,
    // as a later test shows.
    EXPECT_TRUE(marker.outline().isEmpty());

    const SimpleLineSymbol line;
    EXPECT_FALSE(line.isEmpty());
    EXPECT_EQ(line.type(), 11);
    EXPECT_EQ(line.style(), SimpleLineSymbolStyleSolid);
    EXPECT_EQ(line.color(), opaque_black);
    EXPECT_EQ(line.width(), 1.0f);

    const SimpleFillSymbol fill;
    EXPECT_FALSE(fill.isEmpty());
    EXPECT_EQ(fill.type(), 12);
    EXPECT_EQ(fill.style(), SimpleFillSymbolStyleSolid);
    EXPECT_EQ(fill.color(), opaque_black);
    EXPECT_TRUE(fill.outline().isEmpty());

    const MultiLayerSymbol multi_layer;
    // Not empty although it has no layers: isEmpty() tells whether an engine symbol is held, not
    // whether there is anything to draw.
    EXPECT_FALSE(multi_layer.isEmpty());
    EXPECT_EQ(multi_layer.type(), 5);

    const TextSymbol text;
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(text.type(), 10);
    EXPECT_EQ(text.text(), QString());
    EXPECT_EQ(text.size(), 15.0f);
    EXPECT_EQ(text.textColor(), opaque_black);
    EXPECT_EQ(text.horizontalAlignment(), HorizontalAlignmentCenter);
    EXPECT_EQ(text.verticalAlignment(), VerticalAlignmentMiddle);
    EXPECT_FALSE(text.bold());
    EXPECT_FALSE(text.italic());
    EXPECT_FALSE(text.underline());
    EXPECT_FALSE(text.strikeThrough());
    EXPECT_FALSE(text.antiAliased());

    const PictureMarkerSymbol picture;
    EXPECT_FALSE(picture.isEmpty());
    EXPECT_EQ(picture.type(), 8);
    EXPECT_EQ(picture.opacity(), 1.0);
    // No picture has been given, so there is no size to take.
    EXPECT_EQ(picture.width(), 0.0f);
    EXPECT_EQ(picture.height(), 0.0f);
    EXPECT_TRUE(picture.image().isNull());
}

TEST(SymbolDefaults, AbstractSymbolsAreEmptyAndIgnoreSetters)
{
    // The abstract classes have an implementation but no engine symbol. Setters have nowhere to
    // write and do nothing, and getters return fixed values.
    MarkerSymbol marker;
    EXPECT_TRUE(marker.isEmpty());
    EXPECT_EQ(marker.type(), 1);
    marker.setAngle(30);
    marker.setOffset(1, 2);
    marker.setWidth(4);
    EXPECT_EQ(marker.angle(), 0.0f);
    EXPECT_EQ(marker.xOffset(), 0.0f);
    EXPECT_EQ(marker.width(), 0.0f);

    LineSymbol line;
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(line.type(), 0);
    line.setColor(opaque_red);
    EXPECT_FALSE(line.color().isValid());
    EXPECT_EQ(line.width(), 0.0f);

    FillSymbol fill;
    EXPECT_TRUE(fill.isEmpty());
    EXPECT_EQ(fill.type(), 3);
    fill.setColor(opaque_red);
    // An empty fill answers opaque black, whereas an empty line answers an invalid colour. Callers
    // cannot use isValid() to detect an empty fill.
    EXPECT_EQ(fill.color(), opaque_black);
    EXPECT_TRUE(fill.outline().isEmpty());

    Symbol symbol;
    EXPECT_TRUE(symbol.isEmpty());
    EXPECT_EQ(symbol.type(), 0);
    // setJson never chooses a class. Symbol::fromJson would make a simple marker from this text,
    // but here there is no engine symbol to read into.
    symbol.setJson(QStringLiteral("{\"type\":\"vexaSMS\"}"));
    EXPECT_TRUE(symbol.isEmpty());
}

TEST(SymbolDefaults, EmptySubclassesAnswerTheirFixedValues)
{
    // An implementation of the right class without an engine symbol, so the size is 0 and not the
    // default 8.
    const SimpleMarkerSymbol marker(new Simple_marker_symbol_impl(nullptr));
    EXPECT_FALSE(marker.color().isValid());
    EXPECT_EQ(marker.style(), SimpleMarkerSymbolStyleCircle);
    EXPECT_EQ(marker.size(), 0);
    // An empty marker answers a new default outline.
    EXPECT_FALSE(marker.outline().isEmpty());
    EXPECT_EQ(marker.outline().type(), 11);

    // The braces matter: line(Symbol()) would declare a function instead of a variable.
    const SimpleLineSymbol line(Symbol {});
    EXPECT_EQ(line.style(), SimpleLineSymbolStyleSolid);
    EXPECT_FALSE(line.color().isValid());
    EXPECT_EQ(line.width(), 0.0f);

    const SimpleFillSymbol fill(Symbol {});
    EXPECT_EQ(fill.style(), SimpleFillSymbolStyleSolid);
    EXPECT_EQ(fill.color(), opaque_black);
    EXPECT_TRUE(fill.outline().isEmpty());

    // These fixed answers equal the defaults of a real text symbol, so only isEmpty() tells the
    // two apart.
    const TextSymbol text(new Text_symbol_impl(nullptr));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(text.type(), 10);
    EXPECT_EQ(text.size(), 15.0f);
    EXPECT_EQ(text.textColor(), opaque_black);
    EXPECT_EQ(text.horizontalAlignment(), HorizontalAlignmentCenter);
    EXPECT_EQ(text.verticalAlignment(), VerticalAlignmentMiddle);
    EXPECT_FALSE(text.textOutlineColor().isValid());
    EXPECT_FALSE(text.backgroundColor().isValid());
    // Stricter than comparing with QString(), which an empty but non-null string would also equal.
    EXPECT_TRUE(text.text().isNull());

    const PictureMarkerSymbol picture(Symbol {});
    EXPECT_EQ(picture.opacity(), 0.0);
    EXPECT_TRUE(picture.image().isNull());
    // Made from a plain Symbol, so it keeps that implementation and its type 0. An empty
    // Picture_marker_symbol_impl would answer 8.
    EXPECT_EQ(picture.type(), 0) << "the class of the value is not its implementation's";
}

TEST(SymbolCopies, ShareUntilOneChanges)
{
    SimpleMarkerSymbol a;
    SimpleMarkerSymbol b = a;
    // Copying a value copies only the handle; both point to one implementation.
    EXPECT_EQ(a.get_impl(), b.get_impl());
    const auto engine_before = a.get_impl()->engine_symbol();
    // The first change to a shared value gives b its own clone and leaves a with the original
    // implementation and engine symbol. Setting the size sets width and height alike.
    b.setSize(12);
    EXPECT_EQ(b.width(), 12.0f);
    EXPECT_EQ(b.height(), 12.0f);
    EXPECT_EQ(b.size(), 12);
    EXPECT_EQ(a.size(), 8);
    EXPECT_NE(a.get_impl(), b.get_impl());
    EXPECT_EQ(a.get_impl()->engine_symbol(), engine_before) << "the copy that changed took the clone";

    // A value alone changes its engine symbol in place.
    const auto engine = b.get_impl()->engine_symbol();
    // The local engine pointer also refers to the engine symbol, yet no clone is made. What counts
    // is whether another value shares the implementation, not how many pointers to the engine
    // symbol exist.
    b.setSize(14);
    EXPECT_EQ(b.get_impl()->engine_symbol(), engine);

    TextSymbol text;
    const TextSymbol text_copy = text;
    text.setText(QStringLiteral("A"));
    EXPECT_EQ(text.text(), QStringLiteral("A"));
    EXPECT_EQ(text_copy.text(), QString());

    PictureMarkerSymbol picture;
    const PictureMarkerSymbol picture_copy = picture;
    picture.setOpacity(0.5);
    EXPECT_EQ(picture_copy.opacity(), 1.0);
    // Opacity is kept in 255 steps and cut down: 0.5 * 255 is 127.5, stored as 127, which reads
    // back as about 0.498.
    EXPECT_EQ(picture.opacity(), 127 / 255.0);

    SimpleFillSymbol fill;
    // A copy held as the base class is protected in the same way, and setJson detaches just as the
    // setters do.
    const Symbol fill_copy = fill;
    fill.setJson(QStringLiteral("{\"color\":[1,2,3,4]}"));
    EXPECT_EQ(fill.color(), QColor(1, 2, 3, 4));
    EXPECT_EQ(SimpleFillSymbol(fill_copy).color(), opaque_black);
}

TEST(SymbolCopies, OutlinesAreSharedWithTheirParent)
{
    SimpleMarkerSymbol marker(opaque_red, 10, SimpleMarkerSymbolStyleSquare, SimpleLineSymbol());
    // The returned value wraps the marker's own engine line. No other value shares its
    // implementation, so the setters write in place and the marker sees the change. Outlines
    // therefore do not follow the copy-on-write rule of whole symbols.
    SimpleLineSymbol outline = marker.outline();
    ASSERT_FALSE(outline.isEmpty());
    outline.setWidth(3);
    outline.setColor(QColor(0, 0, 255));
    EXPECT_EQ(marker.outline().width(), 3.0f);
    EXPECT_EQ(marker.outline().color(), QColor(0, 0, 255));

    SimpleFillSymbol fill(opaque_red, SimpleFillSymbolStyleCross, SimpleLineSymbol());
    // A fill gives its outline as a LineSymbol, where a marker gives a SimpleLineSymbol.
    LineSymbol fill_outline = fill.outline();
    ASSERT_FALSE(fill_outline.isEmpty());
    fill_outline.setWidth(2);
    EXPECT_EQ(fill.outline().width(), 2.0f);
    EXPECT_EQ(fill.style(), SimpleFillSymbolStyleCross);
}

TEST(SymbolCopies, SetOutlineTakesOnlyTheRightEngineClass)
{
    SimpleMarkerSymbol marker(opaque_red, 10, SimpleMarkerSymbolStyleSquare, SimpleLineSymbol());
    // An outline has to be there first, or the clearing below would prove nothing.
    ASSERT_FALSE(marker.outline().isEmpty());
    marker.setOutline(SimpleLineSymbol(LineSymbol()));
    EXPECT_TRUE(marker.outline().isEmpty()) << "a line holding no simple line clears the outline";

    SimpleFillSymbol fill(opaque_red, SimpleFillSymbolStyleSolid, SimpleLineSymbol());
    // The marker gets through the LineSymbol constructor, and only the check on the engine class
    // stops it. The existing outline is removed, not kept.
    fill.setOutline(LineSymbol(SimpleMarkerSymbol()));
    EXPECT_TRUE(fill.outline().isEmpty()) << "a marker is no line";

    // The outline set is shared too: editing it edits the fill's.
    SimpleLineSymbol line;
    fill.setOutline(line);
    // The edit comes after setOutline and still reaches the fill, because both hold the same
    // engine line.
    line.setWidth(6);
    EXPECT_EQ(fill.outline().width(), 6.0f);
}

TEST(SymbolColors, PackRedGreenBlueAlphaBothWays)
{
    // Red is in the lowest byte and alpha in the highest, so this packs to 0x281e140a. QRgb orders
    // its bytes differently and cannot be passed instead. Four different values make any swapped
    // channel show.
    EXPECT_EQ(packed_color(QColor(10, 20, 30, 40)), 10u | 20u << 8 | 30u << 16 | 40u << 24);
    EXPECT_EQ(color_from_packed(10u | 20u << 8 | 30u << 16 | 40u << 24), QColor(10, 20, 30, 40));

    const QColor color(10, 20, 30, 40);
    SimpleMarkerSymbol marker;
    marker.setColor(color);
    EXPECT_EQ(marker.color(), color);
    EXPECT_EQ(marker.get_impl()->engine()->color().value, packed_color(color));
    SimpleLineSymbol line;
    line.setColor(color);
    EXPECT_EQ(line.color(), color);
    SimpleFillSymbol fill;
    fill.setColor(color);
    EXPECT_EQ(fill.color(), color);
    // The JSON lists the channels as red, green, blue, alpha, whatever the packed order.
    EXPECT_NE(fill.toJson().indexOf(QStringLiteral("[10,20,30,40]")), -1) << fill.toJson().toStdString();
}

TEST(SymbolMarkerFields, ReadAndWriteTheEngineMarker)
{
    SimpleMarkerSymbol marker;
    marker.setWidth(7.9f);
    // size() is a whole number and cuts off the fraction: 7.9 gives 7, while width() keeps 7.9.
    EXPECT_EQ(marker.size(), 7);
    marker.setAngle(33.3f);
    EXPECT_EQ(marker.angle(), 33.3f);
    // The raw pointer stays good through the setters below only because marker shares its
    // implementation with no other value. A copy made in between would send the next change to a
    // clone.
    const auto* engine
        = dynamic_cast<const Vexa_runtimecore::Map_renderer::Marker_symbol*>(marker.get_impl()->engine());
    ASSERT_NE(engine, nullptr);
    // The float 33.3f widens to about 33.2999992, which is not the double 33.3, so the cast is
    // needed for an exact match.
    EXPECT_EQ(engine->angle(), static_cast<double>(33.3f)) << "stored as the float's double";
    // These fractions are exact in a float and all different, so a setter writing to the wrong
    // field would be noticed.
    marker.setXOffset(1.5f);
    marker.setYOffset(-2.5f);
    marker.setXAnchor(0.25f);
    marker.setYAnchor(0.75f);
    marker.setAlignment(MarkerAngleAlignmentNorth);
    EXPECT_EQ(marker.xOffset(), 1.5f);
    EXPECT_EQ(marker.yOffset(), -2.5f);
    EXPECT_EQ(marker.xAnchor(), 0.25f);
    EXPECT_EQ(marker.yAnchor(), 0.75f);
    EXPECT_EQ(marker.alignment(), MarkerAngleAlignmentNorth);
    EXPECT_EQ(engine->angle_alignment(), 1);
    marker.setHeight(3);
    EXPECT_EQ(marker.height(), 3.0f);
    // Setting the height alone leaves the width as it was, whereas setSize changes both.
    EXPECT_EQ(marker.width(), 7.9f);
}

TEST(SymbolMarkerFields, SetOffsetNotifiesTheEngineOnce)
{
    auto engine = std::make_shared<Counting_marker>();
    SimpleMarkerSymbol marker(symbol_from_engine(engine));
    // If the symbol held a clone or another object, the counter read below would not be the one
    // the setters reach.
    ASSERT_EQ(marker.get_impl()->engine_symbol(), engine);
    // Both offsets change in one call but notify once. Calling setXOffset and setYOffset in turn
    // would notify for each.
    marker.setOffset(3, 4);
    EXPECT_EQ(engine->notifications, 1);
    EXPECT_EQ(engine->xoffset(), 3.0f);
    EXPECT_EQ(engine->yoffset(), 4.0f);
    marker.setOffset(3, 4);
    EXPECT_EQ(engine->notifications, 1) << "an equal value is no change";
    marker.setXOffset(5);
    EXPECT_EQ(engine->notifications, 2);
}

TEST(SymbolValues, MoveAndAssignFollowTheHandle)
{
    SimpleMarkerSymbol marker;
    Symbol_impl* impl = marker.get_impl();
    // Moves from the subclass into the base: only the handle passes over, and the source is left
    // with no implementation.
    Symbol moved(std::move(marker));
    EXPECT_EQ(moved.get_impl(), impl);
    EXPECT_EQ(marker.get_impl(), nullptr);
    EXPECT_TRUE(marker.isEmpty());
    marker.setSize(3); // a moved-from value ignores setters
    // Gives 0 and neither the default 8 nor the 3 just passed.
    EXPECT_EQ(marker.size(), 0);
    LineSymbol line(Symbol(new Symbol_impl()));
    // Assignment replaces the whole implementation, so the type goes from that of an empty symbol
    // to 11.
    line = SimpleLineSymbol();
    EXPECT_EQ(line.type(), 11);
    // The simple line passes through a temporary Symbol into a LineSymbol and keeps its engine
    // symbol, hence the default width of 1.
    LineSymbol from_moved { Symbol { SimpleLineSymbol() } };
    EXPECT_EQ(from_moved.width(), 1.0f);
}

} // namespace SymbolValuesTest
