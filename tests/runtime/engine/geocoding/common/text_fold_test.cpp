/*
 * Checks the case folding, character classes and comparisons that work on single UTF-16 units,
 * along with the ASCII-only helpers for byte strings. Each folding case starts from the original
 * text twice, once for upper and once for lower case.
 */
#include "geocoding/common/text_fold.h"

#include <gtest/gtest.h>

#include <string>

namespace text_fold_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

TEST(Text_fold, upper_and_lower_case_unit_by_unit)
{
    struct Case
    {
        std::u16string text;
        std::u16string upper;
        std::u16string lower;
    };
    // Folding keeps the number of units in every case here. Surrogates, paired or alone, come back
    // as they were.
    const Case cases[] = {
        { u"Main St. 12", u"MAIN ST. 12", u"main st. 12" },
        { u"Straße", u"STRAßE", u"straße" }, // ß has no simple upper case of one unit
        { u"Rue de l'Église", u"RUE DE L'ÉGLISE", u"rue de l'église" }, { u"Ōdōri", u"ŌDŌRI", u"ōdōri" },
        { u"улица Ленина", u"УЛИЦА ЛЕНИНА", u"улица ленина" },
        { u"\xD801\xDC28", u"\xD801\xDC28", u"\xD801\xDC28" }, // Deseret: outside the BMP, unchanged
        { std::u16string(1, char16_t(0xDC00)), std::u16string(1, char16_t(0xDC00)),
            std::u16string(1, char16_t(0xDC00)) },
        { u"ﬀ", u"ﬀ", u"ﬀ" }, // full mapping would be "FF": the simple one keeps one unit
    };
    for (const Case& c : cases) {
        // The functions change their argument in place, so each direction gets a fresh copy.
        std::u16string upper = c.text;
        Geocoding::to_upper_text(upper);
        EXPECT_EQ(upper, c.upper);
        std::u16string lower = c.text;
        Geocoding::to_lower_text(lower);
        EXPECT_EQ(lower, c.lower);
    }
}

TEST(Text_fold, classes_and_comparisons)
{
    for (char16_t space : { u' ', u'\t', u'\n', u'\v', u'\f', u'\r', char16_t(0x2003), char16_t(0x3000) })
        EXPECT_TRUE(Geocoding::is_space_unit(space)) << int(space);
    // Neither the control character U+001C nor a lone surrogate counts as white space.
    for (char16_t other : { u'a', u'\0', char16_t(0x1C), char16_t(0xD800) })
        EXPECT_FALSE(Geocoding::is_space_unit(other)) << int(other);
    EXPECT_TRUE(Geocoding::is_digit_unit(u'7'));
    EXPECT_TRUE(Geocoding::is_digit_unit(char16_t(0x0663))); // Arabic-Indic three
    EXPECT_FALSE(Geocoding::is_digit_unit(u'x'));
    EXPECT_TRUE(Geocoding::is_alpha_unit(u'Z'));
    EXPECT_TRUE(Geocoding::is_alpha_unit(u'ж'));
    EXPECT_FALSE(Geocoding::is_alpha_unit(u'_'));

    EXPECT_TRUE(Geocoding::equal_ignoring_case(u"Ленина", u"ЛЕНИНА"));
    EXPECT_FALSE(Geocoding::equal_ignoring_case(u"Lenin", u"Lenina"));
    EXPECT_TRUE(Geocoding::equal_ignoring_ascii_case("MaxCandidates", "maxcandidates"));
    // The literals are split because a hex escape takes in every hex digit that follows: without
    // the break, the e would become part of \x9F. The texts differ in length as well as in case.
    EXPECT_FALSE(Geocoding::equal_ignoring_ascii_case("Stra\xC3\x9F"
                                                      "e",
        "STRA\xC3\x9F"
        "E2"));
    EXPECT_TRUE(Geocoding::starts_with_ignoring_ascii_case("COMPONENT_SCORE.Street", "component_score."));
    EXPECT_EQ(Geocoding::trim_white_space(" \t\r key \v\f\n"), "key");
}

} // namespace text_fold_test
