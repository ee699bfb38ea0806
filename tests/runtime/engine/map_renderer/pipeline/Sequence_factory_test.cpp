/*
 * Checks how marker symbols and geometries become drawable sequences, from the texture key down to
 * the pixels in the atlas. The key ties the steps together: it names a glyph, a placeholder
 * carries it while a picture is on its way, and the textures manager finds the finished glyph by
 * it. Key and angle tests call static functions directly and compare them with bytes worked out
 * independently, partly through OpenSSL. The other tests go through a fixture that chains a
 * pipeline, a graphic buffer and a factory, which must be built in that order.
 */
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Placeholder_sequence.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"
#include "map_renderer/textures/Textures_manager.h"
#include "map_renderer/textures/non_power_of_two.h"

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Sequence_factory_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Builds the expected key independently of the engine: the MD5 digest of the bytes, with its first
// two bytes then replaced by the type. MD5 writes 16 bytes straight into the key, so the key must
// have room for them.
Glyph_key openssl_key(int type, const std::vector<std::uint8_t>& bytes)
{
    Glyph_key key;
    unsigned int size = 0;
    EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), key.data(), &size, EVP_md5(), nullptr), 1);
    EXPECT_EQ(size, 16u);
    // The type goes in low byte first and must be written after the digest, which would otherwise
    // overwrite it. Type 259 = 0x0103 gives the bytes 3, 1.
    key[0] = static_cast<std::uint8_t>(type);
    key[1] = static_cast<std::uint8_t>(type >> 8);
    return key;
}

// Appends the value low byte first, whatever the byte order of the machine. The cast to unsigned
// gives negative values a defined bit pattern: -1 becomes four bytes of 0xff, and 20 becomes 0x14,
// 0, 0, 0.
void le32(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// Adds the characters alone, with neither a length nor a terminator, since either would change the
// digest.
void text(std::vector<std::uint8_t>& bytes, const std::string& s)
{
    bytes.insert(bytes.end(), s.begin(), s.end());
}

std::shared_ptr<HAL::Image_ARGB_32> picture(int width, int height, std::uint32_t argb = 0xff2040c0u)
{
    auto image = HAL::Image_ARGB_32::create(width, height);
    image->bitmap()->erase(argb);
    // The returned image is created from the bitmap after it has been filled, so it starts out
    // with the final pixels.
    return HAL::Image_ARGB_32::create(image->bitmap());
}

// A pentagon: five stored points.
std::shared_ptr<Geometry::Polygon> pentagon()
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(10, 0);
    polygon->line_to(12, 8);
    polygon->line_to(5, 12);
    // The path is not closed by repeating (0, 0). A sixth stored point would add a sixth quad and
    // break the vertex counts that the tests expect.
    polygon->line_to(-2, 8);
    return polygon;
}

// A symbol of a code the factory does not know.
class Odd_symbol : public Symbol
{
public:
    // The code passed to the base is what matters: the factory chooses by it and throws before it
    // needs anything from the overrides below.
    Odd_symbol()
        : Symbol(4097, Color())
    { }
    void read_json(Common::JSON_parser&) override { }
    std::string write_json() const override { return {}; }
    std::shared_ptr<Symbol> clone() const override { return std::make_shared<Odd_symbol>(); }
    void to_cim_symbol(int) override { }
};

struct Factory_fixture
{
    // The body runs after the member initialisers, so the rasterizer is set up after the pipeline,
    // buffer and factory exist, but before a test can ask for a sequence.
    Factory_fixture() { Cim_rasterizer::initialize_cim_rasterizer(); }

    // Members are initialised in the order they are declared, and each one here is an argument of
    // the next. Moving a line up would pass on a pointer that is not yet constructed.
    std::shared_ptr<Vector_pipeline> pipeline = Vector_pipeline::create();
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(pipeline, 0, false);
    std::shared_ptr<Sequence_factory> factory = Sequence_factory::create(buffer, -1.0, 1.0, 1);

    // Fixes the arguments that the tests rarely vary. The sort key { 3, 7, 0 } and the pick id 42
    // are read back from the finished sequence in the polygon test, so they must change together
    // with it.
    std::shared_ptr<Multi_sequence> make(const std::shared_ptr<Symbol>& symbol,
        const std::shared_ptr<Geometry::Geometry>& geometry, float angle = 0) const
    {
        return factory->create_sequences(symbol, geometry, { 3, 7, 0 }, angle, 42, 0, 0, false);
    }
};

