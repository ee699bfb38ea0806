#pragma once

#include "routing/CostAttribute.h"
#include "routing/RestrictionAttribute.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

// What a transportation network offers a route solve.
class Network_description
{
public:
    virtual ~Network_description() = default;

    // A route service's description ("networkDataset" with its
    // "networkAttributes", "attributeParameterValues", the directions lists
    // and defaults). Adds to the lists, never clears them; false, and the
    // rest unread, at a cost attribute without a name.
    bool from_json(const QString& json);

    void set_name(const QString& value) { name = value; }
    void set_cost_attributes(const QList<CostAttribute>& value) { cost_attributes = value; }
    void set_restriction_attributes(const QList<RestrictionAttribute>& value) { restriction_attributes = value; }
    void set_supported_directions_languages(const QStringList& value) { supported_directions_languages = value; }
    void set_supported_directions_styles(const QStringList& value) { supported_directions_styles = value; }
    QString directions_time_attribute_name() const { return directions_time_attribute; }
    QString impedance_name() const { return impedance; }
    QStringList accumulate_names() const { return accumulate_attribute_names; }

    bool is_empty() const;

    QString name;
    QList<CostAttribute> cost_attributes;
    QList<RestrictionAttribute> restriction_attributes;
    QStringList supported_directions_languages;
    QStringList supported_directions_styles;
    QString default_language;
    QString directions_time_attribute;
    QString impedance;
    QStringList accumulate_attribute_names;
};

} // namespace VexaRuntimeQt
