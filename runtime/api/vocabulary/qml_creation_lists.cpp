#include "vocabulary/qml_creation_lists.h"

namespace VexaRuntimeQt {

const QStringList& renderer_type_names()
{
    static const QStringList names { QStringLiteral("Renderer") };
    return names;
}

const QStringList& qml_import_list()
{
    static const QStringList imports { QStringLiteral("QtQuick 2.2"), QStringLiteral("Terrix.Velkit.Runtime 1.0") };
    return imports;
}

const QStringList& layer_initial_property_names()
{
    static const QStringList names {
        QStringLiteral("name"),
        QStringLiteral("description"),
        QStringLiteral("copyrightText"),
        QStringLiteral("opacity"),
        QStringLiteral("visible"),
        QStringLiteral("minScale"),
        QStringLiteral("maxScale"),
        QStringLiteral("serviceDescription"),
    };
    return names;
}

} // namespace VexaRuntimeQt
