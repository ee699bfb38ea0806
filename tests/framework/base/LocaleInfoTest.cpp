#include "base/LocaleInfo.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>

namespace {

struct LocaleCase
{
    const char* given;
    const char* name;
    const char* languageCode;
    const char* countryCode;
    const char* vexaName;
    const char* scriptCode;
};

void PrintTo(const LocaleCase& c, std::ostream* out)
{
    *out << c.given;
}

class LocaleInfoNames : public ::testing::TestWithParam<LocaleCase>
{
};

TEST_P(LocaleInfoNames, NamesAndCodes)
{
    const LocaleCase& c = GetParam();
    const LocaleInfo info(QString::fromLatin1(c.given));
    EXPECT_EQ(info.name(), QLatin1String(c.name));
    EXPECT_EQ(info.languageCode(), QLatin1String(c.languageCode));
    EXPECT_EQ(info.countryCode(), QLatin1String(c.countryCode));
    EXPECT_EQ(info.vexaName(), QLatin1String(c.vexaName));
    EXPECT_EQ(info.scriptCode(), QLatin1String(c.scriptCode));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleInfoNames,
    ::testing::Values(LocaleCase { "pt_BR", "pt_BR", "pt", "BR", "pt-BR", "Latn" },
        LocaleCase { "de_AT", "de_AT", "de", "AT", "de", "Latn" },
        LocaleCase { "zh_SG", "zh_SG", "zh", "SG", "en", "Hans" }, LocaleCase { "C", "C", "C", "", "en", "" },
        LocaleCase { "fr_CA", "fr_CA", "fr", "CA", "fr", "Latn" },
        LocaleCase { "id_ID", "id_ID", "id", "ID", "id", "Latn" },
        LocaleCase { "it_IT", "it_IT", "it", "IT", "it", "Latn" },
        LocaleCase { "zh_TW", "zh_TW", "zh", "TW", "zh-TW", "Hant" },
        LocaleCase { "zh_Hant_HK", "zh_HK", "zh", "HK", "zh-HK", "Hant" },
        LocaleCase { "en_US", "en_US", "en", "US", "en", "Latn" },
        LocaleCase { "sr_Latn_RS", "sr_RS", "sr", "RS", "sr", "Latn" },
        LocaleCase { "ar-EG", "ar_EG", "ar", "EG", "ar", "Arab" },
        LocaleCase { "not a locale", "C", "C", "", "en", "" }));

TEST(LocaleInfo, EnglishNamesAndIetfName)
{
    const LocaleInfo austrian(QStringLiteral("de_AT"));
    EXPECT_EQ(austrian.languageName(), QStringLiteral("German"));
    EXPECT_EQ(austrian.countryName(), QStringLiteral("Austria"));
    EXPECT_EQ(austrian.scriptName(), QStringLiteral("Latin"));
    EXPECT_EQ(austrian.ietfName(), QStringLiteral("de-AT"));
    EXPECT_EQ(LocaleInfo(QStringLiteral("sr_Latn_RS")).ietfName(), QStringLiteral("sr-Latn"));
    EXPECT_EQ(LocaleInfo().name(), QLocale().name());
}

TEST(LocaleInfo, WritingTheNameResetsTheCachedName)
{
    LocaleInfo info(QStringLiteral("pt_BR"));
    QSignalSpy changed(&info, &LocaleInfo::localeChanged);
    EXPECT_EQ(info.vexaName(), QStringLiteral("pt-BR"));

    info.setName(QStringLiteral("pt_BR"));
    EXPECT_EQ(changed.count(), 0);

    info.setName(QStringLiteral("de_AT"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(info.vexaName(), QStringLiteral("de"));

    // Another spelling of the same locale is a different text: set again.
    info.setName(QStringLiteral("de-AT"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(info.name(), QStringLiteral("de_AT"));
}

TEST(LocaleInfo, ScriptCodesCoverEveryQtScript)
{
    const QRegularExpression iso15924(QStringLiteral("^[A-Z][a-z]{3}$"));
    QSet<QString> seen;
    for (int script = 1; script <= QLocale::LastScript; ++script) {
        const QString code = LocaleInfo::scriptCode(script);
        EXPECT_TRUE(iso15924.match(code).hasMatch()) << script << " " << code.toStdString();
        seen.insert(code);
    }
    EXPECT_EQ(seen.size(), int(QLocale::LastScript));

    EXPECT_EQ(LocaleInfo::scriptCode(QLocale::ArabicScript), QStringLiteral("Arab"));
    EXPECT_EQ(LocaleInfo::scriptCode(QLocale::ArmenianScript), QStringLiteral("Armn"));
    EXPECT_EQ(LocaleInfo::scriptCode(QLocale::VarangKshitiScript), QStringLiteral("Wara"));
    EXPECT_EQ(LocaleInfo::scriptCode(QLocale::AhomScript), QStringLiteral("Ahom"));
    EXPECT_EQ(LocaleInfo::scriptCode(QLocale::JamoScript), QStringLiteral("Jamo"));
    for (int outside : { int(QLocale::AnyScript), -1, QLocale::LastScript + 1, 100000 })
        EXPECT_EQ(LocaleInfo::scriptCode(outside), QString()) << outside;

    // Qt's own data names the script in a locale's BCP 47 name where it is
    // not the language's default; every such code must agree with the table.
    int checked = 0;
    for (const QLocale& locale :
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry)) {
        const QStringList parts = locale.bcp47Name().split(QLatin1Char('-'));
        if (parts.size() >= 2 && iso15924.match(parts.at(1)).hasMatch()) {
            EXPECT_EQ(LocaleInfo(locale).scriptCode(), parts.at(1)) << locale.bcp47Name().toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

TEST(LocaleInfo, MatchingLocaleNames)
{
    const LocaleInfo info;
    EXPECT_EQ(info.matchingLocaleNames(QStringLiteral("german"), QStringLiteral("AUSTRIA"), QString()),
        QStringList { QStringLiteral("de_AT") });
    // Serbian in Serbia exists in two scripts under one name.
    EXPECT_EQ(info.matchingLocaleNames(QStringLiteral("Serbian"), QStringLiteral("Serbia"), QString()),
        QStringList { QStringLiteral("sr_RS") });
    EXPECT_EQ(info.matchingLocaleNames(QStringLiteral("Serbian"), QString(), QStringLiteral("LatinScript")),
        (QStringList {
            QStringLiteral("sr_BA"), QStringLiteral("sr_ME"), QStringLiteral("sr_RS"), QStringLiteral("sr_XK") }));

    const QStringList all = info.matchingLocaleNames();
    EXPECT_GT(all.size(), 300);
    QStringList sorted = all;
    sorted.sort(Qt::CaseSensitive);
    EXPECT_EQ(all, sorted);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());
    EXPECT_TRUE(all.contains(QStringLiteral("en_US")));
    // An unknown key counts as any.
    EXPECT_EQ(info.matchingLocaleNames(QStringLiteral("Elvish"), QString(), QString()), all);
}

} // namespace
