/*
 * Checks the image class against hand-worked pixel words, digests and one plain Cairo drawing. A
 * case builds a small image with create, often writes raw pixels straight into its bitmap, runs an
 * operation and reads words back, with red in the low byte and alpha in the high one. Refused
 * calls are judged by the return value, the line on standard error, or a digest taken before and
 * after, so a refusal that still touched pixels would show. The halo cases read their results
 * through a helper that also checks the colour of each pixel.
 */
#include "hal/image/Image_ARGB_32.h"

#include "hal/kit/Canvas.h"
#include "support/kit_pictures.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace Image_ARGB_32_test {

namespace Kit = Vexa_runtimecore::Kit;
using Vexa_runtimecore::HAL::Image_ARGB_32;
using Vexa_runtimecore::HAL::Image_format;

// Standard error while `action` runs.
template <class Action>
std::string error_output(Action action)
{
    // GoogleTest allows one standard error capture at a time, so an action must not call
    // error_output itself.
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

// Writes the word as it stands, with no premultiplying, so callers pass colours whose channels do
// not exceed alpha. The image must have a bitmap, because the pointer is followed unchecked.
void fill(Image_ARGB_32& image, std::uint32_t word)
{
    auto& bitmap = *image.bitmap();
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            std::memcpy(bitmap.pixels() + y * bitmap.row_bytes() + 4 * x, &word, 4);
}

std::uint32_t word_at(const Image_ARGB_32& image, int x, int y)
{
    return image.bitmap()->pixel(x, y);
}

TEST(Image_ARGB_32, creation_and_queries)
{
    const auto sized = Image_ARGB_32::create(3, 2);
    EXPECT_TRUE(sized->is_valid());
    // 3 × 2 pixels of 4 bytes each.
    EXPECT_EQ(sized->byte_size(), 24);
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_EQ(sized->bitmap()->pixels()[i], 0);
    EXPECT_EQ(sized->format(), Image_format::none);

    // An image made without a size still answers its queries, with zeros and the default digest.
    // One made from a null bitmap pointer, below, reports -1 for both sides, which tells the two
    // invalid states apart.
    const auto empty = Image_ARGB_32::create();
    EXPECT_FALSE(empty->is_valid());
    EXPECT_EQ(empty->width(), 0);
    EXPECT_EQ(empty->byte_size(), 0);
    EXPECT_EQ(empty->digest(), Image_ARGB_32::Digest {});

    const auto without_bitmap = Image_ARGB_32::create(std::shared_ptr<Kit::Bitmap>());
    EXPECT_EQ(without_bitmap->width(), -1);
    EXPECT_EQ(without_bitmap->height(), -1);
    EXPECT_FALSE(without_bitmap->is_valid());

    const auto negative = Image_ARGB_32::create(-4, 3);
    EXPECT_FALSE(negative->is_valid());

    auto bitmap = std::make_shared<Kit::Bitmap>();
    bitmap->allocate(2, 2);
    // Comparing the pointers proves the sharing: later writes through the caller's bitmap are
    // visible in the image.
    EXPECT_EQ(Image_ARGB_32::create(bitmap)->bitmap(), bitmap) << "shared, not copied";
}

TEST(Image_ARGB_32, digest_follows_the_content)
{
    const auto a = Image_ARGB_32::create(4, 4);
    const auto b = Image_ARGB_32::create(4, 4);
    fill(*a, 0xff102030);
    fill(*b, 0xff102030);
    // Two images with separate bitmaps but equal bytes must agree, so the digest cannot depend on
    // addresses or on when the image was made.
    const auto first = a->digest();
    EXPECT_NE(first, Image_ARGB_32::Digest {});
    EXPECT_EQ(first, b->digest());
    a->clear(9, 9, 9);
    EXPECT_NE(a->digest(), first);
    const auto cleared = a->digest();
    const auto strip = Image_ARGB_32::create(4, 1);
    fill(*strip, 0xffffffff);
    // The offset counts bytes. A row of a is 4 × 4 = 16 bytes, so 16 puts the strip on row 1.
    ASSERT_TRUE(a->copy_with_offset(*strip, 16));
    EXPECT_NE(a->digest(), cleared);
    const auto before_scale = b->digest();
    // The picture is one flat colour, so this digest has to change mainly because the size does.
    b->scale(8, 8);
    EXPECT_NE(b->digest(), before_scale);
}

TEST(Image_ARGB_32, scale_refusals_leave_pixels_and_digest)
{
    const auto image = Image_ARGB_32::create(10, 10);
    fill(*image, 0x80402010);
    const auto digest = image->digest();
    // The same size, a zero side and a negative side are each refused. The first matters to
    // callers: scaling to the current size counts as a failure and not as a silent success.
    for (const auto& [w, h] : { std::pair { 10, 10 }, { 0, 5 }, { 5, -1 } }) {
        // The init captures copy w and h, since C++17 does not let a lambda capture structured
        // bindings directly.
        EXPECT_EQ(error_output([&, w = w, h = h] { image->scale(w, h); }), "Image_ARGB_32::scale FAILED\n");
        EXPECT_EQ(image->width(), 10);
        EXPECT_EQ(image->digest(), digest);
    }
    EXPECT_EQ(error_output([] { Image_ARGB_32::create()->scale(5, 5); }), "Image_ARGB_32::scale FAILED\n");
}

TEST(Image_ARGB_32, scale_is_cairos_bilinear_drawing)
{
    const auto image = Image_ARGB_32::create(5, 3);
    auto& bitmap = *image->bitmap();
    for (std::size_t i = 0; i < bitmap.byte_size(); i += 4) {
        // The remainder binds tighter than the sum, so alpha runs from 60 to 249 and fits a byte.
        // For i = 16 it is 60 + 208 % 190 = 78. Taking each colour modulo a + 1 keeps it at or
        // below alpha, as premultiplied pixels need: red is then 112 % 79 = 33.
        const std::uint8_t a = static_cast<std::uint8_t>(60 + 13 * i % 190);
        bitmap.pixels()[i] = static_cast<std::uint8_t>(i * 7 % (a + 1));
        bitmap.pixels()[i + 1] = static_cast<std::uint8_t>(i * 3 % (a + 1));
        bitmap.pixels()[i + 2] = static_cast<std::uint8_t>(i * 11 % (a + 1));
        bitmap.pixels()[i + 3] = a;
    }
    // Plain Cairo over a copy of the same bytes (its blue is the kit's red:
    // both are scaled alike).
    std::vector<std::uint8_t> source(bitmap.pixels(), bitmap.pixels() + bitmap.byte_size());
    // Cairo reads the vector in place and does not copy it, so source must outlive this surface.
    // The stride is 5 × 4 = 20 bytes.
    cairo_surface_t* from = cairo_image_surface_create_for_data(source.data(), CAIRO_FORMAT_ARGB32, 5, 3, 20);
    cairo_surface_t* to = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 13, 7);
    cairo_t* cr = cairo_create(to);
    cairo_scale(cr, 13.0f / 5.0f, 7.0f / 3.0f);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(from);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    // Without padding, samples at the border would blend with transparent black and the outer
    // pixels would fade.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, pattern);
    // The rectangle is in source units; the scale turns 5 × 3 into the full 13 × 7 target.
    cairo_rectangle(cr, 0, 0, 5, 3);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    // Pending drawing must be flushed before the surface's bytes are read directly.
    cairo_surface_flush(to);

    image->scale(13, 7);
    // The loop below reads 7 rows of 52 bytes, so a wrong size has to stop the test here.
    ASSERT_EQ(image->width(), 13);
    ASSERT_EQ(image->height(), 7);
    const std::uint8_t* expected = cairo_image_surface_get_data(to);
    const int stride = cairo_image_surface_get_stride(to);
    int largest = 0;
    // The image is asked for its bitmap again after scale; the reference taken before it is not
    // used any more. Cairo's rows are stepped by its own stride.
    for (int y = 0; y < 7; ++y)
        for (int i = 0; i < 13 * 4; ++i)
            largest = std::max(largest,
                std::abs(image->bitmap()->pixels()[y * image->bitmap()->row_bytes() + i] - expected[y * stride + i]));
    // One step per channel is allowed for rounding.
    EXPECT_LE(largest, 1);
    cairo_surface_destroy(to);
    cairo_surface_destroy(from);
}

