#include "base/FrameworkTranslator.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTranslator>

// Resources of a static library are registered by hand (outside any namespace).
static void initLanguages()
{
    Q_INIT_RESOURCE(velkit_languages);
}

namespace {

struct TranslatorCase
{
    const char* locale;
    const char* file; // nullptr: nothing loads
};

class FrameworkTranslatorLoad : public ::testing::TestWithParam<TranslatorCase>
{
};

TEST_P(FrameworkTranslatorLoad, FallsBackToShorterNames)
{
    initLanguages();
    QTranslator translator;
    const TranslatorCase& c = GetParam();
    const bool loaded = FrameworkTranslator::load(translator, QString::fromLatin1(c.locale));
    if (!c.file) {
        EXPECT_FALSE(loaded) << c.locale;
        return;
    }
    ASSERT_TRUE(loaded) << c.locale;
    EXPECT_EQ(QFileInfo(translator.filePath()).fileName(), QString::fromLatin1(c.file));
}

INSTANTIATE_TEST_SUITE_P(Locales, FrameworkTranslatorLoad,
    ::testing::Values(TranslatorCase { "pt_BR", "VelkitPlugin_pt_BR.qm" },
        TranslatorCase { "fr_CA", "VelkitPlugin_fr.qm" }, TranslatorCase { "de_AT", "VelkitPlugin_de.qm" },
        TranslatorCase { "zh_TW", "VelkitPlugin_zh_TW.qm" }, TranslatorCase { "sw_KE", nullptr }));

TEST(FrameworkTranslator, SystemLocaleNameFollowsLanguage)
{
    // The tests run with LANG=en_US.UTF-8.
    EXPECT_EQ(FrameworkTranslator::systemLocaleName(), QStringLiteral("en_US"));
}

} // namespace
