/*
 * Maps a renderer code to its JSON type name; RendererTypeNone and unknown codes reach the default
 * branch and give a null QString.
 */
#include "symbology/RendererType.h"

namespace VexaRuntimeQt {

QString renderer_type_name(int type)
{
    switch (type) {
    case RendererTypeSimple:
        return QStringLiteral("simple");
    case RendererTypeUniqueValue:
        return QStringLiteral("uniqueValue");
    case RendererTypeClassBreaks:
        return QStringLiteral("classBreaks");
    case RendererTypeDictionary:
        return QStringLiteral("dictionary");
    default:
        return QString();
    }
}

} // namespace VexaRuntimeQt
