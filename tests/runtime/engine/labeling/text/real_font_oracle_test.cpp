/*
 * Checks the engine's font lookups against command-line tools reading the same installed fonts.
 * For each family, a fixed list of code points goes through hb-shape, and glyph ids and advances
 * are compared by index with what Skia_font returns. A second test compares the family chosen for
 * a name with the one fc-match prints. The tools and the named font packages must be present for
 * the tests to pass.
 */
#include "command_output.h"

#include "hal/kit/Typeface.h"
#include "labeling/text/Skia_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace real_font_oracle_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using labeling_text_support::command_output;
using labeling_text_support::shell_quoted;

// Code points of Latin, Hebrew, Arabic, Thai and Devanagari text, digits of both kinds, marks,
// and a few no face here holds. Left out: controls and default ignorables
// (the shaper hides them) and the spaces it may substitute.
std::vector<std::uint32_t> corpus()
{
    // The order matters: entry i is later compared with line i of the shaper's output.
    std::vector<std::uint32_t> code_points;
    // Both ends are included, so 0x21 to 0x7E adds 94 code points.
    const auto add = [&](std::uint32_t first, std::uint32_t last) {
        for (std::uint32_t c = first; c <= last; ++c)
            code_points.push_back(c);
    };
    add(0x21, 0x7E);
    add(0xA1, 0xAC);
    add(0xAE, 0x17F);
    add(0x300, 0x30F);
    add(0x5B0, 0x5BD);
    add(0x5D0, 0x5EA);
    add(0x621, 0x63A);
    add(0x641, 0x652);
    add(0x660, 0x669);
    add(0x2018, 0x201D);
    add(0xE01, 0xE3A);
    add(0x905, 0x939);
    // 0x1F600 lies above 0xFFFF, so it also exercises the four-byte UTF-8 form.
    for (const std::uint32_t c : { 0x20ACu, 0x2039u, 0x203Au, 0x4E2Du, 0x3042u, 0x1F600u })
        code_points.push_back(c);
    return code_points;
}

// The lead byte tells the length and each later byte carries six bits. 0x20AC takes the three-byte
// branch and becomes E2 82 AC. Surrogates are not rejected, so the caller must not pass them.
void append_utf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

struct Shaped
{
    // 0 is the font's missing-glyph entry.
    std::uint32_t glyph = 0;
    double advance = 0; // design units
};

// hb-shape's glyph and advance for each code point alone: one line each,
// the shaper without OpenType substitutions (the face's character map and
// horizontal metrics), left to right.
std::vector<Shaped> shaped_alone(const std::string& font_file, const std::vector<std::uint32_t>& code_points)
{
    // Each code point gets its own line, so it is shaped without neighbours that could affect the
    // result.
    std::string text;
    for (const std::uint32_t c : code_points) {
        append_utf8(text, c);
        text += '\n';
    }
    const std::string path = testing::TempDir() + "code_points.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command reads it.
    std::ofstream(path, std::ios::binary) << text;
    std::istringstream lines(command_output("hb-shape --no-glyph-names --shapers=fallback --direction=ltr --text-file="
        + shell_quoted(path) + " " + shell_quoted(font_file)));
    std::vector<Shaped> shaped;
    std::string line;
    while (std::getline(lines, line)) {
        // [glyph=cluster+advance]
        Shaped one;
        unsigned cluster = 0;
        // A line such as [36=0+1401] gives glyph 36 and advance 1401; the cluster is read just to
        // get past it. One unreadable line discards the whole result, so the caller sees a wrong
        // count and not entries shifted by one.
        if (std::sscanf(line.c_str(), "[%u=%u+%lf]", &one.glyph, &cluster, &one.advance) != 3)
            return {};
        shaped.push_back(one);
    }
    return shaped;
}

// The parameter is the family name to load.
class Real_font : public testing::TestWithParam<const char*>
{
};

