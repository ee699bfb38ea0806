#pragma once

// The directions languages and styles the local route task offers, and how a
// request picks its language file.

#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

// The 17 supported language codes, in the order reported.
const QStringList& directions_languages();

// The supported style names; the first is the default style.
const QStringList& directions_style_names();

// The supported language a request names: an entry equal to it ignoring case,
// else the last entry it starts with (ignoring case), else the empty text.
QString match_directions_language(const QString& request);

// The resource holding `language`'s texts for `style`: ":/routing/res/na/"
// followed by the style's folder, "/", the language and ".json". "NA Campus"
// and "NA Navigation" (ignoring case) have folders of their own; every other
// name reads the default style's folder. Empty for a language that is not one
// of directions_languages() exactly (match_directions_language finds it).
QString directions_language_resource(const QString& style, const QString& language);

} // namespace VexaRuntimeQt
