#include "vocabulary/directions_lists.h"

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String default_style_name { "NA Plenar"_latin1 };
constexpr QLatin1String campus_style_name { "NA Campus"_latin1 };
constexpr QLatin1String navigation_style_name { "NA Navigation"_latin1 };

constexpr QLatin1String default_style_folder { "plenar"_latin1 };
constexpr QLatin1String campus_style_folder { "campus"_latin1 };
constexpr QLatin1String navigation_style_folder { "navigation"_latin1 };

constexpr QLatin1String language_resource_root { ":/routing/res/na/"_latin1 };
constexpr QLatin1String language_resource_suffix { ".json"_latin1 };

QLatin1String style_folder(const QString& style)
{
    if (style.compare(campus_style_name, Qt::CaseInsensitive) == 0)
        return campus_style_folder;
    if (style.compare(navigation_style_name, Qt::CaseInsensitive) == 0)
        return navigation_style_folder;
    return default_style_folder;
}

} // namespace

const QStringList& directions_languages()
{
    static const QStringList languages {
        QStringLiteral("ar"),
        QStringLiteral("de"),
        QStringLiteral("en"),
        QStringLiteral("es"),
        QStringLiteral("fr"),
        QStringLiteral("he"),
        QStringLiteral("it"),
        QStringLiteral("ja"),
        QStringLiteral("ko"),
        QStringLiteral("lt"),
        QStringLiteral("nl"),
        QStringLiteral("pl"),
        QStringLiteral("pt-BR"),
        QStringLiteral("pt-PT"),
        QStringLiteral("ru"),
        QStringLiteral("sv"),
        QStringLiteral("zh-CN"),
    };
    return languages;
}

const QStringList& directions_style_names()
{
    static const QStringList names { default_style_name, campus_style_name, navigation_style_name };
    return names;
}

QString match_directions_language(const QString& request)
{
    if (request.isEmpty())
        return QString();
    QString prefix_match;
    for (const QString& language : directions_languages()) {
        if (request.compare(language, Qt::CaseInsensitive) == 0)
            return language;
        if (request.startsWith(language, Qt::CaseInsensitive))
            prefix_match = language;
    }
    return prefix_match;
}

QString directions_language_resource(const QString& style, const QString& language)
{
    // Only the list's own codes become part of a resource name; a caller's
    // text ("../en", "en/../../x") never does.
    if (!directions_languages().contains(language))
        return QString();
    return language_resource_root + style_folder(style) + QLatin1Char('/') + language + language_resource_suffix;
}

} // namespace VexaRuntimeQt
