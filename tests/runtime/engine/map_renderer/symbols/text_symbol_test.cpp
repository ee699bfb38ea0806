/*
 * Exercises text symbols from JSON through measuring to drawing. Symbols come either from the JSON
 * reader or from a small helper that builds one directly, and the tests then look at what is
 * written back, which inputs are refused, and when a measured extent goes stale. The envelope
 * tests depend on one chain: the layout measures in pixels, the symbol converts to points, then
 * applies angle and offsets. Several expected numbers rest on a ratio of 96 pixels to 72 points,
 * which is where the factors 0.75 and 4/3 come from.
 */
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "labeling/engine/Label_layout.h"
#include "labeling/text/Complex_layout.h"
#include "labeling/text/Simple_layout.h"
#include "labeling/text/Skia_font.h"
#include "map_renderer/symbols/Texture_font_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace text_symbol_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Common = Vexa_runtimecore::Common;
namespace HAL = Vexa_runtimecore::HAL;

// Returns null if the JSON describes another kind of symbol. Exceptions from the parser or the
// reader pass straight through, which the refusal tests need.
std::shared_ptr<Mr::Text_symbol> read(const std::string& json)
{
    Common::JSON_parser parser(json);
    return std::dynamic_pointer_cast<Mr::Text_symbol>(Mr::read_symbol(parser));
}

// Leaves size, style and alignment at their defaults, so a test changes just the property it is
// about.
Mr::Texture_font_symbol labelled(const std::string& text)
{
    Mr::Text_font font;
    font.family = "DejaVu Sans";
    return Mr::Texture_font_symbol(text, font, Mr::Text_properties());
}

// Compares the whole string, so a changed key order or number format fails as surely as a changed
// value. An empty text and an unset font family are left out of the output.
TEST(Text_symbol, default_json_is_written_byte_for_byte_in_key_order)
{
    EXPECT_EQ(Mr::Text_symbol().write_json(),
        R"({"type":"vexaTS","color":[0,0,0,255],"backgroundColor":[0,0,0,0],"borderLineSize":0,)"
        R"("borderLineColor":[255,255,255,255],"verticalAlignment":"middle","horizontalAlignment":"center",)"
        R"("rightToLeft":false,"angle":0,"xoffset":0,"yoffset":0,)"
        R"("font":{"size":15,"style":"normal","weight":"normal","decoration":"none"}})");
    const Mr::Text_symbol plain;
    // A symbol without text reports 260, while the one read with a text further down reports 261.
    EXPECT_EQ(plain.type(), 260);
    EXPECT_EQ(plain.width(), 15);
    EXPECT_EQ(plain.color(), Mr::opaque_black);
    EXPECT_EQ(plain.halo_flag(), 1);
    EXPECT_EQ(plain.glyph_data(), nullptr);
}

// The output is not a copy of the input: "bolder" comes back as "bold", the keys kerning,
// angleAlignment and extra are not written, and the later null family leaves the earlier name in
// place.
TEST(Text_symbol, json_reads_and_writes_back)
{
    const auto symbol = read(R"({"type":"vexaTS","color":[10,20,30,40],"backgroundColor":[1,2,3,4],)"
                             R"("borderLineSize":2.5,"borderLineColor":[5,6,7,8],"verticalAlignment":"baseline",)"
                             R"("horizontalAlignment":"justify","rightToLeft":true,"angle":30,"xoffset":1,)"
                             R"("yoffset":-2,"kerning":true,"angleAlignment":"map","text":"Main St",)"
                             R"("font":{"family":"DejaVu Sans","size":12,"style":"italic","weight":"bolder",)"
                             R"("decoration":"underline","extra":[[1]],"family":null}})");
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->type(), 261);
    EXPECT_EQ(symbol->color(), Mr::Color(10, 20, 30, 40));
    // The drawing properties hold the colour in packed form, and it has to stay in step with
    // color().
    EXPECT_EQ(symbol->properties().text_color, Mr::Color(10, 20, 30, 40).value);
    EXPECT_EQ(symbol->properties().vertical_alignment, 3);
    EXPECT_EQ(symbol->properties().horizontal_alignment, 3);
    EXPECT_EQ(symbol->angle_alignment(), Mr::Marker_symbol::map);
    // Bit 1 is bold, 2 italic and 4 underline. Bit 16 is set without any of them being asked for,
    // so the sum here is 23.
    EXPECT_EQ(symbol->font_record().style_flags, 16 | 1 | 2 | 4);
    EXPECT_EQ(symbol->write_json(),
        R"({"type":"vexaTS","color":[10,20,30,40],"backgroundColor":[1,2,3,4],"borderLineSize":2.5,)"
        R"("borderLineColor":[5,6,7,8],"verticalAlignment":"baseline","horizontalAlignment":"justify",)"
        R"("rightToLeft":true,"angle":30,"xoffset":1,"yoffset":-2,)"
        R"("font":{"family":"DejaVu Sans","size":12,"style":"italic","weight":"bold","decoration":"underline"},)"
        R"("text":"Main St"})");
}

