/*
 * Plays display lists onto small bitmaps and checks single pixels, and for the glow of a
 * highlighted shape the whole image. A list groups its items by key, and playing it walks the
 * groups while styles, clips, transforms and highlights affect the shapes after them. The glow is
 * checked against a second computation made here from the kit's dilate and blur filters. The last
 * tests use the highlighter directly: a shape is drawn into its canvas first, then the glow is
 * drawn onto the target.
 */
#include "cim_rasterizer/display_list/Display_list.h"
#include "cim_rasterizer/display_list/Display_list_highlighter.h"

#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/image_filters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace Display_list_test {

using namespace Vexa_runtimecore;
using Map_renderer::Display_list;

constexpr std::uint32_t cyan = 0xFFFFFF00; // engine colour: red in the low byte
// Kit colours hold red in bits 16 to 23, while pixel() returns it in the lowest byte, so kit_red
// reads back as 0xFF0000FF.
constexpr Kit::Colour kit_red = 0xFFFF0000;
constexpr Kit::Colour kit_green = 0xFF00FF00;

std::shared_ptr<Display_list::Style> style(Kit::Colour colour)
{
    auto item = std::make_shared<Display_list::Style>();
    item->paint.set_colour(colour);
    // Without antialiasing, a rectangle on whole coordinates gives pixels that are fully painted
    // or untouched, so tests can compare exact words.
    item->paint.set_antialias(false);
    return item;
}

std::shared_ptr<Display_list::Shape> rectangle(float left, float top, float right, float bottom)
{
    auto item = std::make_shared<Display_list::Shape>();
    item->path.add_rect({ left, top, right, bottom });
    return item;
}

struct Target
{
    explicit Target(int width = 64, int height = 64)
    {
        // The bitmap needs its pixels before the canvas is made over it. It is also declared
        // first, so that the canvas is destroyed before the bitmap it draws on.
        bitmap.allocate(width, height);
        canvas = std::make_unique<Kit::Canvas>(bitmap);
    }
    Kit::Bitmap bitmap;
    std::unique_ptr<Kit::Canvas> canvas;
};

TEST(Display_list, a_style_equal_to_the_last_of_its_key_is_dropped)
{
    // Under key 1 the second red equals the last style and is dropped. The final red is kept
    // because green came in between, which leaves three. Key 2 has its own history, so its red
    // stays.
    Display_list list;
    list.add(1, style(kit_red));
    list.add(1, style(kit_red));
    list.add(2, style(kit_red));
    list.add(1, style(kit_green));
    list.add(1, style(kit_red));
    ASSERT_NE(list.group(1), nullptr);
    EXPECT_EQ(list.group(1)->size(), 3u); // red, green, red
    EXPECT_EQ(list.group(2)->size(), 1u);
    EXPECT_EQ(list.group(3), nullptr);
    EXPECT_FALSE(list.has_highlights());
    list.add(3, std::make_shared<Display_list::Highlight>());
    EXPECT_TRUE(list.has_highlights());
}

TEST(Display_list, groups_play_by_ascending_key_each_from_the_default_style)
{
    Display_list list;
    // Key 5 is added first but drawn last, so its red covers the green of key 1 at (5, 5).
    list.add(5, style(kit_red));
    list.add(5, rectangle(0, 0, 10, 10));
    list.add(1, style(kit_green));
    list.add(1, rectangle(0, 0, 10, 10));
    // Drawn after green's group, still with the default opaque black paint.
    list.add(3, rectangle(20, 0, 30, 10));
    Target target;
    Display_list::draw(list, 0, *target.canvas, cyan);
    EXPECT_EQ(target.bitmap.pixel(5, 5), 0xFF0000FFu); // red, drawn last
    EXPECT_EQ(target.bitmap.pixel(25, 5), 0xFF000000u);
    EXPECT_EQ(target.bitmap.pixel(40, 5), 0u);
}

