/*
 * Keeps the attribute's data in a Restriction_attribute_impl on the heap and clones it on every
 * copy, so two attributes never share one, although a shared_ptr holds it.
 */
#include "routing/RestrictionAttribute.h"

#include "routing/Restriction_attribute_impl.h"

namespace VexaRuntimeQt {

RestrictionAttribute::RestrictionAttribute()
    : m_impl(std::make_shared<Restriction_attribute_impl>())
{ }

RestrictionAttribute::RestrictionAttribute(const QString& name, const QString& restrictionUsageName, const QList<AttributeParameter>& parameters)
    : m_impl(std::make_shared<Restriction_attribute_impl>())
{
    m_impl->name = name;
    m_impl->restrictionUsageName = restrictionUsageName;
    m_impl->parameters = parameters;
}

// Dereferencing needs a non-null m_impl. Each constructor fills it, and as the declared copy
// operations suppress moves, even std::move copies and leaves the source intact.
RestrictionAttribute::RestrictionAttribute(const RestrictionAttribute& other)
    : m_impl(std::make_shared<Restriction_attribute_impl>(*other.m_impl))
{ }

RestrictionAttribute& RestrictionAttribute::operator=(const RestrictionAttribute& other)
{
    // The clone is complete before the old data is released; the check just spares self-assignment
    // a needless one.
    if (this != &other)
        m_impl = std::make_shared<Restriction_attribute_impl>(*other.m_impl);
    return *this;
}

RestrictionAttribute::~RestrictionAttribute() = default;

QString RestrictionAttribute::name() const
{
    return m_impl->name;
}

QString RestrictionAttribute::restrictionUsageName() const
{
    return m_impl->restrictionUsageName;
}

QList<AttributeParameter> RestrictionAttribute::parameters() const
{
    return m_impl->parameters;
}

} // namespace VexaRuntimeQt
