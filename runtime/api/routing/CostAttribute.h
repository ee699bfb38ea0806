#pragma once

#include "routing/AttributeParameter.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Cost_attribute_impl;

// A network attribute a solve can minimise or accumulate, in its units.
// Immutable; a copy is independent of its source.
class CostAttribute
{
public:
    CostAttribute();
    // The units code is kept unchanged, in range or not.
    CostAttribute(const QString& name, int units, const QList<AttributeParameter>& parameters);
    CostAttribute(const CostAttribute& other);
    CostAttribute& operator=(const CostAttribute& other);
    virtual ~CostAttribute();

    QString name() const;
    int units() const;
    QList<AttributeParameter> parameters() const;

private:
    std::shared_ptr<Cost_attribute_impl> m_impl;
};

} // namespace VexaRuntimeQt
