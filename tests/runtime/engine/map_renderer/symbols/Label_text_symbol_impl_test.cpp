// The label symbol over texture-font text symbols: its JSON readers and
// fallback, sharing and comparing, the pixel metrics, and the per-grapheme
// measures that labels along lines place their characters by.

#include "map_renderer/symbols/Label_text_symbol_impl.h"

#include "common/json/JSON_parser.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Skia_font.h"
#include "labeling/text/Text_layout.h"
#include "map_renderer/symbols/Grapheme_metrics.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Label_text_symbol_impl_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Common = Vexa_runtimecore::Common;
using Label_symbol = Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>;

// Sets family and size only; the style flags and the rest keep the defaults of Text_font.
Mr::Text_font font_of(const std::string& family, float size)
{
    Mr::Text_font font;
    font.family = family;
    font.size = size;
    return font;
}

// Read as a label class reads its "symbol": the parser on the object, and
// left on its end.
std::shared_ptr<Label_symbol> read(const std::string& json)
{
    auto symbol = std::make_shared<Label_symbol>();
    Common::JSON_parser parser(json);
    // Moves onto the opening brace, where read_json expects the parser. The checks after the read
    // also apply to refused JSON: a reader that gives up halfway must still skip to the brace
    // closing the outer object, or whatever follows the symbol would be misread.
    parser.next_token();
    symbol->read_json(parser);
    EXPECT_EQ(parser.current_token(), Common::JSON_token::end_object) << json;
    EXPECT_EQ(parser.next_token(), Common::JSON_token::none) << json;
    return symbol;
}

// Used as the nested symbol of text layers; its blue fill is what turns up as the text colour.
const char* const text_fill
    = R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[0,0,255,255]}}]})";

TEST(Label_text_symbol, a_new_symbol_is_centred_black_text_in_the_default_font)
{
    // These defaults differ from the fallback for unreadable symbols in family, size and text
    // colour, so the two can be told apart.
    const Label_symbol symbol;
    ASSERT_TRUE(symbol.is_valid());
    EXPECT_EQ(symbol.font_family(), "");
    EXPECT_EQ(symbol.font_size(), 15);
    EXPECT_EQ(symbol.text_symbol()->font_record().style_flags, 16);
    EXPECT_EQ(symbol.horizontal_alignment(), 1);
    EXPECT_EQ(symbol.text_symbol()->properties().vertical_alignment, 1);
    EXPECT_EQ(symbol.text_color(), 0xFF000000u);
    EXPECT_EQ(symbol.text_symbol()->properties().border_line_color, 0xFFFFFFFFu);
    EXPECT_EQ(symbol.text_symbol()->properties().background_color, 0u);
}

TEST(Label_text_symbol, reads_text_symbols_and_the_first_text_layer_of_cim_symbols)
{
    const auto plain = read(R"({"type":"vexaTS","color":[10,20,30,255],"borderLineSize":1.5,)"
                            R"("horizontalAlignment":"left","font":{"family":"DejaVu Sans","size":12}})");
    EXPECT_EQ(plain->font_family(), "DejaVu Sans");
    EXPECT_EQ(plain->font_size(), 12);
    EXPECT_EQ(plain->horizontal_alignment(), 0);
    // Colours are packed with alpha in the top byte and red in the lowest: 30, 20, 10 are 0x1E,
    // 0x14, 0x0A, giving 0xFF1E140A for [10,20,30,255].
    EXPECT_EQ(plain->text_color(), 0xFF1E140Au);
    // 1.5 points at 96 dpi over 72 points per inch.
    EXPECT_DOUBLE_EQ(plain->halo_size_pixels(), 2.0);

    // A symbol keeps its layers bottom-up, the last listed first.
    const auto cim = read(std::string(R"({"type":"CIMPointSymbol","symbolLayers":[)")
        + R"({"type":"CIMTextLayer","fontFamilyName":"Other","height":30,"symbol":)" + text_fill + "},"
        + R"({"type":"CIMTextLayer","fontFamilyName":"DejaVu Serif","height":11,"horizontalAlignment":"Right",)"
        + R"("fontStyleName":"Bold","symbol":)" + text_fill + R"(},{"type":"CIMSimpleMarker","size":8}]})");
    // Bottom-up, the layers are the marker, the DejaVu Serif text and the "Other" text. The marker
    // is passed over and the first text layer wins, so the font comes from the text listed second.
    // Its height becomes the font size and "Right" becomes 2.
    EXPECT_EQ(cim->font_family(), "DejaVu Serif");
    EXPECT_EQ(cim->font_size(), 11);
    EXPECT_EQ(cim->horizontal_alignment(), 2);
    // Only the lowest bit is tested, the one "Bold" sets, because other style flags may be set
    // beside it.
    EXPECT_EQ(cim->text_symbol()->font_record().style_flags & 1, 1);
    // The layer's fill colour, blue.
    EXPECT_EQ(cim->text_color(), 0xFFFF0000u);

    // A text symbol can also stand by itself, with its font members at the top level and no
    // symbolLayers around them.
    const auto text = read(R"({"type":"CIMTextSymbol","fontFamilyName":"DejaVu Sans Mono","height":9,"text":"x"})");
    EXPECT_EQ(text->font_family(), "DejaVu Sans Mono");
    EXPECT_EQ(text->font_size(), 9);
}

