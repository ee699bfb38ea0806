/*
 * Checks fonts from their description to their glyphs, metrics and raw tables, and the caches in
 * between. Small fonts with fixed answers stand in for real ones where calls are counted or
 * rounding is tested; the rest use installed faces. Code point, advance and table questions are
 * answered from caches after the first time, and tables are shared between sizes of one face.
 * Tests of the process-wide table cache therefore use face names of their own, so that an earlier
 * answer cannot stand in for the one under test. Damaged font files are made by patching a copy of
 * a real one.
 */
#include "command_output.h"

#include "common/errors/Common_exceptions.h"
#include "hal/kit/Typeface.h"
#include "labeling/text/Font_cache.h"
#include "labeling/text/Font_description.h"
#include "labeling/text/Font_table_cache.h"
#include "labeling/text/Skia_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace font_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Packs four characters with the first in the highest byte: "head" gives 0x68656164. The array of
// five leaves room for the terminating zero, so a name of another length does not compile. The
// casts to unsigned char keep a negative char from spreading its sign over the higher bytes.
constexpr std::uint32_t tag(const char (&name)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(name[0])) << 24
        | static_cast<std::uint32_t>(static_cast<unsigned char>(name[1])) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(name[2])) << 8
        | static_cast<std::uint32_t>(static_cast<unsigned char>(name[3]));
}

// Answers from fixed values and counts the uncached questions.
class Counting_font : public Layout_engine_font
{
public:
    explicit Counting_font(const Font_description& description)
        : Layout_engine_font(description)
    { }
    // Lets a test change the metrics of a font that already exists.
    void set_metrics(float ascent, float negative_descent, float line_spacing)
    {
        set_vertical_metrics(ascent, negative_descent, line_spacing);
    }
    void make_vertical() { set_vertical(true); }

    std::uint16_t char_to_glyph(std::uint32_t code_point) const override
    {
        ++glyph_calls;
        // One character has a glyph and all others get 0, so the tests can see whether a 0 is
        // cached too.
        return code_point == 'A' ? 36 : 0;
    }
    Glyph_metrics glyph_metrics(std::uint32_t) const override
    {
        ++metrics_calls;
        Glyph_metrics metrics;
        metrics.horizontal_advance = 7;
        metrics.vertical_advance = 9;
        return metrics;
    }
    std::vector<std::uint8_t> table_bytes(std::uint32_t wanted) const override
    {
        ++table_calls;
        return wanted == tag("test") ? std::vector<std::uint8_t> { 1, 2, 3 } : std::vector<std::uint8_t> {};
    }

    // The counters are mutable because the overrides that raise them are const. They are plain
    // integers, so this font is for one thread.
    mutable int glyph_calls = 0;
    mutable int metrics_calls = 0;
    mutable int table_calls = 0;
};

TEST(Font_description, make_fills_the_fnv1a_hash_and_the_packed_key)
{
    const auto description
        = Font_description::make("Arial", 12.6f, Font_description::bold | Font_description::anti_aliased);
    EXPECT_EQ(description.family, "Arial");
    // The key is compared as unsigned because its top bit is set here: (8704 | 25) << 18 is
    // 2288254976, above the largest signed 32-bit number.
    EXPECT_EQ(static_cast<std::uint32_t>(description.name_hash), 0xD44C12BCu); // FNV-1a("Arial")
    // ((17 × 512) & 0x1FFFF | trunc(25.2) & 0x1FF) << 18
    EXPECT_EQ(static_cast<std::uint32_t>(description.packed_key), (((17u * 512u) & 0x1FFFFu) | 25u) << 18);
    EXPECT_EQ(static_cast<std::uint32_t>(Font_description::make("", 0, 0).name_hash), 2166136261u);
}