TEST(Display_list, empty_clips_and_identity_transforms_restore)
{
    Display_list list;
    // In a list, a Clip without a path ends the clip before it, and a Transform left at identity
    // ends the transform before it.
    auto clip = std::make_shared<Display_list::Clip>();
    clip->path.add_rect({ 0, 0, 10, 10 });
    auto shift = std::make_shared<Display_list::Transform>();
    shift->matrix = Kit::Matrix::translate(30, 0);
    list.add(0, style(kit_red));
    list.add(0, clip);
    list.add(0, rectangle(0, 0, 20, 10)); // clipped to 10 wide
    list.add(0, std::make_shared<Display_list::Clip>());
    list.add(0, rectangle(0, 20, 20, 30)); // whole again
    list.add(0, shift);
    list.add(0, rectangle(0, 40, 10, 50)); // at 30...40
    list.add(0, std::make_shared<Display_list::Transform>());
    list.add(0, rectangle(0, 54, 10, 60)); // back at 0
    // More restores than saves leave the caller's state alone.
    list.add(0, std::make_shared<Display_list::Clip>());
    list.add(0, std::make_shared<Display_list::Transform>());

    Target target;
    // Gives the caller a saved state that a surplus restore inside draw would pop, which the save
    // count below would reveal.
    target.canvas->save();
    target.canvas->clip_rect({ 0, 0, 60, 64 });
    Display_list::draw(list, 0, *target.canvas, cyan);
    EXPECT_EQ(target.canvas->save_count(), 2);
    const auto red = 0xFF0000FFu;
    EXPECT_EQ(target.bitmap.pixel(5, 5), red);
    // Inside the 20 wide rectangle but outside the 10 wide clip.
    EXPECT_EQ(target.bitmap.pixel(15, 5), 0u);
    EXPECT_EQ(target.bitmap.pixel(15, 25), red);
    EXPECT_EQ(target.bitmap.pixel(35, 45), red);
    // Where the shifted rectangle would have landed without its transform.
    EXPECT_EQ(target.bitmap.pixel(5, 45), 0u);
    EXPECT_EQ(target.bitmap.pixel(5, 57), red);
}

TEST(Display_list, an_empty_list_or_a_smaller_canvas_is_drawn_safely)
{
    Target target(4, 4);
    // An empty list with a glow radius must leave the canvas untouched.
    Display_list::draw(Display_list(), 4, *target.canvas, cyan);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.bitmap.pixel(x, y), 0u);
    }
    Display_list list;
    list.add(0, std::make_shared<Display_list::Highlight>());
    // Runs far beyond the 4 by 4 canvas, so both the shape and its glow have to be cut to it.
    list.add(0, rectangle(2, 2, 40, 40));
    Display_list::draw(list, 4, *target.canvas, cyan);
    EXPECT_EQ(target.bitmap.pixel(3, 3), 0xFF000000u);
    // The corner lies two pixels from the shape on each axis, within the radius of 4.
    EXPECT_NE(target.bitmap.pixel(0, 0), 0u); // the glow, within the canvas
}

// The engine colour premultiplied by alpha a / 256, as the glow makes it.
std::uint32_t premultiplied(std::uint32_t colour, std::uint32_t a)
{
    // Here a is a product of two 8-bit values, at most 255 * 255 = 65025. Below 256 the alpha byte
    // would be 0, so the whole pixel is transparent.
    if (a < 256)
        return 0;
    // For opaque cyan and a = 65025, alpha is 65025 >> 8 = 254 and each full channel is 255 *
    // 65025 >> 16 = 253, giving 0xFEFDFD00. The results truncate and do not round, which matters
    // for an exact comparison.
    std::uint32_t word = (a >> 8) << 24;
    for (const int shift : { 0, 8, 16 })
        word |= ((colour >> shift & 0xffu) * a >> 16) << shift;
    return word;
}