TEST(Image_ARGB_32, draw_other_image_takes_the_row_first)
{
    const auto target = Image_ARGB_32::create(4, 4);
    const auto dot = Image_ARGB_32::create(1, 1);
    fill(*dot, 0xff0000ff);
    // The arguments after the image are row 1, then column 3. word_at takes x first, so the dot is
    // looked up at (3, 1), and the mirrored place (1, 3) must stay empty.
    ASSERT_TRUE(target->draw_other_image_into_image(*dot, 1, 3));
    EXPECT_EQ(word_at(*target, 3, 1), 0xff0000ffu);
    EXPECT_EQ(word_at(*target, 1, 3), 0u);

    EXPECT_EQ(error_output([&] { EXPECT_FALSE(Image_ARGB_32::create()->draw_other_image_into_image(*dot, 0, 0)); }),
        "Image_ARGB_32::draw_other_image_into_image FAILED, local image is NULL or Empty\n");
    const auto no_bitmap = Image_ARGB_32::create(std::shared_ptr<Kit::Bitmap>());
    const auto no_pixels = Image_ARGB_32::create();
    const auto digest = target->digest();
    // The raw pointers stay valid because no_bitmap and no_pixels own the images for the whole
    // loop. A missing bitmap and one without pixels give the same message.
    for (const auto* other : { no_bitmap.get(), no_pixels.get() })
        EXPECT_EQ(error_output([&] { EXPECT_FALSE(target->draw_other_image_into_image(*other, 0, 0)); }),
            "Image_ARGB_32::draw_other_image_into_image FAILED, other image is NULL\n");
    EXPECT_EQ(target->digest(), digest);
}

