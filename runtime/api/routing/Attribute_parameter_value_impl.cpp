/*
 * Reads the three texts of an attribute parameter value from one JSON object.
 */
#include "routing/Attribute_parameter_value_impl.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

Attribute_parameter_value_impl::Attribute_parameter_value_impl(QObject* parent)
    : Object_impl(parent)
{ }

Attribute_parameter_value_impl::~Attribute_parameter_value_impl() = default;

void Attribute_parameter_value_impl::from_json(const QString& json)
{
    // A fresh map per call, so nothing of an earlier object remains.
    QVariantMap object;
    json_to_variant_map(object, json);
    attribute_name = object.value(QStringLiteral("attributeName")).toString();
    parameter_name = object.value(QStringLiteral("parameterName")).toString();
    // A JSON number is converted too: 12 becomes the text "12".
    value = object.value(QStringLiteral("value")).toString();
}

} // namespace VexaRuntimeQt
