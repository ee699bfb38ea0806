/*
 * Derives names and codes from one QLocale held in m_locale. The getters compute their result on
 * each call, except vexaName, which caches it until setName replaces the locale. The static
 * methods need no instance: they turn script numbers into codes through a table, and enumeration
 * keys into QLocale values through EnumUtility to list matching locales.
 */
#include "LocaleInfo.h"

#include "EnumUtility.h"

#include <QMetaEnum>
#include <QSet>
#include <array>

namespace {

// ISO 15924 codes indexed by QLocale::Script, through every script Qt 5.15
// defines; index 0 (any script) has none.
constexpr std::array<const char*, 142> kScriptCodes = {
    "",
    "Arab",
    "Cyrl",
    "Dsrt",
    "Guru",
    "Hans",
    "Hant",
    "Latn",
    "Mong",
    "Tfng",
    "Armn",
    "Beng",
    "Cher",
    "Deva",
    "Ethi",
    "Geor",
    "Grek",
    "Gujr",
    "Hebr",
    "Jpan",
    "Khmr",
    "Knda",
    "Kore",
    "Laoo",
    "Mlym",
    "Mymr",
    "Orya",
    "Taml",
    "Telu",
    "Thaa",
    "Thai",
    "Tibt",
    "Sinh",
    "Syrc",
    "Yiii",
    "Vaii",
    "Avst",
    "Bali",
    "Bamu",
    "Batk",
    "Bopo",
    "Brah",
    "Bugi",
    "Buhd",
    "Cans",
    "Cari",
    "Cakm",
    "Cham",
    "Copt",
    "Cprt",
    "Egyp",
    "Lisu",
    "Glag",
    "Goth",
    "Hani",
    "Hang",
    "Hano",
    "Armi",
    "Phli",
    "Prti",
    "Java",
    "Kthi",
    "Kana",
    "Kali",
    "Khar",
    "Lana",
    "Lepc",
    "Limb",
    "Linb",
    "Lyci",
    "Lydi",
    "Mand",
    "Mtei",
    "Mero",
    "Merc",
    "Nkoo",
    "Talu",
    "Ogam",
    "Olck",
    "Ital",
    "Xpeo",
    "Sarb",
    "Orkh",
    "Osma",
    "Phag",
    "Phnx",
    "Plrd",
    "Rjng",
    "Runr",
    "Samr",
    "Saur",
    "Shrd",
    "Shaw",
    "Sora",
    "Xsux",
    "Sund",
    "Sylo",
    "Tglg",
    "Tagb",
    "Tale",
    "Tavt",
    "Takr",
    "Ugar",
    "Brai",
    "Hira",
    "Aghb",
    "Bass",
    "Dupl",
    "Elba",
    "Gran",
    "Hmng",
    "Khoj",
    "Lina",
    "Mahj",
    "Mani",
    "Mend",
    "Modi",
    "Mroo",
    "Narb",
    "Nbat",
    "Palm",
    "Pauc",
    "Perm",
    "Phlp",
    "Sidd",
    "Sind",
    "Tirh",
    "Wara",
    "Ahom",
    "Hluw",
    "Hatr",
    "Mult",
    "Hung",
    "Sgnw",
    "Adlm",
    "Bhks",
    "Marc",
    "Newa",
    "Osge",
    "Tang",
    "Hanb",
    "Jamo",
};
// A Qt version with a different last script stops the build here. Only the count is checked, not
// the order, so each code must stand at its enumerator's number: QLocale::LatinScript is 7 and
// "Latn" is at index 7.
static_assert(kScriptCodes.size() == size_t(QLocale::LastScript) + 1, "one code for every script Qt defines");

// QLocale is no QObject, but it has a static meta-object, through which its enumerations can be
// found by name.
QMetaEnum localeEnum(const char* name)
{
    return EnumUtility::enumerator(&QLocale::staticMetaObject, name);
}

} // namespace

LocaleInfo::LocaleInfo(QObject* parent)
    : QObject(parent)
{ }

LocaleInfo::LocaleInfo(const QLocale& locale, QObject* parent)
    : QObject(parent)
    , m_locale(locale)
{ }

LocaleInfo::LocaleInfo(const QString& name, QObject* parent)
    : QObject(parent)
    , m_locale(name)
{ }

void LocaleInfo::setName(const QString& name)
{
    // The comparison uses the name as QLocale resolves it, with a country filled in: a locale made
    // from "de" reports "de_DE".
    if (name == m_locale.name())
        return;
    // The cached name must go before the signal, since a listener that reads vexaName in response
    // would otherwise get the previous locale's name.
    m_vexaName.clear();
    m_locale = QLocale(name);
    emit localeChanged();
}