TEST(Image_ARGB_32, copy_with_offset_stacks_and_refuses_what_does_not_fit)
{
    const auto target = Image_ARGB_32::create(4, 4);
    const auto half = Image_ARGB_32::create(4, 2);
    fill(*half, 0xffabcdef);
    // The source holds 4 × 2 × 4 = 32 bytes and the target 64, so offset 32 fits exactly and fills
    // rows 2 and 3.
    ASSERT_TRUE(target->copy_with_offset(*half, 32));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(word_at(*target, x, y), y >= 2 ? 0xffabcdefu : 0u);
    const std::string message = "Image_ARGB_32::copy_with_offset insufficient space in destination image\n";
    const auto digest = target->digest();
    // 33 + 32 is one byte past the end, and -4 starts before the buffer. The smallest 64-bit value
    // probes the bounds arithmetic: subtracting it from 64 would overflow.
    for (const std::int64_t offset :
        { std::int64_t { 33 }, std::int64_t { -4 }, std::numeric_limits<std::int64_t>::min() })
        EXPECT_EQ(error_output([&] { EXPECT_FALSE(target->copy_with_offset(*half, offset)); }), message) << offset;
    EXPECT_EQ(target->digest(), digest);
    EXPECT_FALSE(target->copy_with_offset(*Image_ARGB_32::create(), 0)) << "nothing to copy";
}

TEST(Image_ARGB_32, replace_color_matches_stored_premultiplied_words)
{
    const auto image = Image_ARGB_32::create(3, 1);
    // Red sits in the low byte: 0x80000080 is red at half alpha, already premultiplied.
    std::uint32_t red = 0xff0000ff, half_red = 0x80000080, green = 0xff00ff00;
    std::memcpy(image->bitmap()->pixels(), &red, 4);
    std::memcpy(image->bitmap()->pixels() + 4, &half_red, 4);
    std::memcpy(image->bitmap()->pixels() + 8, &green, 4);
    // from and to: alpha, then the bytes of bits 16-23, 8-15, 0-7.
    image->replace_color({ 255, 0, 0, 255 }, { 128, 0, 0, 255 });
    EXPECT_EQ(word_at(*image, 0, 0), 0x8000007fu); // 255 × 128 >> 8
    EXPECT_EQ(word_at(*image, 1, 0), half_red);
    EXPECT_EQ(word_at(*image, 2, 0), green);
    // A half-transparent from matches only the premultiplied form.
    image->replace_color({ 128, 0, 0, 255 }, { 255, 255, 255, 255 });
    // This from packs to 0x800000ff, a word no pixel holds, so nothing is replaced. The next
    // call's from packs to 0x80000080, the stored word, and matches.
    EXPECT_EQ(word_at(*image, 1, 0), half_red);
    image->replace_color({ 128, 0, 0, 128 }, { 255, 255, 255, 255 });
    // The new colour is multiplied by its alpha even when opaque: 255 × 255 >> 8 = 254, so white
    // is stored as 0xfe in each colour byte.
    EXPECT_EQ(word_at(*image, 1, 0), 0xfffefefeu);
}

