/*
 * Checks which translation catalogues are loaded for a locale, and which shapes of the
 * "translations" entry are accepted. The locale cases go through load() with a whole app info map,
 * while the shape cases also call loadFiles() with a single entry. Both look below a resource
 * folder that is shared by the process, which the fixture points at the build folder and then sets
 * back.
 */
#include "Translations.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

const QVariantMap kEntry { { QStringLiteral("path"), QStringLiteral("languages") },
    { QStringLiteral("fileName"), QStringList { QStringLiteral("TallyformApp"), QStringLiteral("qtquickcontrols") } } };

// Strips the folders, so the expected lists hold on any machine and still compare the order of the
// files.
QStringList names(const QStringList& paths)
{
    QStringList result;
    for (const QString& path : paths)
        result << QFileInfo(path).fileName();
    return result;
}

class TranslationsTest : public ::testing::Test
{
protected:
    // The setting is static and would otherwise carry over into later tests.
    void SetUp() override { Translations::setResourceFolder(QStringLiteral(TALLYFORM_APP_HOST_BUILD_DIR)); }
    void TearDown() override { Translations::setResourceFolder(QStringLiteral(":/qml/")); }
};

struct LocaleCase
{
    const char* locale;
    QStringList expected;
};

// Joins the fixture's folder set-up with the parameter, which plain TestWithParam would not bring
// along.
class TranslationsLocale : public TranslationsTest, public ::testing::WithParamInterface<LocaleCase>
{
};

TEST_P(TranslationsLocale, LoadsTheCataloguesOfTheLanguage)
{
    const QVariantMap appInfo { { QStringLiteral("translations"), kEntry } };
    EXPECT_EQ(names(Translations::load(appInfo, QString::fromLatin1(GetParam().locale))), GetParam().expected)
        << GetParam().locale;
}

INSTANTIATE_TEST_SUITE_P(Locales, TranslationsLocale,
    ::testing::Values(
        // "de" is de_DE, which falls back to the language alone.
        LocaleCase { "de", { QStringLiteral("TallyformApp_de.qm"), QStringLiteral("qtquickcontrols_de.qm") } },
        LocaleCase { "pt_BR", { QStringLiteral("TallyformApp_pt_BR.qm"), QStringLiteral("qtquickcontrols_pt_BR.qm") } },
        // The controls need no English catalogue.
        LocaleCase { "en", { QStringLiteral("TallyformApp_en.qm") } }, LocaleCase { "xx", {} }));

TEST_F(TranslationsTest, EntryShapes)
{
    const QVariantMap single { { QStringLiteral("path"), QStringLiteral("languages") },
        { QStringLiteral("fileName"), QStringLiteral("TallyformApp") } };
    EXPECT_EQ(names(Translations::loadFiles(single, QStringLiteral("fr"))),
        QStringList { QStringLiteral("TallyformApp_fr.qm") });

    // Only the two maps count: 42 and "x" are skipped without stopping the rest, and the repeated
    // entry is loaded twice, which gives 2.
    const QVariantMap list { { QStringLiteral("translations"),
        QVariantList { 42, single, QStringLiteral("x"), single } } };
    EXPECT_EQ(Translations::load(list, QStringLiteral("fr")).size(), 2);

    QVariantMap noPath = single;
    noPath.remove(QStringLiteral("path"));
    EXPECT_TRUE(Translations::loadFiles(noPath, QStringLiteral("fr")).isEmpty());
    QVariantMap nullName = single;
    // The key is present here but holds null, which has to give the same empty result as the
    // missing path above.
    nullName[QStringLiteral("fileName")] = QVariant::fromValue(nullptr);
    EXPECT_TRUE(Translations::loadFiles(nullName, QStringLiteral("fr")).isEmpty());
    EXPECT_TRUE(Translations::load({}, QStringLiteral("fr")).isEmpty());
}

} // namespace