TEST(Layout_engine_font, caches_ask_the_font_once_per_code_point_and_glyph)
{
    Counting_font font(Font_description::make("counting", 12, 0));
    EXPECT_EQ(font.mapCharToGlyph('A'), 36u);
    EXPECT_EQ(font.mapCharToGlyph('A'), 36u);
    EXPECT_EQ(font.mapCharToGlyph('B'), 0u);
    EXPECT_EQ(font.mapCharToGlyph('B'), 0u); // glyph 0 is cached like any other
    // Four look-ups of two characters reach the font twice, once for 'A' and once for 'B'.
    EXPECT_EQ(font.glyph_calls, 2);
    // Both coordinates start at 5, so the 0 found in y below was written by the call.
    Geometry::Point_2D advance { 5, 5 };
    font.getGlyphAdvance(36, advance);
    EXPECT_EQ(advance.x, 7);
    EXPECT_EQ(advance.y, 0);
    font.getGlyphAdvance(36, advance);
    EXPECT_EQ(font.metrics_calls, 1);
    font.make_vertical();
    font.getGlyphAdvance(36, advance);
    // The vertical advance is delivered in x as well, and the 7 cached before the switch must not
    // come back.
    EXPECT_EQ(advance.x, 9);
    EXPECT_EQ(advance.y, 0);
}

// Glyph g advances by g - 100 pixels.
class Ramp_font : public Layout_engine_font
{
public:
    Ramp_font()
        : Layout_engine_font(Font_description::make("ramp", 12, 0))
    { }
    std::uint16_t char_to_glyph(std::uint32_t code_point) const override
    {
        return static_cast<std::uint16_t>(code_point);
    }
    Glyph_metrics glyph_metrics(std::uint32_t glyph) const override
    {
        Glyph_metrics metrics;
        // Glyph ids are unsigned, so the offset of 100 is what lets a test ask for negative
        // advances: glyph 98 advances by -2.
        metrics.horizontal_advance = static_cast<float>(glyph) - 100;
        return metrics;
    }
    std::vector<std::uint8_t> table_bytes(std::uint32_t) const override { return {}; }
};

// The shaper's units: each advance times the scale rounded as std::round
// rounds, 0 when that is not a 32-bit number of either sign.
TEST(Layout_engine_font, advances_in_units_round_as_std_round_and_drop_what_32_bits_cannot_hold)
{
    const Ramp_font font;
    const std::uint32_t glyphs[] = { 101, 99, 102, 98, 100 }; // 1, -1, 2, -2, 0 pixels
    // 0.49999999999999994 is the double just below 0.5; adding 0.5 and cutting would give 1, where
    // std::round gives 0. Near the limit, an advance of 1 at 2147483646.4 rounds to 2147483646 and
    // is kept, while 2147483646.5 rounds to 2147483647 and becomes 0.
    for (const double scale : { 0.5, 0.49999999999999994, 1.5, 2.5000000000000004, 1023.5, 1e-300, 1073741823.25,
             1073741823.75, 2147483646.4, 2147483646.5, 2147483647.0, 4294967296.0, 1e300,
             std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN() }) {
        // The 7s show that every entry is written, also where the result is 0.
        std::int32_t advances[5] = { 7, 7, 7, 7, 7 };
        // The two sizes are the steps in bytes from one glyph to the next and from one advance to
        // the next.
        font.glyph_advances(5, glyphs, sizeof(std::uint32_t), advances, sizeof(std::int32_t), scale);
        for (std::size_t i = 0; i < 5; ++i) {
            const double units = std::round((static_cast<double>(glyphs[i]) - 100) * scale);
            // The comparison is false for infinity and for not-a-number, which 0 times infinity
            // gives, so these become 0 without a cast that would be undefined. The bound itself is
            // excluded on both sides, leaving -2147483646 to 2147483646.
            const std::int32_t expected = std::fabs(units) < 2147483647.0 ? static_cast<std::int32_t>(units) : 0;
            EXPECT_EQ(advances[i], expected) << scale << " " << i;
        }
    }
}

