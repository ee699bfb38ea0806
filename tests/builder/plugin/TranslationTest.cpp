// The translators the plugin installs for the system's language, in test
// hosts started with that language (hosted/Translations.qml): the plugin's
// catalogue with its fall-back to the language alone, Qt Quick Controls' and
// Qt's own from the plugin's resources, and nothing for other languages.

#include "HostRun.h"
#include "SignedLines.h"

#include <gtest/gtest.h>

namespace TranslationTest {

const QString kTranslationsQml = QStringLiteral(LOOMCRAFT_HOSTED_QML_DIR "/Translations.qml");

struct Language
{
    const char* locale;
    const char* plugin;
    const char* controls;
    const char* qt;
};

class LoomcraftTranslations : public ::testing::TestWithParam<Language>
{
};

TEST_P(LoomcraftTranslations, installsTheCataloguesOfTheSystemLanguage)
{
    const Language& language = GetParam();
    const QString locale = QLatin1String(language.locale);
    HostRun host(kTranslationsQml, {},
        { QStringLiteral("LANGUAGE=") + locale, QStringLiteral("LANG=") + locale + QStringLiteral(".UTF-8"),
            QStringLiteral("LC_ALL=") });
    ASSERT_TRUE(host.close()) << host.log().toStdString();
    EXPECT_EQ(host.lines(),
        QStringList({ QStringLiteral("plugin ") + QString::fromUtf8(language.plugin),
            QStringLiteral("controls ") + QString::fromUtf8(language.controls),
            QStringLiteral("qt ") + QString::fromUtf8(language.qt) }));

    const QString log = host.log();
    EXPECT_FALSE(log.contains(QLatin1String("installTranslator() Failed"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QLatin1String("|critical|"))) << log.toStdString();
    for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("Terrix.Loomcraft."))) {
            EXPECT_TRUE(beginsWithSignature(line.section(QLatin1Char('|'), 2))) << line.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LoomcraftTranslations,
    ::testing::Values(Language { "de_DE", "Anmelden", "Ja", "Abbrechen" },
        Language { "nb_NO", "Logg på", "Yes", "Cancel" }, Language { "en_US", "Sign in", "Yes", "Cancel" },
        // Outside the list: no catalogue at all.
        Language { "is_IS", "Sign in", "Yes", "Cancel" }),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.locale); });

} // namespace TranslationTest