TEST(Label_text_symbol, cim_symbols_without_text_and_refused_symbols_fall_back_to_sans)
{
    // The second case puts a nested array and object after the refused member, so the
    // end-of-object check in read() fails unless everything left over is skipped.
    const std::string cases[] = {
        std::string(R"({"type":"CIMPointSymbol","symbolLayers":[{"type":"CIMSimpleMarker","size":8},)")
            + R"({"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[0,0,255,255]}}]})",
        // Refused by the CIM reader: an engine exception, not a crash.
        R"({"type":"CIMTextSymbol","symbol":{"type":"CIMPolygonSymbol","symbolLayers":7}, "after":[1,{"a":2}]})",
        // Refused by the text symbol's own reader.
        R"({"type":"vexaTS","verticalAlignment":"sideways","font":{"size":30}})",
    };
    for (const std::string& json : cases) {
        const auto symbol = read(json);
        // No case may keep the values of a new symbol, which has an empty family, size 15 and
        // opaque black, nor any value from the refused JSON: the third asks for size 30 and still
        // gets 8. The fallback text is black with alpha 0x88, about half transparent.
        EXPECT_EQ(symbol->font_family(), "sans") << json;
        EXPECT_EQ(symbol->font_size(), 8) << json;
        const Mr::Text_properties& properties = symbol->text_symbol()->properties();
        EXPECT_EQ(properties.text_color, 0x88000000u) << json;
        EXPECT_EQ(properties.border_line_size, 1.0f) << json;
        EXPECT_EQ(properties.horizontal_alignment, 1) << json;
        EXPECT_EQ(properties.vertical_alignment, 1) << json;
        EXPECT_EQ(properties.border_line_color, 0xFFFFFFFFu) << json;
    }
}

// A clone is a second handle on the same text symbol, not a deep copy. Changing the font through
// either one changes both, so code that needs its own variant can't get it from clone().
TEST(Label_text_symbol, clones_share_the_text_symbol_and_compare_by_font_and_properties)
{
    const Label_symbol first(font_of("Arial", 10), Mr::Text_properties());
    const auto clone = std::static_pointer_cast<Label_symbol>(first.clone());
    EXPECT_EQ(clone->text_symbol(), first.text_symbol());
    clone->text_symbol()->set_font_size(14);
    EXPECT_EQ(first.font_size(), 14);

    // Each of these owns its own text symbol, so equality here can't come from sharing a pointer.
    const Label_symbol ten(font_of("Arial", 10), Mr::Text_properties());
    const Label_symbol also_ten(font_of("Arial", 10), Mr::Text_properties());
    // The half point has to count: sizes cut to whole numbers would make 10 and 10.5 equal.
    const Label_symbol ten_and_a_half(font_of("Arial", 10.5f), Mr::Text_properties());
    Mr::Text_font bold = font_of("Arial", 10);
    bold.style_flags |= 1;
    Mr::Text_properties left;
    left.horizontal_alignment = 0;
    EXPECT_TRUE(ten.equals(also_ten));
    EXPECT_FALSE(ten.equals(ten_and_a_half));
    // "Arial Black" starts with "Arial", so a comparison by prefix would wrongly match.
    EXPECT_FALSE(ten.equals(Label_symbol(font_of("Arial Black", 10), Mr::Text_properties())));
    EXPECT_FALSE(ten.equals(Label_symbol(bold, Mr::Text_properties())));
    EXPECT_FALSE(ten.equals(Label_symbol(font_of("Arial", 10), left)));

    // Built on a null text symbol. Measuring gives a zero box and the grapheme metrics are null,
    // so callers must test the latter before use.
    const Label_symbol empty(std::shared_ptr<Mr::Texture_font_symbol> {});
    EXPECT_FALSE(empty.is_valid());
    EXPECT_FALSE(ten.equals(empty));
    EXPECT_TRUE(empty.measure("abc").equals(Vexa_runtimecore::Geometry::Envelope_2D(0, 0, 0, 0)));
    EXPECT_EQ(empty.grapheme_metrics("abc"), nullptr);
}