// The image a selected shape must give: the shape, then the glow computed
// here from its mask by the formula over the kit's filters.
void draw_reference(
    Kit::Bitmap& image, const Kit::Path& path, const Kit::Paint& paint, std::uint32_t colour, float radius)
{
    Kit::Canvas canvas(image);
    canvas.draw_path(path, paint);
    // The mask gets this margin on each side, so the glow's box fits even when the shape touches
    // the image edge.
    const int m = static_cast<int>(std::ceil(radius));
    Kit::Bitmap mask;
    mask.allocate(image.width() + 2 * m, image.height() + 2 * m);
    Kit::Canvas mask_canvas(mask);
    // Moves image pixel (0, 0) to mask pixel (m, m). The coordinates below are in mask space until
    // the final draw takes m off again.
    mask_canvas.set_matrix(Kit::Matrix::translate(static_cast<float>(m), static_cast<float>(m)));
    Kit::Paint white;
    // Opaque white makes the mask's alpha the plain coverage of the shape, whatever colour the
    // shape itself has.
    white.set_colour(0xFFFFFFFF);
    white.set_style(paint.style());
    mask_canvas.draw_path(path, white);

    const auto bounds = path.bounds();
    // The glow box is the shape's bounds grown by the radius and rounded outwards. For left 20.5,
    // width 20 and radius 3, x runs from floor(17.5) + 3 = 20 to ceil(43.5) + 3 = 47, so the glow
    // is 27 pixels wide.
    const int x0 = static_cast<int>(std::floor(bounds.left - radius)) + m;
    const int y0 = static_cast<int>(std::floor(bounds.top - radius)) + m;
    const int x1 = static_cast<int>(std::ceil(bounds.right + radius)) + m;
    const int y1 = static_cast<int>(std::ceil(bounds.bottom + radius)) + m;
    const auto s_at = [&](int x, int y) { return mask.pixel(x, y) >> 24; };
    Kit::Bitmap glow;
    glow.allocate(x1 - x0, y1 - y0);
    const auto set = [&](int x, int y, std::uint32_t word) {
        // Copies the word as bytes into the pixel memory, taking rows as packed, width * 4 bytes
        // apart.
        std::memcpy(glow.pixels() + (static_cast<std::size_t>(y) * glow.width() + x) * 4, &word, 4);
    };
    // First pass: the silhouette tinted with the glow colour, its coverage times the colour's
    // alpha.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            set(x - x0, y - y0, premultiplied(colour, s_at(x, y) * (colour >> 24)));
    }
    Kit::Bitmap dilated;
    // Half the radius goes to spreading and half to blurring. lround takes halves away from zero,
    // so radius 3 spreads by 2 and radius 7 by 4, while the blur keeps 1.5 and 3.5.
    const int spread = static_cast<int>(std::lround(radius / 2));
    ASSERT_TRUE(Kit::dilate(glow, dilated, spread, spread));
    // The source is now the dilated copy, so glow can be reused as the destination.
    ASSERT_TRUE(Kit::blur(dilated, glow, radius / 2, radius / 2));
    // Knocks the silhouette out of the glow. Full coverage leaves 0, so the shape's own colour
    // shows. An edge pixel with s = 128 and blurred alpha 200 gets 127 * 200 >> 8 = 99. Pixels
    // with s = 0 keep the blurred value.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto s = s_at(x, y);
            if (s != 0)
                set(x - x0, y - y0, premultiplied(colour, (255 - s) * (glow.pixel(x - x0, y - y0) >> 24)));
        }
    }
    // Drawn after the shape, and taken back from mask to image coordinates.
    canvas.draw_bitmap(glow, static_cast<float>(x0 - m), static_cast<float>(y0 - m), nullptr);
}

TEST(Display_list, the_glow_of_a_selected_shape_follows_the_formula_pixel_for_pixel)
{
    struct Case
    {
        float radius;
        bool antialias;
        float left;
    };
    // A square on whole pixels (exact silhouette) and one on half pixels,
    // whose antialiased edges fade the knock-out.
    const Case cases[] = { { 4, false, 20 }, { 3, true, 20.5f }, { 7, true, 9.5f } };
    for (const auto& c : cases) {
        Display_list list;
        auto paint = style(kit_red);
        paint->paint.set_antialias(c.antialias);
        // The highlight precedes the style and the shape, and stays pending until the first
        // rectangle uses it up.
        list.add(0, std::make_shared<Display_list::Highlight>());
        list.add(0, paint);
        list.add(0, rectangle(c.left, 20, c.left + 20, 40));
        list.add(0, rectangle(50, 50, 60, 60)); // after the highlighted one: no glow
        Target drawn;
        Display_list::draw(list, c.radius, *drawn.canvas, cyan);

        Target expected;
        draw_reference(expected.bitmap, rectangle(c.left, 20, c.left + 20, 40)->path, paint->paint, cyan, c.radius);
        // The second square is added without a glow and after the first one's, in the order the
        // list plays them.
        Kit::Canvas(expected.bitmap).draw_path(rectangle(50, 50, 60, 60)->path, paint->paint);
        // Counts differing pixels, so that a mismatch gives one failure for the case and not up to
        // 4096.
        int differing = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x)
                differing += drawn.bitmap.pixel(x, y) != expected.bitmap.pixel(x, y);
        }
        EXPECT_EQ(differing, 0) << c.radius;
        // Inside the silhouette the shape alone, outside a cyan glow.
        EXPECT_EQ(drawn.bitmap.pixel(static_cast<int>(c.left) + 10, 30), 0xFF0000FFu);
        // Two pixels left of the truncated edge, at most 2.5 from the shape and so within even the
        // smallest radius, 3.
        const auto beside = drawn.bitmap.pixel(static_cast<int>(c.left) - 2, 30);
        EXPECT_GT(beside >> 24, 0u) << c.radius;
        EXPECT_EQ(beside & 0xFFu, 0u); // no red in the glow
        // Two pixels left of the second square, where its glow would show if it had one. The first
        // square's glow ends at row 47 at the latest.
        EXPECT_EQ(drawn.bitmap.pixel(48, 55), 0u) << c.radius;
    }
}