TEST(Text_symbol, decorations_and_weights)
{
    // Underline wins over line-through in writing; "none" clears nothing.
    const auto both = read(R"({"type":"vexaTS","font":{"decoration":"line-through"},)"
                           R"("font":{"decoration":"underline"},"font":{"decoration":"none"}})");
    // The repeated font objects are applied one over the other, so both decoration bits stay set:
    // 16 + 4 + 8 = 28.
    EXPECT_EQ(both->font_record().style_flags, 16 | 4 | 8);
    EXPECT_NE(both->write_json().find(R"("decoration":"underline")"), std::string::npos);
    // Clearing the underline bit leaves the line-through bit alone, and the writer then reports
    // that one.
    both->set_underline(false);
    EXPECT_NE(both->write_json().find(R"("decoration":"line-through")"), std::string::npos);
    // Unlike decorations, weights replace each other: the later "light" takes the bold bit away.
    const auto light = read(R"({"type":"vexaTS","font":{"weight":"bold"},"font":{"weight":"light"}})");
    EXPECT_EQ(light->font_record().style_flags & 1, 0);
}

// The message of the Invalid_argument_exception (code 3) the call throws.
template <typename Call>
std::string refusal(Call&& call)
{
    // Just this one exception type is caught; another type escapes and fails the test that made
    // the call.
    try {
        call();
    } catch (const Common::Invalid_argument_exception& error) {
        EXPECT_EQ(error.code(), 3);
        return error.message();
    }
    // Returned when nothing was thrown. It matches none of the expected messages, so a missing
    // refusal shows up as a failed comparison.
    return "no refusal";
}

TEST(Text_symbol, alignment_messages_on_reading_and_writing)
{
    EXPECT_EQ(refusal([] { read(R"({"type":"vexaTS","verticalAlignment":"above"})"); }),
        "Invalid JSON. textSymbol verticalAlignment unknown");
    EXPECT_EQ(refusal([] { read(R"({"type":"vexaTS","horizontalAlignment":"wide"})"); }),
        "Invalid JSON. textSymbol horizontalAlignment unknown");
    Mr::Text_symbol symbol;
    // The setters accept values out of range; the refusal comes when the symbol is written.
    symbol.set_vertical_alignment(7);
    EXPECT_EQ(refusal([&] { symbol.write_json(); }), "Invalid JSON. verticalAlignment unknown");
    // The vertical value is made valid again so that the horizontal one is what the writer
    // refuses.
    symbol.set_vertical_alignment(0);
    symbol.set_horizontal_alignment(-1);
    EXPECT_EQ(refusal([&] { symbol.write_json(); }), "Invalid JSON. horizontalAlignment unknown");
}

TEST(Text_symbol, hostile_json_is_refused_or_skipped)
{
    // Colours other than four integers are the parser's refusal.
    EXPECT_THROW(read(R"({"type":"vexaTS","borderLineColor":[1,2,"3",4]})"), Common::Exception);
    EXPECT_THROW(read(R"({"type":"vexaTS","backgroundColor":7})"), Common::Exception);
    // Nested arrays and numbers where strings go.
    EXPECT_THROW(read(R"({"type":"vexaTS","font":{"family":[[["x"]]]}})"), Common::Invalid_argument_exception);
    EXPECT_THROW(read(R"({"type":"vexaTS","font":{"style":12}})"), Common::Invalid_argument_exception);
    EXPECT_THROW(read(R"({"type":"vexaTS","font":[1,2]})"), Common::Invalid_argument_exception);
    // 10^5 unknown keys are skipped.
    std::string many = R"({"type":"vexaTS","font":{)";
    for (int i = 0; i < 100000; ++i)
        many += "\"k" + std::to_string(i) + "\":[1],";
    // The size comes after all the unknown keys, so reading 9 proves that the reader skipped every
    // one and kept its place.
    many += R"("size":9}})";
    EXPECT_EQ(read(many)->font_record().size, 9.0f);
}