TEST(Sequence_factory_test, simple_marker_keys_byte_by_byte)
{
    Simple_marker_symbol nothing(Simple_marker_symbol::square, 0, Color(255, 0, 0, 255));
    Simple_marker_symbol other_colour(Simple_marker_symbol::circle, -3, Color(0, 0, 255, 128));
    // The bytes not listed are zero. With sizes 0 and -3, neither the style nor the colour enters
    // the key, so two quite different markers share it.
    const Glyph_key empty { 2, 1 };
    EXPECT_EQ(Sequence_factory::simple_marker_texture_key(nothing), empty);
    EXPECT_EQ(Sequence_factory::simple_marker_texture_key(other_colour), empty);

    // k = 96 / 72: trunc(k × 100) = 133; the colour as ARGB, little-endian.
    Simple_marker_symbol marker(Simple_marker_symbol::diamond, 10, Color(0x11, 0x22, 0x33, 0xff));
    // Bytes 0 and 1 are the type, byte 2 the style, bytes 3 and 4 the size in tenths of a pixel,
    // and bytes 5 to 8 the colour as blue, green, red, alpha. 10 points are 13.33 pixels, hence
    // 133. The last seven bytes stay zero without an outline.
    EXPECT_EQ(Sequence_factory::simple_marker_texture_key(marker),
        (Glyph_key { 2, 1, 2, 133, 0, 0x33, 0x22, 0x11, 0xff, 0, 0, 0, 0, 0, 0, 0 }));
    // A 1-point solid outline draws 1.5 pixels: 15 tenths.
    marker.set_outline(
        std::make_shared<Simple_line_symbol>(Color(0x44, 0x55, 0x66, 0x80), 1.0f, Simple_line_symbol::solid));
    // The outline fills the last seven bytes: 5 for this solid line, the width 15 in two bytes,
    // then its colour in the same blue, green, red, alpha order. The first nine bytes are
    // unchanged.
    EXPECT_EQ(Sequence_factory::simple_marker_texture_key(marker),
        (Glyph_key { 2, 1, 2, 133, 0, 0x33, 0x22, 0x11, 0xff, 5, 15, 0, 0x66, 0x55, 0x44, 0x80 }));
    // 50 points: trunc(k × 500) = 666 = 0x029a.
    Simple_marker_symbol big(Simple_marker_symbol::x, 50, Color(0, 0, 0, 255));
    // The earlier size fitted in one byte. This one is above 255 and so shows the order of the
    // two: 2 × 256 + 154 = 666, with 154 = 0x9a stored first.
    const auto key = Sequence_factory::simple_marker_texture_key(big);
    EXPECT_EQ(key[2], 4);
    EXPECT_EQ(key[3], 0x9a);
    EXPECT_EQ(key[4], 0x02);
}

TEST(Sequence_factory_test, picture_and_cim_keys_are_md5_digests)
{
    Picture_marker_symbol by_url;
    by_url.url = "http://127.0.0.1/" + std::string(5000, 'p'); // a URL of any length
    by_url.set_width(15);
    by_url.set_height(7.5f);
    std::vector<std::uint8_t> bytes;
    // The digest covers the type, a three-letter tag for the source, the source itself and then
    // the size in whole pixels. The order matters, since a digest of the same parts in another
    // order differs.
    le32(bytes, 259);
    text(bytes, "url" + by_url.url);
    le32(bytes, 20); // trunc(k × 15)
    // 7.5 points × 96 / 72 = 10 pixels.
    le32(bytes, 10);
    EXPECT_EQ(Sequence_factory::picture_texture_key(by_url), openssl_key(259, bytes));

    Picture_marker_symbol inline_picture;
    inline_picture.set_image(picture(6, 4), true);
    inline_picture.set_width(3);
    inline_picture.set_height(0.5f); // trunc(k × 0.5) = 0: tiny
    bytes.clear();
    le32(bytes, 259);
    text(bytes, "img");
    // A picture without a URL is identified by the digest of its image, so the key follows the
    // content and not the symbol object.
    const auto digest = inline_picture.image()->digest();
    bytes.insert(bytes.end(), digest.begin(), digest.end());
    // The width alone would give trunc(k × 3) = 4. Because the height truncates to 0, both sides
    // are written as -1.
    le32(bytes, -1);
    le32(bytes, -1);
    EXPECT_EQ(Sequence_factory::picture_texture_key(inline_picture), openssl_key(259, bytes));

    Picture_marker_symbol nothing;
    bytes.clear();
    le32(bytes, 259);
    // With neither a URL nor an image the bytes end after the tag; no size follows.
    text(bytes, "nil");
    EXPECT_EQ(Sequence_factory::picture_texture_key(nothing), openssl_key(259, bytes));

    bytes.clear();
    le32(bytes, 8448);
    text(bytes, "CIMPointSymbol|layer 0");
    EXPECT_EQ(Sequence_factory::cim_texture_key("CIMPointSymbol|layer 0"), openssl_key(8448, bytes));
    const auto cim = Sequence_factory::cim_texture_key("");
    // 8448 is 0x2100, stored low byte first as 0x00, 0x21.
    EXPECT_EQ(cim[0], 0x00);
    EXPECT_EQ(cim[1], 0x21);
}

