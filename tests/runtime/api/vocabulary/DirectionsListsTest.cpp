/*
 * Pins the directions vocabulary: the ordered language codes and style names, the matching of a
 * requested locale to a listed code, and the resource path built from a style and a code. The
 * matcher forgives case and extra subtags, but the path builder takes a code only as the list
 * spells it. A request such as EN therefore names a resource only after the matcher has turned it
 * into en.
 */
#include "vocabulary/directions_lists.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

TEST(DirectionsLists, LanguagesAndStylesInOrder)
{
    EXPECT_EQ(directions_languages(),
        QStringList({ "ar", "de", "en", "es", "fr", "he", "it", "ja", "ko", "lt", "nl", "pl", "pt-BR", "pt-PT", "ru",
            "sv", "zh-CN" }));
    EXPECT_EQ(directions_style_names(), QStringList({ "NA Plenar", "NA Campus", "NA Navigation" }));
}

// An equal code wins whatever its case, and the result has the list's spelling. Otherwise a
// shorter prefix is tried: pt-BR-x gives pt-BR, but zh-TW gives empty text because plain zh is not
// listed.
TEST(DirectionsLanguageMatch, ExactThenLastPrefixIgnoringCase)
{
    const struct
    {
        const char* request;
        const char* language;
    } cases[] = {
        { "en", "en" },
        { "EN", "en" },
        { "en-GB", "en" },
        { "de-AT", "de" },
        { "pt", "" },
        { "pt-br", "pt-BR" },
        { "PT-pt", "pt-PT" },
        { "pt-BR-x", "pt-BR" },
        { "zh-cn", "zh-CN" },
        { "zh-TW", "" },
        { "e", "" },
        { "xx", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(match_directions_language(c.request), c.language) << c.request;
}

// The style is compared without case but not trimmed, so "NA Campus " with its trailing space
// falls back to the plenar folder like an unknown style.
TEST(DirectionsLanguageResource, FolderByStyleIgnoringCase)
{
    const struct
    {
        const char* style;
        const char* resource;
    } cases[] = {
        { "NA Campus", ":/routing/res/na/campus/en.json" },
        { "na campus", ":/routing/res/na/campus/en.json" },
        { "NA NAVIGATION", ":/routing/res/na/navigation/en.json" },
        { "NA Plenar", ":/routing/res/na/plenar/en.json" },
        { "NA Campus ", ":/routing/res/na/plenar/en.json" },
        { "Walking", ":/routing/res/na/plenar/en.json" },
        { "", ":/routing/res/na/plenar/en.json" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(directions_language_resource(c.style, "en"), c.resource) << c.style;
    EXPECT_EQ(directions_language_resource("NA Navigation", "pt-BR"), ":/routing/res/na/navigation/pt-BR.json");
}

// The code becomes part of the path, so anything but an exact list entry gives empty text, even
// pt-br for pt-BR.
TEST(DirectionsLanguageResource, OnlyTheListedCodesNameAResource)
{
    for (const QString& language : directions_languages())
        EXPECT_EQ(directions_language_resource("NA Campus", language), ":/routing/res/na/campus/" + language + ".json");
    for (const char* language : { "EN", "en-US", "de_DE", "pt-br", "../en", "en/../../plenar/en", "", "en ", "xx" })
        EXPECT_TRUE(directions_language_resource("NA Plenar", language).isEmpty()) << language;
}