TEST(Image_ARGB_32, swap_red_blue_clear_set_bitmap_and_copies)
{
    const auto image = Image_ARGB_32::create(2, 1);
    fill(*image, 0xff332211);
    image->swap_red_blue();
    // Bytes 0 and 2 change places; green and alpha stay.
    EXPECT_EQ(word_at(*image, 1, 0), 0xff112233u);

    const auto copy = image->clone();
    // clone makes its own bitmap, which is why the clear below leaves the copy's pixels alone.
    EXPECT_NE(copy->bitmap(), image->bitmap());
    EXPECT_EQ(copy->digest(), image->digest());
    image->clear(1, 2, 3);
    EXPECT_EQ(word_at(*image, 0, 0), 0u) << "erased at alpha 0";
    EXPECT_EQ(word_at(*copy, 0, 0), 0xff112233u);

    // A bitmap without pixels and a null pointer are both refused, so set_bitmap cannot make a
    // valid image invalid.
    EXPECT_FALSE(image->set_bitmap(std::make_shared<Kit::Bitmap>()));
    EXPECT_FALSE(image->set_bitmap(nullptr));
    auto bitmap = std::make_shared<Kit::Bitmap>();
    bitmap->allocate(5, 5);
    EXPECT_TRUE(image->set_bitmap(bitmap));
    EXPECT_EQ(image->width(), 5);

    const auto kept = image->bitmap();
    image->copy_from(*Image_ARGB_32::create());
    EXPECT_EQ(image->bitmap(), kept) << "an invalid other changes nothing";
}

TEST(Image_ARGB_32, encode_and_decode_round_trip)
{
    const auto image = Image_ARGB_32::create(6, 4);
    fill(*image, 0x80402010);
    std::string png;
    // Format 1 yields PNG and 0 yields JPEG, as the decoded formats show; 2 is refused further
    // down.
    ASSERT_TRUE(image->encode(1, png));
    const auto decoded = Image_ARGB_32::create(png);
    ASSERT_TRUE(decoded->is_valid());
    EXPECT_EQ(decoded->width(), 6);
    EXPECT_EQ(decoded->height(), 4);
    EXPECT_EQ(decoded->format(), Image_format::png);
    // PNG stores colours without premultiplying, so the word survives a division and a
    // multiplication by alpha: 0x10 at alpha 128 becomes about 32 in the file and 16 again after
    // decoding.
    EXPECT_EQ(word_at(*decoded, 5, 3), 0x80402010u);

    // The string starts with old text: an encode that appended would leave those words in front of
    // the data and spoil the decoding. JPEG has no alpha and loses detail, so only validity and
    // format are checked.
    std::string jpeg = "left over";
    ASSERT_TRUE(image->encode(0, jpeg));
    const auto from_jpeg = Image_ARGB_32::create(jpeg);
    EXPECT_TRUE(from_jpeg->is_valid());
    EXPECT_EQ(from_jpeg->format(), Image_format::jpeg);

    std::string other;
    EXPECT_FALSE(image->encode(2, other));
    EXPECT_FALSE(Image_ARGB_32::create(std::shared_ptr<Kit::Bitmap>())->encode(1, other));

    // Blanks and line breaks in the text are skipped, as base64 text has them.
    std::string wrapped;
    // Pieces of 10 characters break inside base64's groups of four, so the decoder must skip
    // blanks within a group and not just between groups.
    for (std::size_t i = 0; i < png.size(); i += 10)
        wrapped += png.substr(i, 10) + "\r\n ";
    EXPECT_TRUE(Image_ARGB_32::create(wrapped)->is_valid());
    EXPECT_FALSE(Image_ARGB_32::create(std::string_view())->is_valid());
    EXPECT_FALSE(Image_ARGB_32::create("bm90IGFuIGltYWdl")->is_valid()); // "not an image"
    // The pointer is a real one and the length is zero, so the refusal has to come from the
    // length.
    const std::uint8_t* nothing = reinterpret_cast<const std::uint8_t*>(png.data());
    const auto zero_length = Image_ARGB_32::create(nothing, 0);
    EXPECT_FALSE(zero_length->is_valid());
    EXPECT_EQ(zero_length->format(), Image_format::none);
}

