/*
 * Gives the public, read-only view of a coded value list: the base Domain adopts the
 * implementation, and this class casts it back to reach the pairs.
 */
#include "features/CodedValueDomain.h"

#include "features/Coded_value_domain_impl.h"

namespace VexaRuntimeQt {

CodedValueDomain::CodedValueDomain(QObject* parent)
    : Domain(new Coded_value_domain_impl(), parent)
{ }

CodedValueDomain::CodedValueDomain(Coded_value_domain_impl* impl, QObject* parent)
    : Domain(impl, parent)
{ }

CodedValueDomain::~CodedValueDomain() = default;

Domain* CodedValueDomain::clone(QObject* parent) const
{
    return new CodedValueDomain(static_cast<Coded_value_domain_impl*>(impl()->clone()), parent);
}

const Coded_value_domain_impl* CodedValueDomain::impl() const
{
    // Both constructors hand the base a Coded_value_domain_impl, which this unchecked cast relies
    // on.
    return static_cast<const Coded_value_domain_impl*>(get_impl());
}

QList<QPair<QVariant, QString>> CodedValueDomain::codedValues() const
{
    return impl()->coded_values();
}

} // namespace VexaRuntimeQt
