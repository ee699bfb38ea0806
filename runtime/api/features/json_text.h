#pragma once

#include <QString>

namespace VexaRuntimeQt {

// A text member as the writers put it: the JSON writer writes a null QString
// as null, so an unset text is handed over empty and comes out as "".
inline QString json_text(const QString& text)
{
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace VexaRuntimeQt
