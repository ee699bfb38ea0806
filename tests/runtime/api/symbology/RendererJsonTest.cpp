// Renderer JSON: the factory from text, the unique value renderer's own
// text, class break and unique value entries, and random renderers written
// and read back.

#include "Graphic_feature.h"

#include "symbology/ClassBreakInfo.h"
#include "symbology/ClassBreaksRenderer.h"
#include "symbology/DictionaryRenderer.h"
#include "symbology/Renderer_impl.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/SimpleRenderer.h"
#include "symbology/Symbol_impl.h"
#include "symbology/UniqueValueInfo.h"
#include "symbology/UniqueValueRenderer.h"
#include "symbology/renderer_from_json.h"

#include "core/Exception.h"

#include "map_renderer/renderers/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <typeinfo>

using namespace VexaRuntimeQt;
using VexaRuntimeQt::test::Graphic_feature;

namespace RendererJsonTest {

// Given a reference to a polymorphic class, typeid names the class of the object itself, so this
// tells the derived renderers apart.
const std::type_info& class_of(const Renderer& renderer)
{
    return typeid(renderer);
}

// The null parent leaves the unique_ptr as the sole owner. The result is null when the factory
// makes no renderer from the text.
std::unique_ptr<Renderer> from_json(const QString& json)
{
    return std::unique_ptr<Renderer>(renderer_from_json(json, nullptr));
}

// Tests give their markers different sizes and use the size to tell which symbol they got back.
SimpleMarkerSymbol marker(int size)
{
    return SimpleMarkerSymbol(QColor(255, 0, 0), size, SimpleMarkerSymbolStyleCircle);
}

TEST(RendererFromJson, MakesTheKindTheTypeNamesIgnoringCase)
{
    struct Case
    {
        const char* json;
        // A reference because type_info cannot be copied; the objects typeid names last until the
        // program ends.
        const std::type_info& kind;
    };
    const Case cases[] = {
        { R"({"type":"simple"})", typeid(SimpleRenderer) },
        { R"({"type":"UNIQUEVALUE"})", typeid(UniqueValueRenderer) },
        { R"({"type":"CLASSBREAKS","field":"pop"})", typeid(ClassBreaksRenderer) },
        { R"({"type":"Dictionary"})", typeid(DictionaryRenderer) },
    };
    for (const Case& c : cases) {
        const auto renderer = from_json(QString::fromUtf8(c.json));
        ASSERT_NE(renderer, nullptr) << c.json;
        EXPECT_EQ(class_of(*renderer), c.kind) << c.json;
    }
    // The temporary unique_ptr lives until the end of the whole statement, so the renderer still
    // exists while its attribute name is read.
    EXPECT_EQ(static_cast<ClassBreaksRenderer&>(*from_json(QStringLiteral(R"({"type":"CLASSBREAKS","field":"pop"})")))
                  .attributeName(),
        QStringLiteral("pop"));
    // An unknown type, no type at all, an empty text, text that is no JSON and a type that is a
    // number all give null rather than an exception.
    for (const char* json : { R"({"type":"temporal"})", R"({"field":"pop"})", "", "not json", R"({"type":3})" })
        EXPECT_EQ(from_json(QString::fromUtf8(json)), nullptr) << json;
    QObject parent;
    // This one belongs to the parent, which deletes it at the end of the test, so it must not go
    // into a unique_ptr as well.
    Renderer* parented = renderer_from_json(QStringLiteral(R"({"type":"simple"})"), &parent);
    EXPECT_EQ(parented->parent(), &parent);
}

TEST(RendererFromJson, ReaderErrorsAreDroppedAndThePartlyReadRendererReturned)
{
    // The style fails after the field was read.
    const auto breaks = from_json(QStringLiteral(
        R"({"type":"classBreaks","field":"pop","normalizationType":"vexaNormalizeByMagic","minValue":3})"));
    // The factory swallows the reader's exception and hands out what was read so far, so a
    // renderer that is not null is no proof that the whole text was good.
    ASSERT_NE(breaks, nullptr);
    EXPECT_EQ(static_cast<ClassBreaksRenderer&>(*breaks).attributeName(), QStringLiteral("pop"));
    // The same text through fromJson reaches the caller.
    ClassBreaksRenderer renderer;
    // Caught by hand instead of with EXPECT_THROW, because the message matters as well as the
    // type.
    try {
        renderer.fromJson(QStringLiteral(R"({"type":"classBreaks","normalizationType":"vexaNormalizeByMagic"})"));
        ADD_FAILURE() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Invalid JSON. normalization type unknown");
    }
    // A dictionary type no dictionary exists for: the engine makes none, and
    // the renderer stays one without a dictionary.
    DictionaryRenderer dictionary;
    EXPECT_NO_THROW(dictionary.fromJson(QStringLiteral(R"({"type":"dictionary","dictionaryType":"none such"})")));
    // Without a dictionary there is nothing to write and the text is empty, yet the renderer still
    // gives a multi-layer symbol of type 5.
    EXPECT_EQ(dictionary.toJson(), QString());
    EXPECT_EQ(dictionary.symbol(nullptr).type(), 5);
    EXPECT_NE(from_json(QStringLiteral(R"({"type":"dictionary","dictionaryType":"none such"})")), nullptr);
}

TEST(UniqueValueJson, WritesThePublishedTextByteForByte)
{
    UniqueValueRenderer renderer;
    renderer.setAttributeNames({ QStringLiteral("A"), QStringLiteral("B") });
    renderer.setDefaultLabel(QStringLiteral("Other"));
    UniqueValueInfo info;
    // The values are joined with the delimiter into one text, so the number 1 and the text x
    // appear as "1,x" in the result.
    info.setValues({ 1, QStringLiteral("x") });
    info.setLabel(QStringLiteral("One"));
    renderer.addValue(info);
    // The spaces around the colons after field1 and field2 belong to the expected text, and the
    // other keys have none. Both sides are compared as plain text, so a change in spacing or key
    // order fails here.
    EXPECT_EQ(renderer.toJson(),
        QStringLiteral(R"({"type":"uniqueValue","field1" : "A", "field2" : "B","fieldDelimiter":",",)"
                       R"("defaultSymbol":null,"defaultLabel":"Other","uniqueValueInfos":[{"value":"1,x",)"
                       R"("label":"One","description":"","symbol":null}]})"));
}

TEST(UniqueValueJson, HeadsSymbolsAndEscapedTexts)
{
    UniqueValueRenderer renderer;
    // A renderer without attribute names writes three null fields and a null delimiter, while its
    // default label is an empty text and not null.
    EXPECT_EQ(renderer.toJson(),
        QStringLiteral(R"({"type":"uniqueValue","field1":null,"field2":null,"field3":null,"fieldDelimiter":null,)"
                       R"("defaultSymbol":null,"defaultLabel":"","uniqueValueInfos":[]})"));

    renderer.setAttributeNames({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d") });
    renderer.setDefaultSymbol(marker(3));
    renderer.setDefaultLabel(QStringLiteral("say \"hi\" \\ bye"));
    UniqueValueInfo info;
    info.setValues({ QStringLiteral("p\"q"), QStringLiteral("r"), QStringLiteral("s"), QStringLiteral("t") });
    info.setLabel(QStringLiteral("back\\slash"));
    // A real line break in the value. The raw string searched for below holds a backslash and an n
    // instead, which is the escaped form in JSON.
    info.setDescription(QStringLiteral("line\nbreak"));
    info.setSymbol(marker(5));
    renderer.addValue(info);
    const QString json = renderer.toJson();
    EXPECT_NE(json.indexOf(QStringLiteral(R"("field4" : "d")")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral(R"("defaultLabel":"say \"hi\" \\ bye")")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral(R"("description":"line\nbreak")")), -1) << json.toStdString();

    const auto again = from_json(json);
    ASSERT_NE(again, nullptr) << json.toStdString();
    // The cast is unchecked and relies on the factory choosing the class by the type uniqueValue
    // in the text.
    auto& read = static_cast<UniqueValueRenderer&>(*again);
    EXPECT_EQ(read.defaultLabel(), QStringLiteral("say \"hi\" \\ bye"));
    // Four names were set and field4 is in the text, but reading takes up only the first three, so
    // this round trip does not give back the same list.
    EXPECT_EQ(read.attributeNames(), (QStringList { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
    ASSERT_EQ(read.uniqueValues().size(), 1);
    EXPECT_EQ(read.uniqueValues()[0].label(), QStringLiteral("back\\slash"));
    EXPECT_EQ(read.uniqueValues()[0].description(), QStringLiteral("line\nbreak"));
    // Sizes 5 and 3 show that the entry's symbol and the default symbol were not swapped.
    EXPECT_EQ(SimpleMarkerSymbol(read.uniqueValues()[0].symbol()).size(), 5);
    EXPECT_EQ(SimpleMarkerSymbol(read.defaultSymbol()).size(), 3);
}

TEST(UniqueValueJson, WritesNoRotation)
{
    const auto rotated = from_json(QStringLiteral(
        R"({"type":"uniqueValue","field1":"a","rotationType":"arithmetic","rotationExpression":"[angle]"})"));
    ASSERT_NE(rotated, nullptr);
    // Makes sure the expression was read in the first place; otherwise its absence from the text
    // would prove nothing.
    ASSERT_FALSE(rotated->get_impl()->engine_renderer()->rotation_expression().empty());
    const QString json = rotated->toJson();
    // The search for "rotation" covers both rotationType and rotationExpression.
    EXPECT_EQ(json.indexOf(QStringLiteral("rotation")), -1) << json.toStdString();
    EXPECT_TRUE(from_json(json)->get_impl()->engine_renderer()->rotation_expression().empty());
}

TEST(ClassBreakInfoJson, WritesTheMinimumOnlyWhenGiven)
{
    const ClassBreakInfo plain;
    EXPECT_EQ(plain.toJson().indexOf(QStringLiteral("classMinValue")), -1) << plain.toJson().toStdString();
    ClassBreakInfo given;
    given.setMinValue(5);
    given.setMaxValue(9);
    given.setLabel(QStringLiteral("five"));
    // The keys come in alphabetical order, and an info without a symbol has no symbol key at all.
    EXPECT_EQ(
        given.toJson(), QStringLiteral(R"({"classMaxValue":9,"classMinValue":5,"description":"","label":"five"})"));
    ClassBreakInfo with_symbol(1, 2, marker(4));
    EXPECT_NE(with_symbol.toJson().indexOf(QStringLiteral(R"("symbol":{)")), -1) << with_symbol.toJson().toStdString();

    ClassBreaksRenderer renderer;
    renderer.addBreak(given);
    // The minimum of 5 was given to the renderer, but the info it returns writes none, so the text
    // of a stored break differs from that of the info added.
    EXPECT_EQ(renderer.classBreaks()[0].toJson().indexOf(QStringLiteral("classMinValue")), -1);
}

TEST(ClassBreakInfoJson, ReadsWithTheDefaultMinimumAndKeepsTheSymbol)
{
    ClassBreakInfo info(1, 2, marker(4));
    info.setLabel(QStringLiteral("old"));
    // An empty object resets the numbers and texts: the minimum takes the default passed in, the
    // maximum becomes 0 and the label is emptied. The symbol alone survives when its key is
    // missing.
    info.fromJson(QStringLiteral("{}"), 7.5);
    EXPECT_EQ(info.minValue(), 7.5);
    EXPECT_EQ(info.maxValue(), 0);
    EXPECT_EQ(info.label(), QString());
    EXPECT_EQ(SimpleMarkerSymbol(info.symbol()).size(), 4);

    info.fromJson(QStringLiteral(R"({"classMinValue":"x","classMaxValue":"12.5","label":"L","description":"D",)"
                                 R"("symbol":{"type":"vexaSLS","width":3}})"),
        7.5);
    // The default of 7.5 stands in for a missing key only. A key with unusable text counts as
    // given and becomes 0, while the text "12.5" is converted.
    EXPECT_EQ(info.minValue(), 0) << "a text that is no number";
    EXPECT_EQ(info.maxValue(), 12.5);
    EXPECT_EQ(info.label(), QStringLiteral("L"));
    EXPECT_EQ(info.description(), QStringLiteral("D"));
    EXPECT_EQ(info.symbol().type(), 11);

    // A symbol key that cannot be understood clears the old symbol, in contrast to a missing key,
    // which keeps it.
    info.fromJson(QStringLiteral(R"({"symbol":{"type":"none such"}})"), 1);
    EXPECT_TRUE(info.symbol().isEmpty()) << "a symbol type the factory does not know";
    info.fromJson(QStringLiteral(R"({"classMaxValue":3,"label":"cut)"), 1);
    EXPECT_EQ(info.maxValue(), 3) << "what was read before the error counts";
}

TEST(UniqueValueInfoJson, WritesValuesJoinedWithTheSeparator)
{
    UniqueValueInfo info;
    info.setValues({ 1, QStringLiteral("x"), 2.5 });
    info.setLabel(QStringLiteral("L"));
    // Keys are in alphabetical order, an info without a symbol writes an empty object, and 2.5
    // keeps its decimals in the joined value.
    EXPECT_EQ(info.toJson(QStringLiteral("|")),
        QStringLiteral(R"({"description":null,"label":"L","symbol":{},"value":"1|x|2.5"})"))
        << "a default info's texts are null";
    info.setSymbol(marker(2));
    info.setDescription(QStringLiteral("D"));
    const QString json = info.toJson(QStringLiteral(","));
    EXPECT_NE(json.indexOf(QStringLiteral(R"("description":"D")")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral(R"("symbol":{"angle":0,)")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral(R"("type":"vexaSMS")")), -1) << json.toStdString();
}

// Random renderers of the three kinds that need no dictionary file, written
// and read back: every random feature gets a symbol with the same JSON.
class Random_renderers
{
public:
    // A fixed seed repeats the same run with the same build. The sequence may differ with another
    // compiler or standard library, so tests should compare a renderer with its own copy and not
    // with stored results.
    explicit Random_renderers(unsigned seed)
        : random_(seed)
    { }

    std::unique_ptr<Renderer> next()
    {
        switch (pick(0, 2)) {
        case 0:
            return std::make_unique<SimpleRenderer>(symbol(), nullptr);
        case 1: {
            auto renderer = std::make_unique<UniqueValueRenderer>();
            renderer->setAttributeNames({ QStringLiteral("kind"), QStringLiteral("code") });
            if (pick(0, 1))
                renderer->setDefaultSymbol(symbol());
            // Zero entries are possible. There are 5 kinds times 4 codes, 20 pairs in all, so up
            // to 12 entries may well contain the same pair twice.
            for (int i = pick(0, 12); i > 0; --i) {
                UniqueValueInfo info;
                info.setValues({ kind(), pick(0, 3) });
                info.setSymbol(symbol());
                info.setLabel(QStringLiteral("entry %1").arg(i));
                renderer->addValue(info);
            }
            return renderer;
        }
        default: {
            auto renderer = std::make_unique<ClassBreaksRenderer>();
            renderer->setAttributeName(QStringLiteral("value"));
            renderer->setDefaultSymbol(symbol());
            // All four normalisation types can come up. The field and the total are set whichever
            // is drawn, so the chosen type finds what it needs, and the total is at least 10 and
            // never zero.
            renderer->setNormalizationType(pick(0, 3));
            renderer->setNormalizationField(QStringLiteral("by"));
            renderer->setNormalizationTotal(pick(10, 200));
            if (pick(0, 1))
                renderer->setMinimumValue(pick(-20, 0));
            // Each break starts where the one before ended, so there are no gaps or overlaps. With
            // a start of -3 and steps of 5 and 4 the breaks are -3 to 2 and 2 to 6. A step of at
            // least 1 keeps the maxima rising.
            int low = pick(-10, 10);
            for (int i = pick(0, 8); i > 0; --i) {
                const int high = low + pick(1, 20);
                renderer->addBreak(low, high, symbol());
                low = high;
            }
            return renderer;
        }
        }
    }

    // The kinds and codes come from the same ranges as the entries in next, so features do match
    // some of them. The value runs from -30 to 150 in tenths, beyond many of the breaks, and the
    // divisor from 0.25 to 10, never zero.
    std::unique_ptr<Graphic_feature> feature()
    {
        auto made = std::make_unique<Graphic_feature>();
        made->set("kind", Graphic_feature::Variant(kind().toStdString()));
        made->set("code", Graphic_feature::Variant(std::int32_t(pick(0, 3))));
        made->set("value", Graphic_feature::Variant(pick(-300, 1500) / 10.0));
        made->set("by", Graphic_feature::Variant(pick(1, 40) / 4.0));
        return made;
    }

private:
    // Both ends are included. Every helper draws from the one generator, so an added or removed
    // call changes all the renderers and features after it.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    QString kind() { return QStringLiteral("k%1").arg(pick(0, 4)); }
    Symbol symbol()
    {
        if (pick(0, 1))
            return SimpleMarkerSymbol(
                QColor(pick(0, 255), pick(0, 255), pick(0, 255)), pick(1, 30), SimpleMarkerSymbolStyle(pick(0, 5)));
        return SimpleFillSymbol(QColor(pick(0, 255), pick(0, 255), pick(0, 255)), SimpleFillSymbolStyle(pick(0, 7)),
            SimpleLineSymbol(QColor(0, 0, 0), pick(1, 4), SimpleLineSymbolStyleSolid));
    }

    std::mt19937 random_;
};

TEST(RendererJsonRoundTrip, RandomRenderersGiveEveryFeatureTheSameSymbol)
{
    Random_renderers random(7007);
    for (int i = 0; i < 150; ++i) {
        const auto renderer = random.next();
        const QString json = renderer->toJson();
        const auto again = from_json(json);
        ASSERT_NE(again, nullptr) << json.toStdString();
        EXPECT_EQ(class_of(*again), class_of(*renderer));
        for (int f = 0; f < 40; ++f) {
            const auto feature = random.feature();
            // The symbols are compared by their JSON because the renderer read back has symbol
            // objects of its own. That makes 150 x 40 = 6000 comparisons, and the first difference
            // stops the test and prints the renderer's text.
            ASSERT_EQ(again->symbol(feature.get()).toJson(), renderer->symbol(feature.get()).toJson())
                << json.toStdString();
        }
        // The engine reads back what it wrote, to the same text.
        const auto engine = renderer->get_impl()->engine_renderer();
        // Reading goes into a copy so that the original engine renderer stays unchanged and can be
        // written again for the comparison.
        const auto read = engine->clone();
        read->from_json_text(engine->write_json());
        EXPECT_EQ(read->write_json(), engine->write_json());
    }
}

} // namespace RendererJsonTest
