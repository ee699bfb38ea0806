// Symbol JSON: the engine writer's text, the factory from JSON, the reader's
// errors, and random symbols written, read back and written again.

#include "symbology/MultiLayerSymbol.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/Picture_marker_symbol_impl.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/Simple_fill_symbol_impl.h"
#include "symbology/Simple_line_symbol_impl.h"
#include "symbology/Simple_marker_symbol_impl.h"
#include "symbology/Symbol_impl.h"
#include "symbology/TextSymbol.h"
#include "symbology/Text_symbol_impl.h"

#include "core/Exception.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <typeinfo>

using namespace VexaRuntimeQt;

namespace SymbolJsonTest {

// Searches the text instead of parsing it, so it finds the first "type" written without spaces,
// even one inside a nested object. Without a match it returns a null string.
QString type_of(const QString& json)
{
    const int at = json.indexOf(QStringLiteral("\"type\":\""));
    if (at < 0)
        return QString();
    // The pattern is 8 characters long. In {"type":"vexaSMS"} it is found at 1, so the value
    // starts at 9, its closing quote is at 16, and 7 characters are taken.
    const int start = at + 8;
    return json.mid(start, json.indexOf(QLatin1Char('"'), start) - start);
}

// A small multi-layer document of one solid fill part, as the engine writes it.
const char* multi_layer_json = R"({"type":"vexaMultiPartCIMSymbol","parts":[{"id":"p1","content":[)"
                               R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":)"
                               R"({"type":"CIMSolidPattern","color":[0,128,0,255]}}]}]}]})";

TEST(SymbolJson, WritesTheEngineTypeOfEachClass)
{
    EXPECT_EQ(type_of(SimpleMarkerSymbol().toJson()), QStringLiteral("vexaSMS"));
    EXPECT_EQ(type_of(SimpleLineSymbol().toJson()), QStringLiteral("vexaSLS"));
    EXPECT_EQ(type_of(SimpleFillSymbol().toJson()), QStringLiteral("vexaSFS"));
    EXPECT_EQ(type_of(PictureMarkerSymbol().toJson()), QStringLiteral("vexaPMS"));
    EXPECT_EQ(type_of(TextSymbol().toJson()), QStringLiteral("vexaTS"));
    MultiLayerSymbol multi_layer;
    // QString() compares equal to null and to empty text, so either answer passes.
    EXPECT_EQ(multi_layer.toJson(), QString()) << "no layers yet";
    multi_layer.setJson(QString::fromUtf8(multi_layer_json));
    EXPECT_EQ(type_of(multi_layer.toJson()), QStringLiteral("vexaMultiPartCIMSymbol"));
    // The outer type alone would not show that the fill layer was kept, so the nested pattern is
    // looked for too.
    EXPECT_NE(multi_layer.toJson().indexOf(QStringLiteral("CIMSolidPattern")), -1)
        << multi_layer.toJson().toStdString();
}

TEST(SymbolFromJson, MakesTheClassTheTypeNamesIgnoringCase)
{
    struct Case
    {
        const char* json;
        int type;
        // A reference, because type_info cannot be copied. The objects typeid refers to live until
        // the program ends.
        const std::type_info& impl_class;
    };
    // The types differ in letter case from the writer's names, except in the first row. The
    // vexasms row puts the type last, so the factory cannot depend on it being the first member.
    const Case cases[] = {
        { R"({"type":"vexaPMS"})", 8, typeid(Picture_marker_symbol_impl) },
        { R"({"type":"VEXASLS","width":2})", 11, typeid(Simple_line_symbol_impl) },
        { R"({"type":"VEXASFS"})", 12, typeid(Simple_fill_symbol_impl) },
        { R"({"style":"vexaSMSSquare","type":"vexasms"})", 7, typeid(Simple_marker_symbol_impl) },
        { R"({"type":"vexaTs","text":"x"})", 10, typeid(Text_symbol_impl) },
    };
    for (const Case& c : cases) {
        const Symbol symbol = Symbol::fromJson(QString::fromUtf8(c.json));
        EXPECT_FALSE(symbol.isEmpty()) << c.json;
        EXPECT_EQ(symbol.type(), c.type) << c.json;
        const Symbol_impl* impl = symbol.get_impl();
        // Must come before typeid(*impl), which throws std::bad_typeid for a null pointer.
        ASSERT_NE(impl, nullptr);
        // Symbol_impl is polymorphic, so typeid of the object gives the derived class that was
        // made, not the pointer's declared class.
        EXPECT_EQ(typeid(*impl), c.impl_class) << c.json;
    }
    EXPECT_EQ(
        SimpleMarkerSymbol(Symbol::fromJson(QStringLiteral(R"({"style":"vexaSMSSquare","type":"vexasms"})"))).style(),
        SimpleMarkerSymbolStyleSquare)
        << "read whole, whatever the place of the type";
    EXPECT_EQ(
        TextSymbol(Symbol::fromJson(QStringLiteral(R"({"type":"vexaTs","text":"x"})"))).text(), QStringLiteral("x"));
}

TEST(SymbolFromJson, ReadsMultiLayerSymbolsAsTheEngineWritesThem)
{
    const Symbol symbol = Symbol::fromJson(QString::fromUtf8(multi_layer_json));
    EXPECT_EQ(symbol.type(), 5);
    EXPECT_FALSE(symbol.isEmpty());
    const QString json = symbol.toJson();
    EXPECT_EQ(type_of(json), QStringLiteral("vexaMultiPartCIMSymbol"));
    // Compared with the writer's own text, not with the literal above, since only the writer's
    // form has to be stable when read back.
    EXPECT_EQ(Symbol::fromJson(json).toJson(), json);
    // A single CIM document read into a multi-layer symbol becomes one part.
    // The factory takes only the whole word "CIM" for such documents.
    const QString document
        = QStringLiteral(R"({"type":"CIMLineSymbol","symbolLayers":[{"type":"CIMFilledStroke","width":2,"pattern":)"
                         R"({"type":"CIMSolidPattern","color":[0,0,0,255]}}]})");
    EXPECT_TRUE(Symbol::fromJson(document).isEmpty());
    MultiLayerSymbol single;
    single.setJson(document);
    EXPECT_EQ(type_of(single.toJson()), QStringLiteral("vexaMultiPartCIMSymbol"));
    EXPECT_NE(single.toJson().indexOf(QStringLiteral("CIMFilledStroke")), -1) << single.toJson().toStdString();
}

TEST(SymbolFromJson, UnknownTypeOrTextGivesAnEmptySymbol)
{
    // Near misses and broken input: a known name with one more letter, an object with only a
    // style, a number as the type, an array, and an object cut off after the colon. None of them
    // may throw.
    for (const char* json : { R"({"type":"vexaPFS"})", R"({"type":"vexaSMSX"})", R"({"style":"vexaSMSCircle"})",
             "not json", "", "[]", R"({"type":5})", R"({"type":)" }) {
        const Symbol symbol = Symbol::fromJson(QString::fromUtf8(json));
        EXPECT_TRUE(symbol.isEmpty()) << json;
        EXPECT_EQ(symbol.type(), 0) << json;
    }
}

TEST(SymbolFromJson, BadStyleGivesTheClassDefaultNotAnException)
{
    // fromJson keeps the class chosen by the type and drops the reader's error. The same bad style
    // passed to setJson throws, as the ReaderErrorsReachTheCaller test below shows.
    const SimpleMarkerSymbol marker(Symbol::fromJson(QStringLiteral(R"({"type":"vexaSMS","style":"vexaSMSBlob"})")));
    EXPECT_EQ(marker.type(), 7);
    EXPECT_EQ(marker.style(), SimpleMarkerSymbolStyleCircle);
    EXPECT_EQ(marker.size(), 8);
    // Here the style is a number instead of a string, and the default is kept in the same way.
    const SimpleFillSymbol fill(Symbol::fromJson(QStringLiteral(R"({"type":"vexaSFS","style":7})")));
    EXPECT_EQ(fill.type(), 12);
    EXPECT_EQ(fill.style(), SimpleFillSymbolStyleSolid);
    // Members read before the failure stay set.
    const SimpleLineSymbol line(
        Symbol::fromJson(QStringLiteral(R"({"type":"vexaSLS","color":[1,2,3,255],"style":"dashes"})")));
    // The colour stands before the bad style in the text, so it is already set when reading stops.
    // The style keeps its default.
    EXPECT_EQ(line.color(), QColor(1, 2, 3, 255));
    EXPECT_EQ(line.style(), SimpleLineSymbolStyleSolid);
}

TEST(SymbolSetJson, ReaderErrorsReachTheCallerWithTheEngineText)
{
    struct Case
    {
        Symbol symbol;
        const char* json;
        const char* message;
    };
    // The messages are compared letter for letter, so each must stay exactly as the engine words
    // it.
    const Case cases[] = {
        { SimpleFillSymbol(), R"({"style":"bad"})", "Invalid JSON. simapleFillSymbol type unknown" },
        { SimpleFillSymbol(), R"({"outline":{"type":"unknown"}})",
            "Invalid JSON. simapleFillSymbol failed to create outline symbol" },
        { SimpleMarkerSymbol(), R"({"style":"bad"})", "Invalid JSON. simpleMarkerSymbol type unknown" },
        { SimpleLineSymbol(), R"({"style":"bad"})", "Invalid JSON. simpleLineSymbol type unknown" },
        { SimpleLineSymbol(), "[1]", "Invalid JSON. Current token is not a start object" },
        { PictureMarkerSymbol(), R"({"contentType":"image/tiff"})",
            "Invalid JSON. PictureMarker contentType unknown." },
    };
    for (const Case& c : cases) {
        // The cases are const and setJson changes its symbol, so a copy is edited.
        Symbol symbol = c.symbol;
        try {
            symbol.setJson(QString::fromUtf8(c.json));
            // Reached only if setJson returns normally. Without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "no exception: " << c.json;
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), c.message) << c.json;
        }
    }
}