TEST(Sequence_factory_test, angles_normalise_by_whole_turns)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Results lie above -180 and up to 180 inclusive, which is why -180 becomes 180 while 180
    // stays. Other angles move by whole turns: 200 - 360 = -160, and 725 - 720 = 5. Infinities and
    // NaN become 0.
    const struct
    {
        double in;
        double out;
    } cases[] = { { 200, -160 }, { 180, 180 }, { 181, -179 }, { -180, 180 }, { -181, 179 }, { 0, 0 }, { 725, 5 },
        { -725, -5 }, { inf, 0 }, { -inf, 0 }, { std::nan(""), 0 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Sequence_factory::normalize_angle(c.in), c.out) << c.in;
    // At this size a step of 360 is lost in rounding, so a loop that takes off one turn at a time
    // would never end. The test asks for a finite result and not for a particular angle.
    EXPECT_TRUE(std::isfinite(Sequence_factory::normalize_angle(1e300)));
}

TEST(Sequence_factory_test, dispatch_and_geometries_markers_do_not_draw)
{
    Factory_fixture f;
    const auto marker = std::make_shared<Simple_marker_symbol>();
    try {
        f.make(std::make_shared<Odd_symbol>(), pentagon());
        FAIL() << "no error";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.code(), 19);
        EXPECT_EQ(e.message(), "Uknown symbol type");
    }
    // Geometries a marker cannot be drawn on give a null result: no geometry, one without points,
    // an envelope, or a point with a NaN coordinate. Callers must check for null before using the
    // result.
    EXPECT_FALSE(f.make(marker, nullptr));
    EXPECT_FALSE(f.make(marker, std::make_shared<Geometry::Polygon>()));
    EXPECT_FALSE(f.make(marker, std::make_shared<Geometry::Envelope>(0, 0, 1, 1)));
    // A point that is not a number is empty.
    EXPECT_FALSE(f.make(marker, std::make_shared<Geometry::Point>(std::nan(""), 1)));
    EXPECT_FALSE(f.make(marker, std::make_shared<Geometry::Point>(1, std::nan(""))));

    // The last argument is 0 here and 1 in the fixture. Such a factory returns an object that
    // holds no sequences, which is a different outcome from the null results above.
    const auto lines_only = Sequence_factory::create(f.buffer, -1.0, 1.0, 0);
    const auto none = lines_only->create_sequences(marker, pentagon(), {}, 0, 1, 0, 0, false);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 0u);
}

