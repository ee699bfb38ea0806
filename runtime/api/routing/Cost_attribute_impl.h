#pragma once

#include "routing/AttributeParameter.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

struct Cost_attribute_impl
{
    virtual ~Cost_attribute_impl() = default;

    QString name;
    // An AttributeUnits code, kept as given.
    int units = 0;
    QList<AttributeParameter> parameters;
};

} // namespace VexaRuntimeQt