TEST_P(Real_font, glyphs_advances_and_units_per_em_agree_with_harfbuzz)
{
    const std::string family = GetParam();
    const float size = 17.5f;
    const auto font = Skia_font::create(Font_description::make(family, size, Font_description::anti_aliased));
    ASSERT_TRUE(font->paint().typeface());
    // Fontconfig substitutes another face when a family is absent, so the name is checked before
    // anything is compared.
    ASSERT_EQ(font->paint().typeface()->family_name(), family) << "is the font package installed?";
    const auto code_points = corpus();
    const auto shaped = shaped_alone(font->paint().typeface()->file(), code_points);
    // Equal counts are what make the comparison by index valid.
    ASSERT_EQ(shaped.size(), code_points.size());

    const auto head = font->table_bytes(0x68656164); // 'head'
    ASSERT_EQ(head.size(), 54u);
    // The units per em are a big-endian 16-bit number at offset 18 of this table: bytes 08 00 give
    // 2048.
    const int units_per_em = head[18] << 8 | head[19];
    EXPECT_EQ(font->getUnitsPerEM(), units_per_em);
    EXPECT_EQ(std::memcmp(font->getFontTable(0x68656164), head.data(), head.size()), 0);

    int mapped = 0;
    for (std::size_t i = 0; i < code_points.size(); ++i) {
        const std::uint32_t glyph = font->mapCharToGlyph(code_points[i]);
        EXPECT_EQ(glyph, shaped[i].glyph) << std::hex << "U+" << code_points[i];
        mapped += glyph != 0 ? 1 : 0;
        Geometry::Point_2D advance;
        // The advance is asked for the shaper's glyph, so a mapping mismatch is reported once and
        // does not also upset the advance check.
        font->getGlyphAdvance(shaped[i].glyph, advance);
        // With 2048 units per em, 1024 units at size 17.5 are 8.75 pixels; the tolerance is 1/64
        // of a pixel.
        EXPECT_NEAR(advance.x, shaped[i].advance * size / units_per_em, 1.0 / 64) << std::hex << "U+" << code_points[i];
    }
    // Both sides could agree on glyph 0 throughout, so a minimum number of real glyphs is
    // required.
    EXPECT_GT(mapped, 40);
}

INSTANTIATE_TEST_SUITE_P(Debian_faces, Real_font,
    testing::Values("DejaVu Sans", "Liberation Sans", "Noto Sans Hebrew", "Noto Naskh Arabic", "Noto Sans Thai",
        "Noto Sans Devanagari"));

std::string matched_family(const std::string& family)
{
    // Takes just the first family name, as a face may list several, and the format adds no
    // newline, so the output can be compared directly.
    return command_output("fc-match -f '%{family[0]}' " + shell_quoted(family));
}

TEST(Font_naming, fontconfig_picks_the_faces_fc_match_names)
{
    // fc-match names Liberation Sans for Arial, and for "sans" and "" the
    // system's first sans face: DejaVu Sans with fonts-dejavu-core alone,
    // Noto Sans once fonts-noto-core is installed too.
    EXPECT_EQ(matched_family("Arial"), "Liberation Sans");
    EXPECT_EQ(Skia_font::create(Font_description::make("Arial", 12, 0))->paint().typeface()->family_name(),
        "Liberation Sans");
    for (const char* family : { "sans", "" }) {
        // The expected name is taken from the running system, then limited to the two known faces
        // so that an unexpected setup is noticed.
        const std::string expected = matched_family(family);
        EXPECT_TRUE(expected == "DejaVu Sans" || expected == "Noto Sans") << expected;
        EXPECT_EQ(Skia_font::create(Font_description::make(family, 12, 0))->paint().typeface()->family_name(), expected)
            << '"' << family << '"';
    }
    EXPECT_EQ(Kit::Typeface::default_typeface()->family_name(), matched_family("sans-serif"));
}

} // namespace real_font_oracle_test
