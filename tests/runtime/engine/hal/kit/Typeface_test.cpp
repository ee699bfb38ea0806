#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Typeface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace Typeface_test {

using namespace Vexa_runtimecore::Kit;

constexpr std::uint32_t head_tag = 0x68656164;

TEST(Typeface, faces_answer_glyphs_measures_and_tables)
{
    const auto face = Typeface::make("DejaVu Sans", 400, false);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->family_name(), "DejaVu Sans");
    EXPECT_EQ(face->units_per_em(), 2048);
    const std::uint16_t h = face->glyph_for('H');
    EXPECT_NE(h, 0);
    EXPECT_EQ(face->glyph_for(0x10FFFF), 0);
    // At 2048 pixels per em the measures are the design units.
    const Glyph_measure measure = face->advance_and_bounds(h, 2048);
    EXPECT_EQ(measure.advance, face->advance(h, 2048));
    EXPECT_GT(measure.advance, 0);
    EXPECT_LT(measure.bounds.top, 0); // above the baseline, y down
    EXPECT_EQ(measure.bounds.bottom, 0);
    EXPECT_EQ(face->advance_and_bounds(0xFFFF, 12).advance, 0); // no such glyph
    const Face_metrics metrics = face->metrics(20);
    EXPECT_LT(metrics.ascent, 0);
    EXPECT_GT(metrics.descent, 0);
    EXPECT_GE(metrics.line_spacing, metrics.descent - metrics.ascent - 0.001f);

    ASSERT_EQ(face->table_size(head_tag), 54u);
    std::vector<std::uint8_t> head(54);
    EXPECT_EQ(face->read_table(head_tag, head.data(), head.size()), 54u);
    EXPECT_EQ(head[18] << 8 | head[19], 2048);
    EXPECT_EQ(face->read_table(head_tag, head.data(), 53), 0u); // too small a buffer
    EXPECT_EQ(face->table_size(0x7A7A7A7A), 0u);
    EXPECT_EQ(Typeface::from_file("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(Typeface::make("DejaVu Sans", 700, false)->file() != face->file());
}

// The batch answers as the single look-up, for glyphs asked before, glyphs
// sharing a slot of the recent advances, and glyphs the face does not hold.
TEST(Typeface, advances_of_a_run_are_the_advances_of_its_glyphs)
{
    const auto face = Typeface::make("DejaVu Sans", 400, false);
    ASSERT_TRUE(face);
    const std::uint16_t a = face->glyph_for('a');
    const std::uint16_t glyphs[] = { a, static_cast<std::uint16_t>(a + 256), a, face->glyph_for('W'), 0xFFFF, 0,
        static_cast<std::uint16_t>(a + 256) };
    constexpr int count = static_cast<int>(std::size(glyphs));
    for (const float size : { 7.5f, 16.0f, 2048.0f }) {
        float advances[count];
        face->advances(glyphs, count, size, advances);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(advances[i], face->advance(glyphs[i], size)) << size << " " << i;
        EXPECT_EQ(advances[4], 0); // no such glyph
    }
}

// Glyph runs keep Cairo's font set between them; one drawn after another
// size, face or antialiasing, or after a restore that brings back another
// font, draws as it does on a fresh canvas.
TEST(Canvas, a_glyph_run_draws_alike_whatever_ran_before_it)
{
    Paint paint;
    paint.set_typeface(Typeface::make("DejaVu Sans", 400, false));
    paint.set_text_size(30);
    paint.set_antialias(true);
    const auto& face = *paint.typeface();
    const std::uint16_t glyphs[] = { face.glyph_for('K'), face.glyph_for('i'), face.glyph_for('t') };
    Bitmap fresh;
    ASSERT_TRUE(fresh.allocate(80, 40));
    Canvas(fresh).draw_glyphs(glyphs, 3, Point { 3.5f, 32 }, paint);

    Paint small = paint;
    small.set_text_size(12);
    Paint serif = paint;
    serif.set_typeface(Typeface::make("DejaVu Serif", 400, false));
    Paint sharp = paint;
    sharp.set_antialias(false);
    Bitmap after;
    ASSERT_TRUE(after.allocate(80, 40));
    Canvas canvas(after);
    for (const Paint* before : { &small, &serif, &sharp }) {
        canvas.draw_glyphs(glyphs, 3, Point { 3.5f, 32 }, *before);
        canvas.clear(0);
        canvas.draw_glyphs(glyphs, 3, Point { 3.5f, 32 }, paint);
        EXPECT_EQ(std::memcmp(fresh.pixels(), after.pixels(), fresh.byte_size()), 0);
        canvas.clear(0);
    }
    // The restore brings back the small size under a run of the large one.
    canvas.draw_glyphs(glyphs, 3, Point { 3.5f, 32 }, small);
    canvas.save();
    canvas.draw_glyphs(glyphs, 3, Point { 3.5f, 32 }, paint);
    canvas.restore();
    canvas.clear(0);
    canvas.draw_glyphs(glyphs, 3, Point { 3.5f, 32 }, paint);
    EXPECT_EQ(std::memcmp(fresh.pixels(), after.pixels(), fresh.byte_size()), 0);
}

TEST(Canvas, glyphs_from_one_origin_are_placed_by_their_advances)
{
    Paint paint;
    paint.set_typeface(Typeface::make("DejaVu Sans", 400, false));
    paint.set_text_size(18);
    const auto& face = *paint.typeface();
    const std::uint16_t glyphs[] = { face.glyph_for('K'), face.glyph_for('i'), face.glyph_for('t') };
    Bitmap from_origin;
    Bitmap positioned;
    ASSERT_TRUE(from_origin.allocate(60, 30));
    ASSERT_TRUE(positioned.allocate(60, 30));
    Canvas(from_origin).draw_glyphs(glyphs, 3, Point { 3.5f, 22 }, paint);
    float x = 3.5f;
    std::vector<Point> positions;
    for (const std::uint16_t glyph : glyphs) {
        positions.push_back({ x, 22 });
        x += face.advance(glyph, 18);
    }
    Canvas(positioned).draw_glyphs(glyphs, 3, positions.data(), paint);
    EXPECT_EQ(std::memcmp(from_origin.pixels(), positioned.pixels(), from_origin.byte_size()), 0);
    int inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int column = 0; column < 60; ++column)
            inked += from_origin.pixel(column, y) != 0 ? 1 : 0;
    EXPECT_GT(inked, 50);

    // Without a typeface nothing is drawn; a stroke draws outlines.
    Bitmap none;
    ASSERT_TRUE(none.allocate(60, 30));
    Canvas(none).draw_glyphs(glyphs, 3, Point { 3.5f, 22 }, Paint());
    EXPECT_EQ(std::count(none.pixels(), none.pixels() + none.byte_size(), 0), static_cast<long>(none.byte_size()));
    Bitmap stroked;
    ASSERT_TRUE(stroked.allocate(60, 30));
    paint.set_style(Paint::Style::stroke);
    paint.set_stroke_width(3);
    Canvas(stroked).draw_glyphs(glyphs, 3, Point { 3.5f, 22 }, paint);
    int stroked_ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int column = 0; column < 60; ++column)
            stroked_ink += stroked.pixel(column, y) != 0 ? 1 : 0;
    EXPECT_GT(stroked_ink, inked); // a 3-pixel outline covers more than the fill
}

} // namespace Typeface_test