TEST(Layout_engine_font, vertical_metrics_are_truncated_toward_zero)
{
    Counting_font font(Font_description::make("counting", -1, 0));
    font.set_metrics(11.2f, -3.7f, 14.9f);
    // The descent is stored negative and returned positive, -3.7 as 3.
    EXPECT_EQ(font.getAscent(), 11);
    EXPECT_EQ(font.getDescent(), 3);
    EXPECT_EQ(font.getLeading(), 0);
    font.set_metrics(11.2f, -3.7f, 17.5f);
    // The leading is cut after the subtraction: 17.5 - 11.2 - 3.7 = 2.6 gives 2, whereas the
    // values cut first would give 17 - 11 - 3 = 3.
    EXPECT_EQ(font.getLeading(), 2);
    // A negative size is handed back unchanged as the pixels per em.
    EXPECT_EQ(font.getXPixelsPerEm(), -1);
    EXPECT_EQ(font.getScaleFactorX(), 1);
}

TEST(Font_table_cache, tables_are_read_once_per_face_and_absent_ones_answer_null)
{
    // The cache is the process's: a face no earlier run of the case has read.
    static int runs = 0;
    // The counter gives each repetition within one process a new name, without which the second
    // would find the tables cached and count no reads.
    const std::string face = "table face " + std::to_string(++runs);
    Counting_font small(Font_description::make(face, 12, 0));
    Counting_font large(Font_description::make(face, 30, 0));
    const auto* bytes = static_cast<const std::uint8_t*>(small.getFontTable(tag("test")));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[2], 3);
    // The same address for both sizes shows that the bytes are shared and not copied for each
    // font.
    EXPECT_EQ(large.getFontTable(tag("test")), bytes);
    // The two counters are added because it does not matter which of the fonts did the reading.
    EXPECT_EQ(small.table_calls + large.table_calls, 1);
    EXPECT_EQ(large.font_table(tag("test")).bytes.size(), 3u);
    EXPECT_EQ(small.table_calls + large.table_calls, 1);
    EXPECT_EQ(small.getFontTable(tag("none")), nullptr);
    EXPECT_EQ(large.getFontTable(tag("none")), nullptr);
    // The absent table costs one read for the first font; the second gets its null from the cache.
    EXPECT_EQ(small.table_calls + large.table_calls, 2);
    // Another style is another face.
    Counting_font bold(Font_description::make(face, 12, Font_description::bold));
    EXPECT_NE(bold.getFontTable(tag("test")), nullptr);
    EXPECT_EQ(bold.table_calls, 1);
}

TEST(Font_cache, sizes_within_half_a_pixel_share_the_first_instance)
{
    const auto first = Font_cache::get(Font_description::make("DejaVu Sans", 12.2f, 0));
    // What counts is the distance from the first size, not equal packed keys: 12.6 and 12.8 both
    // double and truncate to 25, yet 12.6 is 0.4 from 12.2 and shares, while 12.8 is 0.6 away and
    // does not.
    EXPECT_EQ(Font_cache::get(Font_description::make("DejaVu Sans", 12.6f, 0)), first);
    EXPECT_NE(Font_cache::get(Font_description::make("DejaVu Sans", 12.8f, 0)), first);
    // The first size asked for keeps its instance for every size near it.
    EXPECT_FLOAT_EQ(Font_cache::get(Font_description::make("DejaVu Sans", 11.8f, 0))->description().size, 12.2f);
    EXPECT_NE(Font_cache::get(Font_description::make("DejaVu Sans", 12.2f, Font_description::bold)), first);
    EXPECT_NE(Font_cache::get(Font_description::make("DejaVu Serif", 12.2f, 0)), first);

    // Concurrent look-ups of one key all see one instance.
    std::vector<std::shared_ptr<Skia_font>> seen(4);
    // Size 40 is not asked for above, so the threads can compete to create the instance. Each
    // writes to its own slot.
    std::vector<std::thread> threads;
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = Font_cache::get(Font_description::make("DejaVu Sans", 40, 0)); });
    for (auto& thread : threads)
        thread.join();
    for (const auto& font : seen)
        EXPECT_EQ(font, seen[0]);
}

