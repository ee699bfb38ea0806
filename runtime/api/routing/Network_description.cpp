/*
 * Reads a route service's JSON description into cost and restriction attributes, default settings
 * and supported choices. Parameter values are listed apart from the attributes that use them, so
 * they are indexed first and joined by name while the attributes are read. Lists grow with
 * repeated readings, while single texts are overwritten.
 */
#include "routing/Network_description.h"

#include "core/json_to_variant.h"
#include "routing/AttributeUnits.h"

#include <QMap>
#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// A value that is not a list adds nothing; duplicates are kept.
void append_texts(QStringList& list, const QVariant& array)
{
    const QVariantList elements = array.toList();
    for (const QVariant& element : elements)
        list.append(element.toString());
}

} // namespace

bool Network_description::from_json(const QString& json)
{
    QVariantMap object;
    // Text that does not parse is treated as an empty object: the lists stay as they were, the
    // three default texts below become empty, and the result is true.
    if (!json_to_variant_map(object, json))
        object.clear();

    // Parameter values by attribute, then by parameter; the last entry wins.
    QMap<QString, QMap<QString, QString>> values;
    const QVariantList value_list = object.value(QStringLiteral("attributeParameterValues")).toList();
    for (const QVariant& element : value_list) {
        const QVariantMap entry = element.toMap();
        // An entry with attribute "Height", parameter "Limit" and value 4 is stored as
        // values["Height"]["Limit"] = "4".
        values[entry.value(QStringLiteral("attributeName")).toString()]
              [entry.value(QStringLiteral("parameterName")).toString()]
            = entry.value(QStringLiteral("value")).toString();
    }

    const QVariantMap dataset = object.value(QStringLiteral("networkDataset")).toMap();
    if (!dataset.isEmpty()) {
        name = dataset.value(QStringLiteral("name")).toString();
        const QVariantList attributes = dataset.value(QStringLiteral("networkAttributes")).toList();
        for (const QVariant& element : attributes) {
            const QVariantMap attribute = element.toMap();
            const QString attribute_name = attribute.value(QStringLiteral("name")).toString();
            const QString usage = attribute.value(QStringLiteral("usageType")).toString();
            // constFind leaves the map unchanged, where operator[] would add an empty entry for an
            // attribute without values.
            const auto own_values = values.constFind(attribute_name);
            QList<AttributeParameter> parameters;
            const QVariantList names = attribute.value(QStringLiteral("parameterNames")).toList();
            for (const QVariant& parameter : names) {
                const QString parameter_name = parameter.toString();
                // A parameter with no listed value is still added, with an empty text, so the
                // parameters match "parameterNames" in number and order.
                parameters.append(AttributeParameter(parameter_name,
                    own_values == values.constEnd() ? QString() : own_values->value(parameter_name)));
            }
            // Attributes of other usage types are passed over without an error.
            if (usage == QLatin1String("vexaNAUTCost")) {
                // Leaving here also skips the defaults and supported lists below, which keep their
                // former content. Restrictions have no such name check.
                if (attribute_name.isEmpty())
                    return false;
                cost_attributes.append(CostAttribute(attribute_name,
                    attribute_units_from_rest_string(attribute.value(QStringLiteral("units")).toString()), parameters));
            } else if (usage == QLatin1String("vexaNAUTRestriction")) {
                restriction_attributes.append(RestrictionAttribute(attribute_name,
                    attribute.value(QStringLiteral("restrictionUsageParameterName")).toString(), parameters));
            }
        }
    }
    // Assigned even when the key is missing, so a second reading can empty these three.
    default_language = object.value(QStringLiteral("defaultLanguage")).toString();
    directions_time_attribute = object.value(QStringLiteral("directionsTimeAttribute")).toString();
    impedance = object.value(QStringLiteral("impedance")).toString();
    append_texts(supported_directions_languages, object.value(QStringLiteral("directionsSupportedLanguages")));
    append_texts(supported_directions_styles, object.value(QStringLiteral("directionsStyleNames")));
    append_texts(accumulate_attribute_names, object.value(QStringLiteral("accumulateAttributeNames")));
    return true;
}

// A dataset that has no name and only attributes of other usage types still counts as empty, since
// nothing of it is stored.
bool Network_description::is_empty() const
{
    return name.isEmpty() && cost_attributes.isEmpty() && restriction_attributes.isEmpty()
        && supported_directions_languages.isEmpty() && supported_directions_styles.isEmpty()
        && default_language.isEmpty() && directions_time_attribute.isEmpty() && impedance.isEmpty()
        && accumulate_attribute_names.isEmpty();
}

} // namespace VexaRuntimeQt