TEST(Text_symbol, setters_mark_the_extent_where_the_text_box_changes)
{
    auto symbol = labelled("Main");
    // Measuring is what clears the stale mark, so it has to happen before the setters are tried.
    symbol.envelope();
    ASSERT_FALSE(symbol.extent_is_stale());
    symbol.set_text_color(Mr::Color(1, 2, 3, 255));
    symbol.set_border_line_color(Mr::Color(1, 2, 3, 255));
    symbol.set_background_color(Mr::Color(1, 2, 3, 255));
    // The stored extent is that of the unturned text and the angle is applied to it afterwards, so
    // turning needs no new measurement. Colours do not alter the size of the box either.
    symbol.set_angle(45);
    EXPECT_FALSE(symbol.extent_is_stale());
    EXPECT_EQ(symbol.color(), Mr::Color(1, 2, 3, 255));

    using Setter = void (*)(Mr::Text_symbol&);
    // The lambdas capture nothing, which lets them convert to plain function pointers and sit in
    // one array.
    const Setter marking[] = {
        [](Mr::Text_symbol& s) { s.set_text("Other"); },
        [](Mr::Text_symbol& s) { s.set_font_size(20); },
        [](Mr::Text_symbol& s) { s.set_font_family("DejaVu Serif"); },
        [](Mr::Text_symbol& s) { s.set_bold(true); },
        [](Mr::Text_symbol& s) { s.set_italic(true); },
        [](Mr::Text_symbol& s) { s.set_underline(true); },
        [](Mr::Text_symbol& s) { s.set_strike_through(true); },
        [](Mr::Text_symbol& s) { s.set_anti_aliased(false); },
        [](Mr::Text_symbol& s) { s.set_horizontal_alignment(0); },
        [](Mr::Text_symbol& s) { s.set_vertical_alignment(0); },
        [](Mr::Text_symbol& s) { s.set_border_line_size(3); },
        [](Mr::Text_symbol& s) { s.set_right_to_left(true); },
    };
    for (const Setter set : marking) {
        // Every setter gets a freshly measured symbol, because a mark left by one would hide that
        // the next one sets none.
        auto marked = labelled("Main");
        marked.envelope();
        set(marked);
        EXPECT_TRUE(marked.extent_is_stale());
    }
    // Changing the text after measuring measures the new text.
    const double short_width = symbol.envelope().get_width();
    symbol.set_angle(0);
    symbol.set_text("Main Street");
    EXPECT_GT(symbol.envelope().get_width(), short_width);
}

TEST(Text_symbol, envelope_is_the_extent_turned_and_moved)
{
    auto symbol = labelled("Main");
    // The default centre and middle alignment spreads the box evenly about the point, where a turn
    // the wrong way would give the same envelope. Alignment 0 in both directions makes the box
    // lopsided.
    symbol.set_horizontal_alignment(0);
    symbol.set_vertical_alignment(0);
    const Vexa_runtimecore::Geometry::Envelope_2D flat = symbol.envelope();
    ASSERT_FALSE(flat.is_empty());
    // Points at the defaults: pixels × 0.75.
    const auto pixels = Mr::Text_layout::simple_instance()->measure(symbol.font(), 0, "Main", 0, 0, 0);
    EXPECT_NEAR(flat.get_width(), pixels.get_width() * 0.75, 1e-9);
    // The turn is clockwise. A flat box of x 0 to 30 and y -12 to 0 becomes x -12 to 0 and y -30
    // to 0, and the offsets then move it to x -9 to 3 and y -26 to 4.
    symbol.set_angle(90);
    symbol.set_offsets(3, 4);
    const auto turned = symbol.envelope();
    // (x, y) becomes (y, -x), then the offsets.
    EXPECT_NEAR(turned.xmin, flat.ymin + 3, 1e-9);
    EXPECT_NEAR(turned.xmax, flat.ymax + 3, 1e-9);
    EXPECT_NEAR(turned.ymin, -flat.xmax + 4, 1e-9);
    EXPECT_NEAR(turned.ymax, -flat.xmin + 4, 1e-9);
}