TEST(Skia_font, typeface_request_cuts_the_family_and_maps_bold_and_italic)
{
    const std::string forty(40, 'f');
    const auto request = Skia_font::typeface_request(Font_description::make(forty, 12, Font_description::bold));
    // The family is cut to 31 UTF-16 units, so nine of the forty letters go.
    EXPECT_EQ(request.family, std::string(31, 'f'));
    EXPECT_EQ(request.weight, 700);
    EXPECT_FALSE(request.italic);
    const auto italic
        = Skia_font::typeface_request(Font_description::make("DejaVu Sans", 12, Font_description::italic));
    EXPECT_EQ(italic.family, "DejaVu Sans");
    EXPECT_EQ(italic.weight, 400);
    EXPECT_TRUE(italic.italic);
    // 30 units, then a surrogate pair: cut before the pair, never inside.
    const auto pair
        = Skia_font::typeface_request(Font_description::make(std::string(30, 'x') + "\xF0\x9F\x98\x80", 12, 0));
    EXPECT_EQ(pair.family, std::string(30, 'x'));
}

TEST(Skia_font, creation_sets_paint_and_metrics_from_the_description)
{
    const auto plain = Skia_font::create(Font_description::make("DejaVu Sans", 20, 0));
    ASSERT_TRUE(plain->paint().typeface());
    EXPECT_EQ(plain->paint().typeface()->family_name(), "DejaVu Sans");
    EXPECT_FALSE(plain->paint().antialias());
    EXPECT_EQ(plain->paint().text_size(), 20);
    EXPECT_EQ(plain->getUnitsPerEM(), 2048);
    EXPECT_GT(plain->ascent(), 0);
    EXPECT_LT(plain->negative_descent(), 0);
    // The line spacing is at least ascent plus descent; the 0.001 allows for rounding in float.
    EXPECT_GT(plain->line_spacing(), plain->ascent() - plain->negative_descent() - 0.001f);
    EXPECT_TRUE(Skia_font::create(Font_description::make("DejaVu Sans", 20, Font_description::anti_aliased))
                    ->paint()
                    .antialias());
    const auto negative = Skia_font::create(Font_description::make("DejaVu Sans", -1, 0));
    // A size of -1 is drawn at 12, while the pixels per em still report the -1 that was asked for.
    EXPECT_EQ(negative->paint().text_size(), 12);
    EXPECT_EQ(negative->getXPixelsPerEm(), -1);
    const auto bold = Skia_font::create(Font_description::make("DejaVu Sans", 20, Font_description::bold));
    // Bold comes from a font file of its own, not from the regular face.
    EXPECT_NE(bold->paint().typeface()->file(), plain->paint().typeface()->file());
}

TEST(Skia_font, unknown_family_falls_back_to_the_default_typeface)
{
    const auto& fallback = Kit::Typeface::default_typeface();
    ASSERT_TRUE(fallback);
    // The addresses are compared, not the values, to show that both calls return the same object.
    EXPECT_EQ(&Kit::Typeface::default_typeface(), &fallback); // made once
    const auto font = Skia_font::create(Font_description::make("No Such Family 4711", 12, 0));
    ASSERT_TRUE(font->paint().typeface());
    EXPECT_EQ(font->paint().typeface()->family_name(), fallback->family_name());
    // The fallback has to be usable, so a plain letter must find a glyph in it.
    EXPECT_NE(font->mapCharToGlyph('a'), 0u);
    // A typeface the kit cannot open is the default typeface too.
    const auto missing
        = Skia_font::create(Font_description::make("x", 12, 0), Kit::Typeface::from_file("/nonexistent"));
    EXPECT_EQ(missing->paint().typeface(), fallback);
}

