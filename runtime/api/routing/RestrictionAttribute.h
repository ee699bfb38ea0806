#pragma once

#include "routing/AttributeParameter.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Restriction_attribute_impl;

// A network attribute that forbids or penalises elements, with the name of
// its usage parameter. Immutable; a copy is independent of its source.
class RestrictionAttribute
{
public:
    RestrictionAttribute();
    RestrictionAttribute(
        const QString& name, const QString& restrictionUsageName, const QList<AttributeParameter>& parameters);
    RestrictionAttribute(const RestrictionAttribute& other);
    RestrictionAttribute& operator=(const RestrictionAttribute& other);
    virtual ~RestrictionAttribute();

    QString name() const;
    QString restrictionUsageName() const;
    QList<AttributeParameter> parameters() const;

private:
    std::shared_ptr<Restriction_attribute_impl> m_impl;
};

} // namespace VexaRuntimeQt
