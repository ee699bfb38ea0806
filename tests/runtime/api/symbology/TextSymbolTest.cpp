// Text symbols: style flags, colours and alignments through the engine
// text symbol's own fields, and their JSON.

#include "symbology/TextSymbol.h"
#include "symbology/Symbol_impl.h"
#include "symbology/Text_symbol_impl.h"
#include "symbology/packed_color.h"
#include "symbology/symbol_from_engine.h"

#include "labeling/text/Font_description.h"
#include "map_renderer/symbols/Text_symbol.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <gtest/gtest.h>

#include <memory>

using namespace VexaRuntimeQt;
using Vexa_runtimecore::Map_renderer::Font_description;

namespace TextSymbolTest {

// Tests read the engine's state through this reference as well as through the public getters, so a
// setter and getter that agree on a wrong value still fail. It points into the object the symbol
// holds, so the symbol must outlive it. Any other engine type makes the cast throw std::bad_cast.
const Vexa_runtimecore::Map_renderer::Text_symbol& engine_of(const TextSymbol& symbol)
{
    return dynamic_cast<const Vexa_runtimecore::Map_renderer::Text_symbol&>(*symbol.get_impl()->engine());
}

TEST(TextSymbolFlags, EachSetterChangesItsOwnBitOnly)
{
    TextSymbol text;
    text.setBold(true);
    text.setItalic(true);
    EXPECT_TRUE(text.bold());
    EXPECT_TRUE(text.italic());
    EXPECT_FALSE(text.underline());
    EXPECT_FALSE(text.strikeThrough());
    EXPECT_FALSE(text.antiAliased());
    // The whole flag word is compared, so a stray bit that no getter above reports would fail
    // here.
    EXPECT_EQ(engine_of(text).font_record().style_flags, Font_description::bold | Font_description::italic);
    text.setAntiAliased(true);
    text.setBold(false);
    // From bold | italic, adding anti_aliased and clearing bold must leave the italic bit that was
    // set earlier.
    EXPECT_EQ(engine_of(text).font_record().style_flags, Font_description::italic | Font_description::anti_aliased);
}

TEST(TextSymbolFields, ReachTheEngineTextSymbol)
{
    TextSymbol text;
    // Alpha is 128 rather than opaque, so a conversion that dropped it would not compare equal.
    const QColor red(255, 0, 0, 128);
    text.setTextColor(red);
    EXPECT_EQ(text.textColor(), red);
    EXPECT_EQ(engine_of(text).properties().text_color, packed_color(red));
    EXPECT_EQ(engine_of(text).color().value, packed_color(red)) << "the base colour moves with it";
    // Eight different channel values across the two colours show up swapped channels as well as
    // swapped fields.
    text.setTextOutlineColor(QColor(1, 2, 3, 4));
    text.setBackgroundColor(QColor(5, 6, 7, 8));
    EXPECT_EQ(engine_of(text).properties().border_line_color, packed_color(QColor(1, 2, 3, 4)));
    EXPECT_EQ(engine_of(text).properties().background_color, packed_color(QColor(5, 6, 7, 8)));
    EXPECT_EQ(text.textOutlineColor(), QColor(1, 2, 3, 4));
    EXPECT_EQ(text.backgroundColor(), QColor(5, 6, 7, 8));
    text.setText(QStringLiteral("Gr\u00fc\u00dfe"));
    // The two letters outside ASCII become two UTF-8 bytes each, c3 bc and c3 9f. The literal is
    // split before "e" because a hex escape takes in every hex digit that follows it.
    EXPECT_EQ(engine_of(text).text(),
        "Gr\xc3\xbc\xc3\x9f"
        "e");
    EXPECT_EQ(text.text(), QStringLiteral("Gr\u00fc\u00dfe"));
    text.setFontFamily(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(engine_of(text).font_record().family, "DejaVu Serif");
    // 22.5 and, below, 1.25 have exact binary forms, so comparing floats for equality is sound.
    text.setSize(22.5f);
    EXPECT_EQ(engine_of(text).font_record().size, 22.5f);
    text.setTextOutlineWidth(1.25f);
    EXPECT_EQ(text.textOutlineWidth(), 1.25f);
    text.setRightToLeft(true);
    EXPECT_TRUE(engine_of(text).properties().right_to_left);
    EXPECT_TRUE(text.rightToLeft());
    // The engine text symbol keeps its marker size.
    const float width = text.width();
    text.setWidth(width + 10);
    EXPECT_EQ(text.width(), width);
}

TEST(TextSymbolAlignment, ValuesOutsideTheEnumerationNeverReachTheEngine)
{
    TextSymbol text;
    // Right and BaseLine differ from the Center and Middle that bad engine values read as, so a
    // setter that fell back to those instead of ignoring the call would fail.
    text.setHorizontalAlignment(HorizontalAlignmentRight);
    text.setVerticalAlignment(VerticalAlignmentBaseLine);
    // -1 lies just below the range and 4 just above BaseLine's engine value 3.
    for (int bad : { -1, 4, 1000 }) {
        text.setHorizontalAlignment(HorizontalAlignment(bad));
        text.setVerticalAlignment(VerticalAlignment(bad));
        EXPECT_EQ(text.horizontalAlignment(), HorizontalAlignmentRight) << bad;
        EXPECT_EQ(text.verticalAlignment(), VerticalAlignmentBaseLine) << bad;
        EXPECT_EQ(engine_of(text).properties().horizontal_alignment, 2) << bad;
        EXPECT_EQ(engine_of(text).properties().vertical_alignment, 3) << bad;
    }
    EXPECT_FALSE(text.toJson().isEmpty()) << "the writer still has a text for each alignment";
}

TEST(TextSymbolAlignment, EngineValuesOutsideTheRangeReadAsTheDefault)
{
    auto engine = std::make_shared<Vexa_runtimecore::Map_renderer::Text_symbol>();
    // The engine's own setters bypass the check in TextSymbol's, so here the getters have to
    // handle the bad values.
    engine->set_horizontal_alignment(7);
    engine->set_vertical_alignment(-2);
    const TextSymbol text(symbol_from_engine(engine));
    EXPECT_EQ(text.horizontalAlignment(), HorizontalAlignmentCenter);
    EXPECT_EQ(text.verticalAlignment(), VerticalAlignmentMiddle);
}

TEST(TextSymbolJson, WritesTheTextFieldsAndUnderlineWins)
{
    TextSymbol text;
    text.setText(QStringLiteral("Label"));
    text.setUnderline(true);
    text.setStrikeThrough(true);
    text.setBold(true);
    text.setHorizontalAlignment(HorizontalAlignmentJustify);
    text.setVerticalAlignment(VerticalAlignmentTop);
    const QString json = text.toJson();
    // Single members are searched for, so the order of the JSON's members does not matter; indexOf
    // gives -1 when the text is missing.
    EXPECT_NE(json.indexOf(QStringLiteral("\"decoration\":\"underline\"")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral("\"weight\":\"bold\"")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral("\"horizontalAlignment\":\"justify\"")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral("\"verticalAlignment\":\"top\"")), -1) << json.toStdString();
    EXPECT_NE(json.indexOf(QStringLiteral("\"text\":\"Label\"")), -1) << json.toStdString();
    // Strike-through is still set, so clearing underline must bring it out in the one "decoration"
    // member.
    text.setUnderline(false);
    EXPECT_NE(text.toJson().indexOf(QStringLiteral("\"decoration\":\"line-through\"")), -1);
    // The closing quote in the pattern keeps longer member names that begin with "text" from
    // matching.
    EXPECT_EQ(TextSymbol().toJson().indexOf(QStringLiteral("\"text\"")), -1) << "no text, no member";
}

TEST(TextSymbolEngine, TextureFontSymbolsAreTextSymbols)
{
    auto engine = std::make_shared<Vexa_runtimecore::Map_renderer::Texture_font_symbol>();
    const TextSymbol text(symbol_from_engine(engine));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.type(), 10);
    // Comparing shared pointers compares addresses: the symbol must hold this very object, not a
    // copy.
    EXPECT_EQ(text.get_impl()->engine_symbol(), engine);
}

} // namespace TextSymbolTest