TEST(Display_list, a_highlight_marks_only_the_next_drawn_item)
{
    Display_list list;
    list.add(0, std::make_shared<Display_list::Highlight>());
    list.add(0, style(kit_red)); // a style in between keeps it pending
    list.add(0, rectangle(10, 10, 20, 20));
    list.add(0, rectangle(40, 40, 50, 50));
    Target target;
    Display_list::draw(list, 4, *target.canvas, cyan);
    // Both probes lie two pixels left of their square, so they differ only in whether that square
    // glows.
    EXPECT_NE(target.bitmap.pixel(8, 15), 0u);
    EXPECT_EQ(target.bitmap.pixel(38, 45), 0u);
}

TEST(Display_list, a_cancelled_playback_draws_no_group_and_no_glow)
{
    Display_list list;
    list.add(0, std::make_shared<Display_list::Highlight>());
    list.add(0, rectangle(10, 10, 20, 20));
    // Set before playback starts, so even the first group must not be drawn.
    std::atomic<bool> cancel { true };
    Target target;
    Display_list::draw(list, 4, *target.canvas, cyan, &cancel);
    EXPECT_EQ(target.bitmap.pixel(15, 15), 0u);

    const auto highlighter = Display_list::Highlighter::create(cyan, 64, 64, 4);
    ASSERT_TRUE(highlighter);
    // What is drawn on the highlighter's canvas becomes the mask from which the glow is made.
    highlighter->canvas().draw_path(rectangle(10, 10, 20, 20)->path, Kit::Paint());
    // Returns false when cancelled and leaves the target alone. The mask survives, since the same
    // highlighter succeeds further down once the flag is cleared.
    EXPECT_FALSE(highlighter->draw_glow(*target.canvas, { 10, 10, 20, 20 }, &cancel));
    EXPECT_EQ(target.bitmap.pixel(8, 15), 0u);
    cancel = false;
    // Left equals right, so the box has no width and there is nothing to glow.
    EXPECT_FALSE(highlighter->draw_glow(*target.canvas, { 10, 10, 10, 20 }, &cancel)); // empty
    EXPECT_TRUE(highlighter->draw_glow(*target.canvas, { 10, 10, 20, 20 }, &cancel));
    EXPECT_NE(target.bitmap.pixel(8, 15), 0u);
}

TEST(Display_list, highlighter_margins_round_up_truncate_negatives_and_stay_bounded)
{
    struct Case
    {
        float radius;
        int margin; // -1000: no highlighter
        float kept_radius;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The margin is the radius rounded up, so 2.5 gives 3 and -2.7 gives -2, which shrinks the 10
    // by 8 mask to 6 by 4. Large and infinite radii are cut to 256, for a mask of 522 by 520, and
    // the kept radius is cut with them. NaN yields no highlighter.
    const Case cases[] = { { 0, 0, 0 }, { 2.5f, 3, 2.5f }, { -2.7f, -2, -2.7f }, { 1e9f, 256, 256 },
        { std::numeric_limits<float>::infinity(), 256, 256 }, { nan, -1000, 0 } };
    for (const auto& c : cases) {
        const auto highlighter = Display_list::Highlighter::create(cyan, 10, 8, c.radius);
        ASSERT_EQ(highlighter != nullptr, c.margin != -1000) << c.radius;
        // The NaN case ends here, as there is no object to ask.
        if (!highlighter)
            continue;
        EXPECT_EQ(highlighter->margin(), c.margin);
        EXPECT_EQ(highlighter->radius(), c.kept_radius);
        EXPECT_EQ(highlighter->mask().width(), 10 + 2 * c.margin);
        EXPECT_EQ(highlighter->mask().height(), 8 + 2 * c.margin);
    }
}

} // namespace Display_list_test