// A label along a line reaches where its glyphs are placed, however far
// that lies from its straight box; a layout that no longer follows a line
// (or none) gives the box again.
TEST(Text_symbol, envelope_of_a_text_along_a_line_covers_its_placed_glyphs)
{
    auto symbol = labelled("Main");
    const auto flat = symbol.envelope();
    // One placement for each of the four letters, with y at 0, 12, 24 and 36 pixels.
    const auto up = Mr::Label_layout::create(
        Mr::Text_layout::for_text("Main"), { { 0, 0, 0, 1 }, { 0, 12, 0, 1 }, { 0, 24, 0, 1 }, { 0, 36, 0, 1 } });
    symbol.set_layout(up);
    const auto along = symbol.envelope();
    // The layout answers in pixels and the envelope in points, so the comparisons below multiply
    // by 0.75.
    const auto pixels = up->placed_extent(symbol.font(), "Main", symbol.properties().horizontal_alignment,
        symbol.properties().vertical_alignment);
    ASSERT_FALSE(pixels.is_empty());
    EXPECT_NEAR(along.xmin, pixels.xmin * 0.75, 1e-9);
    EXPECT_NEAR(along.ymax, pixels.ymax * 0.75, 1e-9);
    // Up the y axis: as tall as 36 pixels and the last glyph's advance, as
    // wide as the font's ascent and descent.
    const auto font = symbol.font();
    // The last glyph starts at 36 pixels, or 27 points, and its own advance adds to that, hence
    // strictly greater.
    EXPECT_GT(along.get_height(), 36 * 0.75);
    // The descent is a negative number, so subtracting it adds the part below the baseline.
    EXPECT_NEAR(along.get_width(), (font->ascent() - font->negative_descent()) * 0.75, 1e-4);
    // Text that reads upward has its underside on the right, so the descent sets xmax.
    EXPECT_NEAR(along.xmax, -font->negative_descent() * 0.75, 1e-4);
    EXPECT_NEAR(along.ymin, 0, 1e-9);

    // Two ways to stop following a line: a layout whose placements were emptied, and no layout at
    // all. Both must give exactly the box measured at the start, without tolerance.
    for (auto straight : { std::shared_ptr<const Mr::Text_layout>(up->with_placements({})),
             std::shared_ptr<const Mr::Text_layout>() }) {
        symbol.set_layout(straight);
        const auto again = symbol.envelope();
        EXPECT_EQ(again.xmin, flat.xmin);
        EXPECT_EQ(again.ymin, flat.ymin);
        EXPECT_EQ(again.xmax, flat.xmax);
        EXPECT_EQ(again.ymax, flat.ymax);
    }
}

TEST(Text_symbol, measuring)
{
    auto symbol = labelled("Main");
    const auto plain = symbol.measure_text(1, "Main");
    // A border whose colour is transparent measures like none.
    symbol.set_border_line_size(2);
    symbol.set_border_line_color(Mr::Color(255, 255, 255, 0));
    const auto hidden = symbol.measure_text(1, "Main");
    EXPECT_DOUBLE_EQ(hidden.get_width(), plain.get_width());
    symbol.set_border_line_color(Mr::opaque_white);
    // A visible border widens the text on both sides: 2 sides of 2 points at 4/3 pixels a point
    // add about 5.33 pixels.
    EXPECT_NEAR(symbol.measure_text(1, "Main").get_width(), plain.get_width() + 2 * 2 * 4.0 / 3, 1e-4);
    // Negative and NaN scales measure nothing.
    EXPECT_TRUE(symbol.measure_text(-1, "Main").is_empty());
    EXPECT_TRUE(symbol.measure_text(std::nan(""), "Main").is_empty());
    EXPECT_DOUBLE_EQ(symbol.measure_text(2, "Main").get_height(), 2 * symbol.measure_text(1, "Main").get_height());
    // Text beyond 7 bits takes the complex layout.
    EXPECT_EQ(labelled("Caf\xC3\xA9").layout(), Mr::Text_layout::complex_instance());
    EXPECT_EQ(labelled("Cafe").layout(), Mr::Text_layout::simple_instance());
}

