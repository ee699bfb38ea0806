/*
 * Forwards a value class to an implementation held by shared_ptr. The constructors and the
 * assignment each make a new implementation object, so no two attributes share one although the
 * pointer type would allow it.
 */
#include "routing/CostAttribute.h"

#include "routing/Cost_attribute_impl.h"

namespace VexaRuntimeQt {

CostAttribute::CostAttribute()
    : m_impl(std::make_shared<Cost_attribute_impl>())
{ }

CostAttribute::CostAttribute(const QString& name, int units, const QList<AttributeParameter>& parameters)
    : m_impl(std::make_shared<Cost_attribute_impl>())
{
    m_impl->name = name;
    m_impl->units = units;
    m_impl->parameters = parameters;
}

CostAttribute::CostAttribute(const CostAttribute& other)
    : m_impl(std::make_shared<Cost_attribute_impl>(*other.m_impl))
{ }

CostAttribute& CostAttribute::operator=(const CostAttribute& other)
{
    // Self-assignment allocates nothing. Otherwise the copy is complete before the old object is
    // released.
    if (this != &other)
        m_impl = std::make_shared<Cost_attribute_impl>(*other.m_impl);
    return *this;
}

CostAttribute::~CostAttribute() = default;

QString CostAttribute::name() const
{
    return m_impl->name;
}

int CostAttribute::units() const
{
    return m_impl->units;
}

QList<AttributeParameter> CostAttribute::parameters() const
{
    return m_impl->parameters;
}

} // namespace VexaRuntimeQt