TEST(Skia_font, threads_share_one_font_and_its_caches)
{
    const auto font = Skia_font::create(Font_description::make("DejaVu Sans", 14, 0));
    // The expected values come from a second font through its direct look-ups, so an error in the
    // caches under test cannot reach them.
    const auto reference = Skia_font::create(Font_description::make("DejaVu Sans", 14, 0));
    std::vector<std::uint32_t> expected_glyphs;
    std::vector<double> expected_advances;
    for (std::uint32_t c = 0x20; c < 0x600; ++c) {
        expected_glyphs.push_back(reference->char_to_glyph(c));
        expected_advances.push_back(reference->glyph_metrics(expected_glyphs.back()).horizontal_advance);
    }
    // Each thread counts in its own element and the main thread checks the sums after joining. The
    // index c - 0x20 matches the order in which the expected values were stored.
    std::vector<int> mismatches(4, 0);
    std::vector<const void*> tables(4, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            // The later rounds read entries that earlier ones stored, perhaps while other threads
            // are still adding theirs.
            for (int round = 0; round < 3; ++round)
                for (std::uint32_t c = 0x20; c < 0x600; ++c) {
                    const std::uint32_t glyph = font->mapCharToGlyph(c);
                    Geometry::Point_2D advance;
                    font->getGlyphAdvance(glyph, advance);
                    mismatches[t] += glyph != expected_glyphs[c - 0x20] || advance.x != expected_advances[c - 0x20];
                }
            tables[t] = font->getFontTable(tag("GSUB"));
        });
    for (auto& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(mismatches[t], 0);
        EXPECT_NE(tables[t], nullptr);
        // All threads must get one table address, even if they ask for it at the same moment.
        EXPECT_EQ(tables[t], tables[0]);
    }
}

class Vertical_font : public Skia_font
{
public:
    Vertical_font()
        : Skia_font(Font_description::make("DejaVu Sans", 12, 0), nullptr)
    {
        // The switch is set in the constructor so that the const font in the test is already
        // vertical.
        set_vertical(true);
    }
};

class Failing_read_font : public Skia_font
{
public:
    Failing_read_font()
        : Skia_font(Font_description::make("DejaVu Sans", 12, 0), nullptr)
    { }

protected:
    // Returns zero bytes for every read, as if the file could not be read although the face has
    // the table.
    std::size_t read_table(std::uint32_t, std::uint8_t*, std::size_t) const override { return 0; }
};

TEST(Skia_font, vertical_metrics_are_not_implemented)
{
    const Vertical_font font;
    // The exception is caught by hand because its code and message are checked as well as its
    // type.
    try {
        font.glyph_metrics(36);
        FAIL() << "no exception";
    } catch (const Common::Not_implemented_exception& e) {
        EXPECT_EQ(e.code(), 4);
        EXPECT_EQ(e.message(), "Vertical metrics NIY");
    }
}

TEST(Skia_font, table_read_returning_nothing_reports_and_gives_an_empty_table)
{
    const Failing_read_font font;
    // Capturing starts before the call and ends when the text is fetched, so the line is compared
    // exactly and stays out of the test's output.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(font.table_bytes(tag("head")).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to fetch font table data\n");
    const auto real = Skia_font::create(Font_description::make("DejaVu Sans", 12, 0));
    EXPECT_EQ(real->table_bytes(tag("head")).size(), 54u);
    // A table the face lacks gives the same empty result as a failed read.
    EXPECT_TRUE(real->table_bytes(tag("zzzz")).empty());
}