TEST(Sequence_factory_test, a_marker_on_a_polygon_has_a_quad_at_every_stored_point)
{
    Factory_fixture f;
    const auto marker = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::square, 10, opaque_black);
    const auto result = f.make(marker, pentagon());
    ASSERT_TRUE(result);
    ASSERT_EQ(result->size(), 1u);
    const auto& sequence = result->at(0);
    EXPECT_EQ(sequence->type(), 1);
    // Without indices a quad is two triangles, or 6 vertices, so five points give 30. The quads
    // share one glyph and therefore fit in a single sequence.
    EXPECT_EQ(sequence->vertex_store().vertex_count(), 5 * 6);
    EXPECT_FALSE(sequence->vertex_store().indexed);
    EXPECT_FALSE(sequence->flag2());
    EXPECT_EQ(sequence->pick_id(), 42);
    EXPECT_EQ(sequence->sort_key(), (Sort_key { 3, 7, 0 }));
    EXPECT_TRUE(sequence->texture_source());

    // Multipoints and the vertices of lines.
    auto points = std::make_shared<Geometry::Multi_point>();
    points->add(Geometry::Point(1, 1));
    points->add(Geometry::Point(2, 2));
    EXPECT_EQ(f.make(marker, points)->at(0)->vertex_store().vertex_count(), 2 * 6);
    auto line = std::make_shared<Geometry::Polyline>();
    line->start_path(0, 0);
    line->line_to(1, 0);
    line->line_to(1, 1);
    // The line has two segments but three stored points, and the markers go on the points: 3 × 6 =
    // 18 vertices.
    EXPECT_EQ(f.make(marker, line)->at(0)->vertex_store().vertex_count(), 3 * 6);
    EXPECT_EQ(f.make(marker, std::make_shared<Geometry::Point>(4, 5))->at(0)->vertex_store().vertex_count(), 6);

    // An indexed buffer gets indexed sequences; indices cannot be turned off
    // once there.
    const auto indexed_buffer = Graphic_buffer::create(f.pipeline, 1, false);
    // The factory has no setting for indices in this call. The sequence takes that choice from the
    // buffer, which was created with 1 instead of the fixture's 0.
    const auto indexed = Sequence_factory::create(indexed_buffer, -1.0, 1.0, 1)
                             ->create_sequences(marker, pentagon(), {}, 0, 1, 0, 0, false)
                             ->at(0);
    EXPECT_TRUE(indexed->vertex_store().indexed);
    try {
        // The sequence already holds the quads of the pentagon, so the request to change its index
        // use must throw.
        indexed->set_indexed(false);
        FAIL() << "no error";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_EQ(e.message(), "Index buffer usage cannot be changed on non-empty sequence");
    }
}

TEST(Sequence_factory_test, the_angles_of_graphic_and_symbol_add_up_and_a_non_finite_one_draws_upright)
{
    Factory_fixture f;
    const auto turned = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::triangle, 12, opaque_black);
    turned->set_angle(30);
    const auto plain = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::triangle, 12, opaque_black);
    const auto point = std::make_shared<Geometry::Point>(3, 4);
    // 170 + 30 = 200 → -160, written as 200.
    const auto a = f.make(turned, point, 170)->at(0);
    const auto b = f.make(plain, point, 200)->at(0);
    const auto c = f.make(plain, point, -160)->at(0);
    // The words are compared exactly, so the three angles must be brought to one form before they
    // are written; 200 and -160 left as given would differ.
    EXPECT_EQ(a->vertex_store().words, b->vertex_store().words);
    EXPECT_EQ(a->vertex_store().words, c->vertex_store().words);
    // Without this check the equalities above would also hold if the angle never reached the
    // vertices.
    EXPECT_NE(a->vertex_store().words, f.make(plain, point, 0)->at(0)->vertex_store().words);

    const auto upright = f.make(plain, point, 0)->at(0);
    // The infinite angle becomes 0 when it is normalised, so the vertices match those of an
    // upright marker word for word.
    const auto endless = f.make(plain, point, std::numeric_limits<float>::infinity())->at(0);
    EXPECT_EQ(endless->vertex_store().words, upright->vertex_store().words);
    EXPECT_TRUE(std::isfinite(endless->rotation()));
}

TEST(Sequence_factory_test, simple_markers_of_size_zero_share_one_glyph)
{
    Factory_fixture f;
    const auto red = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::circle, 0, Color(255, 0, 0, 255));
    const auto blue = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::square, 0, Color(0, 0, 255, 255));
    const auto point = std::make_shared<Geometry::Point>(0, 0);
    const auto a = f.make(red, point)->at(0);
    const auto b = f.make(blue, point)->at(0);
    // Shape and colour differ, but at size 0 both markers have the same texture key. They get the
    // same glyph and so the same vertex words.
    EXPECT_EQ(a->vertex_store().words, b->vertex_store().words);
}

