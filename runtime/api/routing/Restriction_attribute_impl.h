#pragma once

#include "routing/AttributeParameter.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

struct Restriction_attribute_impl
{
    virtual ~Restriction_attribute_impl() = default;

    QString name;
    // The name of the parameter that carries the restriction's usage.
    QString restrictionUsageName;
    QList<AttributeParameter> parameters;
};

} // namespace VexaRuntimeQt
