#include "features/InheritedDomain.h"

#include "features/Inherited_domain_impl.h"

namespace VexaRuntimeQt {

InheritedDomain::InheritedDomain(QObject* parent)
    : Domain(new Inherited_domain_impl(), parent)
{ }

InheritedDomain::InheritedDomain(Inherited_domain_impl* impl, QObject* parent)
    : Domain(impl, parent)
{ }

InheritedDomain::~InheritedDomain() = default;

Domain* InheritedDomain::clone(QObject* parent) const
{
    return new InheritedDomain(static_cast<Inherited_domain_impl*>(impl()->clone()), parent);
}

const Inherited_domain_impl* InheritedDomain::impl() const
{
    return static_cast<const Inherited_domain_impl*>(get_impl());
}

InheritedDomain::InheritedDomain(const QString& name, QObject* parent)
    : Domain(new Inherited_domain_impl(name, nullptr), parent)
{ }

} // namespace VexaRuntimeQt