QString LocaleInfo::languageCode() const
{
    const QString localeName = name();
    // "de_AT" gives "de"; a name without an underscore, such as "C", is returned whole.
    return localeName.section(QLatin1Char('_'), 0, 0);
}

QString LocaleInfo::countryCode() const
{
    const QString localeName = name();
    const int separator = localeName.indexOf(QLatin1Char('_'));
    // For "de_AT" the separator is at 2 and the rest from 3 is "AT"; the "C" locale has no
    // separator and gives an empty string.
    return separator < 0 ? QString() : localeName.mid(separator + 1);
}

const QStringList& LocaleInfo::supportedLanguages()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid. Entries with a country use a hyphen, unlike QLocale::name with its underscore.
    static const QStringList languages = {
        QStringLiteral("ar"),
        QStringLiteral("bs"),
        QStringLiteral("cs"),
        QStringLiteral("da"),
        QStringLiteral("de"),
        QStringLiteral("el"),
        QStringLiteral("en"),
        QStringLiteral("es"),
        QStringLiteral("et"),
        QStringLiteral("fi"),
        QStringLiteral("fr"),
        QStringLiteral("he"),
        QStringLiteral("hr"),
        QStringLiteral("hu"),
        QStringLiteral("id"),
        QStringLiteral("it"),
        QStringLiteral("iw"),
        QStringLiteral("ja"),
        QStringLiteral("ko"),
        QStringLiteral("lt"),
        QStringLiteral("lv"),
        QStringLiteral("nb"),
        QStringLiteral("nl"),
        QStringLiteral("pl"),
        QStringLiteral("pt-BR"),
        QStringLiteral("pt-PT"),
        QStringLiteral("ro"),
        QStringLiteral("ru"),
        QStringLiteral("sr"),
        QStringLiteral("sv"),
        QStringLiteral("th"),
        QStringLiteral("tr"),
        QStringLiteral("vi"),
        QStringLiteral("zh-CN"),
        QStringLiteral("zh-HK"),
        QStringLiteral("zh-TW"),
    };
    return languages;
}

QString LocaleInfo::vexaName() const
{
    // Each branch below stores a non-empty name, so an empty cache can only mean that nothing has
    // been computed for this locale yet.
    if (m_vexaName.isEmpty()) {
        const QString language = languageCode();
        // The more specific name is tried first. "pt_BR" becomes "pt-BR", which is listed; "de_AT"
        // becomes "de-AT", which is not, so "de" is taken; "C" gives "C-" and then "C", neither
        // listed, and ends at "en".
        const QString withCountry = language + QLatin1Char('-') + countryCode();
        const QStringList& supported = supportedLanguages();
        if (supported.contains(withCountry))
            m_vexaName = withCountry;
        else if (supported.contains(language))
            m_vexaName = language;
        else
            m_vexaName = QStringLiteral("en");
    }
    return m_vexaName;
}

QString LocaleInfo::scriptCode(int script)
{
    // The check keeps the index inside the table: 141 is the last valid number and 142 gives an
    // empty string.
    if (script < 0 || size_t(script) >= kScriptCodes.size())
        return QString();
    return QString::fromLatin1(kScriptCodes[size_t(script)]);
}

QStringList LocaleInfo::localeNames(const QString& language, const QString& country, const QString& script)
{
    // 0 is the "any" enumerator in all three enumerations, so a key that is not found widens the
    // search instead of failing it.
    const auto languageValue = QLocale::Language(EnumUtility::enumValue(localeEnum("Language"), language, 0));
    const auto countryValue = QLocale::Country(EnumUtility::enumValue(localeEnum("Country"), country, 0));
    const auto scriptValue = QLocale::Script(EnumUtility::enumValue(localeEnum("Script"), script, 0));

    QStringList names;
    QSet<QString> seen;
    // matchingLocales takes the script before the country, the reverse of this method's own
    // parameter order.
    const QList<QLocale> locales = QLocale::matchingLocales(languageValue, scriptValue, countryValue);
    for (const QLocale& locale : locales) {
        const QString localeName = locale.name();
        // QLocale::name leaves out the script, so the Cyrillic and Latin locales of Serbian in
        // Serbia both report "sr_RS"; the set lets such a name in once.
        if (!seen.contains(localeName)) {
            seen.insert(localeName);
            names.append(localeName);
        }
    }
    names.sort(Qt::CaseSensitive);
    return names;
}

QStringList LocaleInfo::matchingLocaleNames(
    const QString& language, const QString& country, const QString& script) const
{
    // Gives QML access to the static search; the result does not depend on this object's own
    // locale.
    return localeNames(language, country, script);
}