TEST(Label_text_symbol, font_metrics_and_extent_come_from_the_symbols_font)
{
    const Label_symbol symbol(font_of("DejaVu Sans", 12), Mr::Text_properties());
    const auto font = symbol.text_symbol()->font();
    ASSERT_TRUE(font);
    EXPECT_EQ(symbol.font_metric_a(), font->line_spacing());
    EXPECT_GT(symbol.font_metric_b(), 0);
    // The font keeps its descent as a negative number; the symbol flips the sign and reports a
    // positive distance.
    EXPECT_EQ(symbol.font_metric_b(), -font->negative_descent());
    const auto box = symbol.measure("Label");
    EXPECT_TRUE(box.equals(symbol.text_symbol()->measure_text(1.0, "Label")));
    EXPECT_GT(box.get_width(), symbol.measure("L").get_width());
    // Plain ASCII goes to the simple layout, while the two UTF-8 bytes of an accented letter go to
    // the complex one. Both are shared instances, so comparing pointers tells which was chosen.
    EXPECT_EQ(symbol.layout_glyphs("ab"), Mr::Text_layout::simple_instance());
    EXPECT_EQ(symbol.layout_glyphs("\xC3\xA9"), Mr::Text_layout::complex_instance());
}

// Measures texts with one 12 point symbol and takes the expected advances from that symbol's own
// font, so no font numbers are written into the tests. A new fixture object is made for each test,
// so the symbol is never carried over.
class Grapheme_metrics_fixture : public ::testing::Test
{
protected:
    std::shared_ptr<Mr::Grapheme_metrics> measure(const std::string& text) const
    {
        auto metrics = std::dynamic_pointer_cast<Mr::Grapheme_metrics>(symbol.grapheme_metrics(text));
        EXPECT_TRUE(metrics) << text;
        return metrics;
    }
    double advance_of(char c) const
    {
        const auto font = symbol.text_symbol()->font();
        // The cast keeps a char above 127 from turning into a negative code. One char is one code
        // point here, so this helper suits ASCII only.
        return font->glyph_metrics_record(font->mapCharToGlyph(static_cast<unsigned char>(c))).horizontal_advance;
    }

    Label_symbol symbol { font_of("DejaVu Sans", 12), Mr::Text_properties() };
};

TEST_F(Grapheme_metrics_fixture, each_character_of_a_simple_text_is_one_grapheme)
{
    const auto metrics = measure("ab");
    ASSERT_EQ(metrics->graphemes.size(), 2u);
    // The comparison is exact: the advance is the font's own value, with no rounding or kerning
    // added.
    EXPECT_EQ(metrics->graphemes[0].advance, advance_of('a'));
    EXPECT_EQ(metrics->graphemes[1].advance, advance_of('b'));
    EXPECT_EQ(metrics->line_ends, (std::vector<std::int16_t> { 2 }));
    // Boxes from the grapheme's own start, y up: "b" rises above "a".
    EXPECT_EQ(metrics->graphemes[0].box.xmin, 0);
    EXPECT_GT(metrics->graphemes[1].box.ymax, metrics->graphemes[0].box.ymax);
    EXPECT_LE(metrics->graphemes[0].box.ymin, 0);
    EXPECT_FALSE(metrics->graphemes[0].white_space);
    EXPECT_GT(metrics->width, 0);
    EXPECT_FALSE(metrics->runs.runs.empty());
}

TEST_F(Grapheme_metrics_fixture, line_ends_count_graphemes_line_by_line)
{
    // Each entry is the running count of graphemes at the end of its line, and the line break
    // itself isn't counted: 3, then 3 + 2 = 5. An empty line repeats the previous count, so the
    // second text gives 3, 3, 5.
    EXPECT_EQ(measure("abc\nde")->line_ends, (std::vector<std::int16_t> { 3, 5 }));
    EXPECT_EQ(measure("abc\n\nde")->line_ends, (std::vector<std::int16_t> { 3, 3, 5 }));
}

TEST_F(Grapheme_metrics_fixture, spaces_are_flagged_and_combining_marks_join_their_base)
{
    const auto spaced = measure("a b");
    ASSERT_EQ(spaced->graphemes.size(), 3u);
    EXPECT_FALSE(spaced->graphemes[0].white_space);
    EXPECT_TRUE(spaced->graphemes[1].white_space);
    // A blank keeps its full advance, since the characters after it are placed by adding the
    // advances up.
    EXPECT_EQ(spaced->graphemes[1].advance, advance_of(' '));

    // "e" with a combining acute, then "x": the complex layout makes one
    // cluster of the first two code points.
    const auto accented = measure("e\xCC\x81x");
    // Four bytes and three code points give two graphemes, so an index into graphemes is neither a
    // byte offset nor a code point index.
    ASSERT_EQ(accented->graphemes.size(), 2u);
    EXPECT_EQ(accented->line_ends, (std::vector<std::int16_t> { 2 }));
    // The box covers the whole cluster, so the accent can only raise its top above that of the
    // bare letter.
    EXPECT_GE(accented->graphemes[0].box.ymax, measure("e")->graphemes[0].box.ymax);
}

} // namespace Label_text_symbol_impl_test
