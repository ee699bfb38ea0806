/*
 * Gives a name-only domain its type code, JSON text and copying, and leaves the name itself to the
 * Domain_impl base.
 */
#include "features/Inherited_domain_impl.h"

#include "features/DomainType.h"

#include "core/variant_to_json.h"
#include "features/json_object_members.h"

namespace VexaRuntimeQt {

Inherited_domain_impl::Inherited_domain_impl(QObject* parent)
    : Domain_impl(parent)
{ }

Inherited_domain_impl::Inherited_domain_impl(const QString& name, QObject* parent)
    : Domain_impl(parent)
{
    set_name(name);
}

// The class adds no fields, so the base's copy constructor carries over everything there is to
// copy.
Inherited_domain_impl::Inherited_domain_impl(const Inherited_domain_impl& other)
    : Domain_impl(other)
{ }

Inherited_domain_impl::~Inherited_domain_impl() = default;

int Inherited_domain_impl::domain_type() const
{
    return DomainTypeInherited;
}

// The type text is written out here and not derived from domain_type(), so the two must be kept in
// step by hand.
QString Inherited_domain_impl::to_json_text() const
{
    return variant_map_to_json(
        { { QStringLiteral("name"), json_string(name()) }, { QStringLiteral("type"), QStringLiteral("inherited") } });
}

Domain_impl* Inherited_domain_impl::clone() const
{
    return new Inherited_domain_impl(*this);
}

} // namespace VexaRuntimeQt