TEST(Image_ARGB_32, bmp_and_gif_decode_with_format_none)
{
    const std::filesystem::path folder = kit_test::scratch_folder();
    // The pictures are made by the external convert program; without it the case stops here.
    ASSERT_TRUE(kit_test::run("convert -size 7x5 xc:red '" + (folder / "a.bmp").string()
        + "' && convert -size 7x5 xc:blue '" + (folder / "a.gif").string() + "'"));
    for (const char* name : { "a.bmp", "a.gif" }) {
        const std::vector<std::uint8_t> bytes = kit_test::read_file(folder / name);
        const auto image = Image_ARGB_32::create(bytes.data(), bytes.size());
        EXPECT_TRUE(image->is_valid()) << name;
        EXPECT_EQ(image->width(), 7);
        // Format none therefore does not mean undecoded: is_valid is the test for that.
        EXPECT_EQ(image->format(), Image_format::none);
    }
}

// Alphas of a halo, row by row.
std::vector<std::vector<int>> alphas(const Image_ARGB_32& image)
{
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.emplace_back();
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t w = word_at(image, x, y);
            const int a = static_cast<int>(w >> 24);
            // The product repeats alpha in all four bytes, for example 85 gives 0x55555555.
            EXPECT_EQ(w, static_cast<std::uint32_t>(a) * 0x01010101u) << "white, premultiplied";
            rows.back().push_back(a);
        }
    }
    return rows;
}

TEST(Image_ARGB_32, halo_of_a_dot)
{
    const auto image = Image_ARGB_32::create(11, 11);
    const std::uint32_t opaque = 0xff102030;
    // Rows are 11 × 4 = 44 bytes, so this is pixel (5, 5). Its colour does not survive: the halo
    // is white.
    std::memcpy(image->bitmap()->pixels() + 5 * 44 + 20, &opaque, 4);
    ASSERT_TRUE(image->convert_to_halo(2));
    // The numbers are those of the dot grown to a 3 × 3 block and then averaged over three pixels
    // each way, truncating. Across, a block row becomes 85, 170, 255, 170, 85; down, the outer
    // rows get 85 / 3 = 28, 170 / 3 = 56 and 255 / 3 = 85.
    const int table[5][5] = { { 28, 56, 85, 56, 28 }, { 56, 113, 170, 113, 56 }, { 85, 170, 255, 170, 85 },
        { 56, 113, 170, 113, 56 }, { 28, 56, 85, 56, 28 } };
    const auto rows = alphas(*image);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool inside = std::abs(x - 5) <= 2 && std::abs(y - 5) <= 2;
            // The table is indexed only when inside holds, which keeps both indices within 0 to 4.
            EXPECT_EQ(rows[y][x], inside ? table[y - 3][x - 3] : 0) << x << "," << y;
        }
}

TEST(Image_ARGB_32, halo_edge_cases)
{
    const auto opaque = Image_ARGB_32::create(6, 4);
    fill(*opaque, 0xff00ff00);
    // Radius 0 is accepted and still turns the colour white.
    ASSERT_TRUE(opaque->convert_to_halo(0));
    for (const auto& row : alphas(*opaque))
        for (const int a : row)
            EXPECT_EQ(a, 255);

    // A dot on the left edge reaches the right edge.
    const auto edge = Image_ARGB_32::create(11, 11);
    const std::uint32_t dot = 0xffffffff;
    std::memcpy(edge->bitmap()->pixels() + 5 * 44, &dot, 4);
    ASSERT_TRUE(edge->convert_to_halo(2));
    // The window wraps, so column 10 lies one step from the dot in column 0 and gets 170, and
    // column 9 two steps away gets 85, as in the table above.
    EXPECT_EQ(alphas(*edge)[5][10], 170);
    EXPECT_EQ(alphas(*edge)[5][9], 85);

    // Refused with no change: invalid image, negative or NaN radius; a huge
    // radius covers whole lines.
    EXPECT_FALSE(Image_ARGB_32::create()->convert_to_halo(2));
    const auto image = Image_ARGB_32::create(3, 3);
    std::memcpy(image->bitmap()->pixels(), &dot, 4);
    const auto digest = image->digest();
    EXPECT_FALSE(image->convert_to_halo(-1));
    // NaN compares false with everything, so a plain test for a negative radius would let it
    // through.
    EXPECT_FALSE(image->convert_to_halo(std::nanf("")));
    EXPECT_EQ(image->digest(), digest);
    // This value does not fit an int, and converting it unbounded would be undefined behaviour.
    ASSERT_TRUE(image->convert_to_halo(std::numeric_limits<float>::max()));
    EXPECT_GT(alphas(*image)[2][2], 0);
}

} // namespace Image_ARGB_32_test