// A copy of a font file with a changed table directory.
class Patched_font
{
public:
    explicit Patched_font(const std::string& source)
    {
        std::ifstream in(source, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::uint32_t read32(std::size_t at) const
    {
        // Font files store numbers with the highest byte first, whatever the machine's own order.
        // The unsigned casts keep bytes from 0x80 up from turning negative.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at])) << 24
            | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + 1])) << 16
            | static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + 2])) << 8
            | static_cast<unsigned char>(bytes_[at + 3]);
    }
    void write32(std::size_t at, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
    }
    // The count is the 16-bit number at offset 4, so it is the upper half of the 32 bits read
    // there.
    std::size_t table_count() const { return read32(4) >> 16; }
    // The directory entry of the table.
    std::size_t entry(std::uint32_t wanted) const
    {
        // The directory starts at byte 12 and has 16 bytes for each table: tag, checksum, offset
        // and length, four bytes each.
        for (std::size_t i = 0; i < table_count(); ++i)
            if (read32(12 + 16 * i) == wanted)
                return 12 + 16 * i;
        // No entry can lie at 0, as the first is at 12, so 0 means that the table is absent.
        return 0;
    }
    // A new table of `length` zero bytes at the end; every table moves by
    // the new entry's 16 bytes.
    void append_table(std::uint32_t new_tag, std::size_t length)
    {
        const std::size_t count = table_count();
        // The offsets count from the start of the file, and the 16 bytes inserted below push every
        // table back by that much. With a table at 1000 the entry must say 1016.
        for (std::size_t i = 0; i < count; ++i)
            write32(12 + 16 * i + 8, read32(12 + 16 * i + 8) + 16);
        std::string entry_bytes(16, '\0');
        // The new entry goes last and the directory is ordered by tag, so a new tag has to sort
        // after those already there; "yyyy" is added before "zzzz" for this reason.
        bytes_.insert(12 + 16 * count, entry_bytes);
        const std::size_t at = 12 + 16 * count;
        write32(at, new_tag);
        // The table will start where the bytes end now, so this is read after the entry is
        // inserted and before the contents are appended.
        write32(at + 8, static_cast<std::uint32_t>(bytes_.size()));
        write32(at + 12, static_cast<std::uint32_t>(length));
        // The raised count goes back as two bytes, the high one first.
        bytes_[4] = static_cast<char>((count + 1) >> 8);
        bytes_[5] = static_cast<char>(count + 1);
        // The contents are bytes of value 7, which the test looks for at the end of the table it
        // reads back.
        bytes_.append(length, '\x07');
    }
    std::size_t size() const { return bytes_.size(); }
    std::string write(const std::string& name) const
    {
        const std::string path = testing::TempDir() + name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary).write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
        return path;
    }

private:
    std::string bytes_;
};

TEST(Skia_font, table_directory_that_lies_gives_empty_tables)
{
    const std::string source = labeling_text_support::matched_font_file("DejaVu Sans");
    // The path is empty when fc-match could not run, and there would be no font to patch.
    ASSERT_FALSE(source.empty());
    Patched_font lying(source);
    const std::size_t name = lying.entry(tag("name"));
    // Going on with 0 would write the false length over the first directory entry instead of the
    // one for the name table.
    ASSERT_NE(name, 0u);
    // The name table's length runs 1000 bytes past the end of the file.
    lying.write32(name + 12, static_cast<std::uint32_t>(lying.size() - lying.read32(name + 8) + 1000));
    const std::string path = lying.write("lying.ttf");
    const auto font
        = Skia_font::create(Font_description::make("lying directory", 12, 0), Kit::Typeface::from_file(path));
    ASSERT_TRUE(font->paint().typeface());
    EXPECT_EQ(font->paint().typeface()->file(), path);
    EXPECT_TRUE(font->table_bytes(tag("name")).empty());
    EXPECT_EQ(font->getFontTable(tag("name")), nullptr);
    // One false entry spoils only its own table; the head table is still read in full.
    EXPECT_EQ(font->table_bytes(tag("head")).size(), 54u);

    // A table above 16 MiB is refused; one below is read.
    Patched_font large(source);
    large.append_table(tag("yyyy"), 1000);
    large.append_table(tag("zzzz"), Skia_font::max_table_bytes + 4);
    const auto big = Skia_font::create(
        Font_description::make("large table", 12, 0), Kit::Typeface::from_file(large.write("large.ttf")));
    ASSERT_TRUE(big->paint().typeface());
    // The typeface reports the true size, so it is table_bytes that refuses the table for being 4
    // bytes over the limit.
    EXPECT_EQ(big->paint().typeface()->table_size(tag("zzzz")), Skia_font::max_table_bytes + 4);
    EXPECT_TRUE(big->table_bytes(tag("zzzz")).empty());
    const auto small = big->table_bytes(tag("yyyy"));
    ASSERT_EQ(small.size(), 1000u);
    // The last byte is checked to show that the table was read to its end.
    EXPECT_EQ(small[999], 7);
}

} // namespace font_test
