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

// The framework's dialogs carry their texts in every catalogue but the
// English one, which is empty.
TEST(FrameworkTranslator, DialogTextsInEveryLanguage)
{
    initLanguages();
    const char* const languages[]
        = { "ar", "cs", "da", "de", "el", "es", "et", "fi", "fr", "he", "hr", "it", "ja", "ko", "lt", "lv", "nb_NO",
              "nl", "pl", "pt_BR", "pt_PT", "ro", "ru", "sr", "sv", "th", "tr", "vi", "zh_CN", "zh_HK", "zh_TW" };
    const struct
    {
        const char* context;
        const char* source;
    } texts[] = { { "CameraProperties", "Flash" }, { "CameraProperties", "White Balance" },
        { "CameraProperties", "Contrast" }, { "CameraProperties", "Saturation" }, { "CameraProperties", "Sharpening" },
        { "CameraProperties", "Orientation" }, { "CameraProperties", "Camera" }, { "CameraProperties", "Auto" },
        { "CameraProperties", "Off" }, { "CameraProperties", "Red Eye" }, { "CameraProperties", "Fill" },
        { "CameraProperties", "Sunlight" }, { "CameraProperties", "Cloudy" }, { "CameraProperties", "Tungsten" },
        { "CameraProperties", "Fluorescent" }, { "CameraProperties", "Orientation:" },
        { "ImageCaptureDialog", "Capture" }, { "ImageChooserDialog", "Images" } };
    for (const char* language : languages) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/languages/VelkitPlugin_%1.qm").arg(QLatin1String(language))))
            << language;
        for (const auto& text : texts)
            EXPECT_FALSE(translator.translate(text.context, text.source).isEmpty()) << language << " " << text.source;
    }

    const struct
    {
        const char* language;
        const char* images;
        const char* capture;
    } samples[] = { { "de", "Bilder", "Aufnehmen" }, { "fr", "Images", "Capturer" }, { "ja", "画像", "撮影" },
        { "pt_BR", "Imagens", "Capturar" } };
    for (const auto& sample : samples) {
        QTranslator translator;
        ASSERT_TRUE(
            translator.load(QStringLiteral(":/languages/VelkitPlugin_%1.qm").arg(QLatin1String(sample.language))));
        EXPECT_EQ(translator.translate("ImageChooserDialog", "Images"), QString::fromUtf8(sample.images))
            << sample.language;
        EXPECT_EQ(translator.translate("ImageCaptureDialog", "Capture"), QString::fromUtf8(sample.capture))
            << sample.language;
    }

    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/languages/VelkitPlugin_en.qm")));
    EXPECT_TRUE(english.isEmpty());
}

TEST(FrameworkTranslator, SystemLocaleNameFollowsLanguage)
{
    // The tests run with LANG=en_US.UTF-8.
    EXPECT_EQ(FrameworkTranslator::systemLocaleName(), QStringLiteral("en_US"));
}

} // namespace