TEST(Sequence_factory_test, a_picture_on_its_way_leaves_a_placeholder_under_the_finished_key)
{
    Factory_fixture f;
    const auto marker = std::make_shared<Picture_marker_symbol>();
    marker->url = "http://127.0.0.1/pin.png";
    marker->set_width(9);
    marker->set_height(6);
    const auto point = std::make_shared<Geometry::Point>(1, 2);
    const auto waiting = f.make(marker, point);
    ASSERT_TRUE(waiting);
    ASSERT_EQ(waiting->size(), 1u);
    // Type 5 is the placeholder and type 1, checked further down, the finished point sequence. The
    // cast on the next line relies on this.
    EXPECT_EQ(waiting->at(0)->type(), 5);
    const auto key = std::dynamic_pointer_cast<Placeholder_sequence>(waiting->at(0))->key();

    marker->set_image(picture(12, 8), false);
    // The key still comes from the URL and the size after the image is set. If it changed to the
    // image's digest, the waiting placeholder could not be matched with the finished glyph.
    EXPECT_EQ(Sequence_factory::picture_texture_key(*marker), key);
    EXPECT_TRUE(waiting->has_placeholder_for(Sequence_factory::picture_texture_key(*marker)));
    const auto finished = f.make(marker, point);
    ASSERT_EQ(finished->size(), 1u);
    EXPECT_EQ(finished->at(0)->type(), 1);
    EXPECT_FALSE(finished->has_placeholder_for(key));
}

TEST(Sequence_factory_test, picture_glyphs_have_a_transparent_border_and_the_marker_anchor)
{
    // This flag belongs to no fixture and is read when textures are made, so it is set before the
    // pipeline exists.
    set_non_power_of_two_supported(true); // the atlas keeps its pixels as placed
    Factory_fixture f;
    const auto marker = std::make_shared<Picture_marker_symbol>();
    marker->set_image(picture(6, 4, 0xffff0000u), true);
    marker->set_width(4.5f); // 6 pixels
    marker->set_height(3); // 4 pixels
    marker->set_xanchor(1);
    marker->set_yanchor(2);
    const auto sequence = f.make(marker, std::make_shared<Geometry::Point>(0, 0))->at(0);
    // The callback supplies no image, so the lookup can succeed only with the glyph that make has
    // already placed under this key. A wrong key shows up as a null glyph.
    const auto glyph
        = f.pipeline->textures_manager()->rasterized_glyph(false, 0, Sequence_factory::picture_texture_key(*marker),
            [](std::shared_ptr<Texture_glyph>&) { return std::shared_ptr<HAL::Image_ARGB_32>(); });
    ASSERT_TRUE(glyph);
    // 14 × 12 bordered, anchored at (7 + 1, 6 + 2) from its top left; the
    // atlas grows every quad by 2 pixels on each side.
    constexpr int growth = 2;
    EXPECT_FLOAT_EQ(glyph->right - glyph->left, 14 + 2 * growth);
    EXPECT_FLOAT_EQ(glyph->top - glyph->bottom, 12 + 2 * growth);
    // Left is -(7 + 1) - 2 = -10 and top is (6 + 2) + 2 = 10. With a width of 14 + 4 = 18, the
    // right edge falls at 8.
    EXPECT_FLOAT_EQ(glyph->left, -8 - growth);
    EXPECT_FLOAT_EQ(glyph->top, 8 + growth);
    // The glyph refers to its atlas weakly. The locked pointer keeps the atlas alive while its
    // bitmap is read below.
    const auto mosaic = glyph->mosaic.lock();
    ASSERT_TRUE(mosaic);
    EXPECT_EQ(sequence->texture_source(), mosaic);
    const auto& atlas = *mosaic->image()->bitmap();
    // Texture coordinates are fractions of the atlas, so they are scaled back to pixels and
    // rounded. Adding the growth skips the extra edge and lands on the first pixel of the bordered
    // picture.
    const int x0 = static_cast<int>(std::lround(glyph->s_left * mosaic->image()->width())) + growth;
    // The t coordinate runs up from the bottom while bitmap rows run down from the top, hence the
    // subtraction from the height.
    const int y0
        = mosaic->image()->height() - static_cast<int>(std::lround(glyph->t_top * mosaic->image()->height())) + growth;
    // These four checks stop the test before the loops can read a pixel outside the atlas.
    ASSERT_GE(x0, 0);
    ASSERT_GE(y0, 0);
    ASSERT_LE(x0 + 14, mosaic->image()->width());
    ASSERT_LE(y0 + 12, mosaic->image()->height());
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 14; ++x) {
            // The border is 4 pixels wide, so the 6 × 4 picture covers x from 4 to 9 and y from 4
            // to 7: 24 set pixels out of 14 × 12 = 168.
            const bool inside = x >= 4 && x < 10 && y >= 4 && y < 8;
            EXPECT_EQ(atlas.pixel(x0 + x, y0 + y) != 0, inside) << x << ", " << y;
        }
}

} // namespace Sequence_factory_test