TEST(Text_symbol, font_keys_at_96_dpi)
{
    // The key's pixel size is derived from the display resolution, so the test sets it instead of
    // relying on what was there before.
    HAL::set_display_dpi(96, 72);
    Mr::Text_font font;
    font.family = "Arial";
    font.size = 15;
    for (const std::int32_t flags : { 0, 16, 1 | 2 | 16, 31 }) {
        font.style_flags = flags | 64; // bits above 4 are not part of the key
        const Mr::Font_key key = Mr::make_font_key(font, 1.0);
        // 15 points at 96 pixels and 72 points to the inch make 20 pixels.
        EXPECT_FLOAT_EQ(key.pixel_size, 20);
        EXPECT_EQ(key.style_flags, flags);
        // The five style bits fill the top of the word from bit 27, and twice the pixel size, here
        // 40, starts at bit 18. Flags of 19 give 2550136832 + 10485760 = 2560622592.
        EXPECT_EQ(key.packed, static_cast<std::uint32_t>(flags) * (1u << 27) + 40u * (1u << 18));
        // The same hash is expected for all the flag values, so style plays no part in it.
        EXPECT_EQ(key.family_hash, 0xD44C12BCu);
    }
    // The second argument multiplies the pixel size: 20 times 1.5 is 30.
    EXPECT_FLOAT_EQ(Mr::make_font_key(font, 1.5).pixel_size, 30);
}

TEST(Text_symbol, cim_symbol_has_one_text_layer_with_the_style_name)
{
    const struct
    {
        bool bold;
        bool italic;
        const char* name;
    } cases[] = { { true, true, "Bold Italic" }, { true, false, "Bold" }, { false, true, "Italic" },
        { false, false, "Regular" } };
    for (const auto& c : cases) {
        auto symbol = labelled("Main");
        symbol.set_bold(c.bold);
        symbol.set_italic(c.italic);
        const auto cim = symbol.rasterizer_symbol(0);
        ASSERT_EQ(cim->get_layer_count(), 1u);
        const auto layer = std::dynamic_pointer_cast<Vexa_runtimecore::Cim_rasterizer::Text_layer>(cim->get_layer(0));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->get_font_style_name(), c.name);
        EXPECT_EQ(layer->text, "Main");
        // Asking again with another argument returns the very same object, not an equal one built
        // anew.
        EXPECT_EQ(symbol.rasterizer_symbol(1), cim);
    }
}

TEST(Text_symbol, draws_itself_into_a_bitmap)
{
    auto symbol = labelled("Main");
    symbol.set_text_color(Mr::Color(0, 0, 160, 255));
    const auto bitmap = symbol.draw_to_bitmap(
        std::make_shared<Vexa_runtimecore::Geometry::Point>(0.0, 0.0), 120, 60, Mr::Color(), 96);
    ASSERT_NE(bitmap, nullptr);
    // The bounds start inverted, so a bitmap without any ink leaves right at -1 and stops at the
    // assertion below.
    int left = 120, right = -1, top = 60, bottom = -1;
    for (int y = 0; y < bitmap->height(); ++y)
        for (int x = 0; x < bitmap->width(); ++x)
            if ((bitmap->pixel(x, y) >> 24) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0);
    // The glyphs at the display's pixels: as wide as the measured text,
    // less the side bearings, and inside the bitmap.
    const double width = symbol.envelope().get_width() * 96 / 72;
    // Both bounds are pixels with ink, so the width is one more than their difference. The 6
    // pixels of tolerance cover the bearings.
    EXPECT_NEAR(right + 1 - left, width, 6);
    // Ink touching an edge pixel could mean that the text was cut off there.
    EXPECT_GT(left, 0);
    EXPECT_LT(right, 119);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, 59);
}

TEST(Texture_font_symbol, clone_keeps_the_class_and_state)
{
    auto symbol = labelled("Main");
    symbol.set_font_size(22);
    // Measured before cloning, so that the copy can be seen to take over the finished extent and
    // not start out stale.
    symbol.envelope();
    const auto copy = std::dynamic_pointer_cast<Mr::Texture_font_symbol>(symbol.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->type(), 261);
    EXPECT_EQ(copy->text(), "Main");
    EXPECT_EQ(copy->font_record().size, 22);
    // The copy shares its contents with the source but not its identity: id and serial are both
    // new.
    EXPECT_NE(copy->id(), symbol.id());
    EXPECT_NE(copy->serial(), symbol.serial());
    EXPECT_FALSE(copy->extent_is_stale());
    // Cloning through the base class must not turn a plain symbol into the derived one.
    EXPECT_EQ(Mr::Text_symbol().clone()->type(), 260);
}

} // namespace text_symbol_test