TEST(SymbolSetJson, KeepsTheClassAndSharesNothingWithCopies)
{
    SimpleLineSymbol line;
    // Shares its implementation with line until setJson, which must therefore read into a clone.
    const SimpleLineSymbol before = line;
    // The type names a marker and size is no line member; neither turns the line into something
    // else. Only the style takes effect.
    line.setJson(QStringLiteral(R"({"type":"vexaSMS","style":"vexaSLSDot","size":30})"));
    EXPECT_EQ(line.type(), 11);
    EXPECT_EQ(line.style(), SimpleLineSymbolStyleDot);
    EXPECT_EQ(before.style(), SimpleLineSymbolStyleSolid);
}

// Random symbols of the classes the factory makes, each written, read back
// and written again: the second text is the first.
class Random_symbols
{
public:
    // The fixed seed repeats the same symbols on one build. Other standard libraries may give
    // others, because uniform_int_distribution is not specified to the last value.
    explicit Random_symbols(unsigned seed)
        : random_(seed)
    { }

    Symbol next()
    {
        switch (pick(0, 4)) {
        case 0: {
            // The order in which the arguments draw their numbers is not fixed by the language, so
            // the same seed may give different symbols under another compiler. The test does not
            // depend on which ones come.
            SimpleMarkerSymbol s(color(), pick(0, 40), SimpleMarkerSymbolStyle(pick(0, 5)));
            marker_fields(s);
            if (pick(0, 1))
                s.setOutline(line());
            // The function returns Symbol, not the local's class, so the move is written out to
            // hand over the implementation rather than share it.
            return std::move(s);
        }
        case 1:
            return line();
        case 2:
            // About half the fills have no outline, so both forms are written and read.
            return SimpleFillSymbol(
                color(), SimpleFillSymbolStyle(pick(0, 7)), pick(0, 1) ? line() : SimpleLineSymbol(Symbol {}));
        case 3: {
            TextSymbol s;
            // Three texts in four are set, with a letter outside ASCII and quotation marks that
            // the JSON writer must escape. The rest are null.
            s.setText(pick(0, 3) ? QStringLiteral("T\u00e9xt \"%1\"").arg(pick(0, 99)) : QString());
            // Quarters from 0.25 to 100 are exact in a float, so the decimal text loses nothing.
            s.setSize(float(pick(1, 400)) / 4);
            s.setTextColor(color());
            s.setTextOutlineColor(color());
            s.setBackgroundColor(color());
            s.setTextOutlineWidth(float(pick(0, 12)) / 2);
            s.setFontFamily(pick(0, 1) ? QStringLiteral("DejaVu Sans") : QString());
            s.setBold(pick(0, 1));
            s.setItalic(pick(0, 1));
            s.setUnderline(pick(0, 1));
            s.setStrikeThrough(pick(0, 1));
            s.setRightToLeft(pick(0, 1));
            s.setHorizontalAlignment(HorizontalAlignment(pick(0, 3)));
            s.setVerticalAlignment(VerticalAlignment(pick(0, 3)));
            marker_fields(s);
            return std::move(s);
        }
        default: {
            QImage image(pick(1, 6), pick(1, 6), QImage::Format_ARGB32);
            // A new QImage has undefined pixels, so every one is set. They are opaque, so a
            // premultiplied format would not round their colours.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.setPixelColor(x, y, QColor(pick(0, 255), pick(0, 255), pick(0, 255), 255));
            PictureMarkerSymbol s(image);
            // Opacity may be rounded when set: 0.5 reads back as 127/255. The round trip still
            // holds, as it compares two written texts and not the value passed in.
            s.setOpacity(pick(0, 100) / 100.0);
            marker_fields(s);
            return std::move(s);
        }
        }
    }

private:
    // Both ends are included, so pick(0, 1) is a coin toss and pick(0, 4) reaches all five
    // branches of next().
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    QColor color() { return QColor(pick(0, 255), pick(0, 255), pick(0, 255), pick(0, 255)); }
    SimpleLineSymbol line()
    {
        return SimpleLineSymbol(color(), float(pick(1, 40)) / 2, SimpleLineSymbolStyle(pick(0, 5)));
    }
    // Takes the base class, so simple markers, pictures and texts share it.
    void marker_fields(MarkerSymbol& s)
    {
        // Tenths of a degree from -360 to 360 are mostly not exact in a float, which tests the
        // digits the writer gives. The offsets are quarters and exact.
        s.setAngle(float(pick(-3600, 3600)) / 10);
        s.setOffset(float(pick(-100, 100)) / 4, float(pick(-100, 100)) / 4);
    }

    // Every draw advances this one state, so adding or removing a pick changes all the symbols
    // after it.
    std::mt19937 random_;
};

TEST(SymbolJsonRoundTrip, RandomSymbolsWriteTheSameJsonAgain)
{
    Random_symbols symbols(20261231);
    for (int i = 0; i < 300; ++i) {
        const Symbol symbol = symbols.next();
        const QString json = symbol.toJson();
        // Empty text would make the checks below meaningless, so the test stops here and prints
        // the index of the symbol.
        ASSERT_FALSE(json.isEmpty()) << i;
        const Symbol again = Symbol::fromJson(json);
        EXPECT_EQ(again.type(), symbol.type()) << json.toStdString();
        EXPECT_EQ(again.toJson(), json) << i;
    }
}

} // namespace SymbolJsonTest
