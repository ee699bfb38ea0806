/*
 * Keeps the name shared by the domain kinds and gives the defaults for a domain without a kind,
 * whose JSON is just that name.
 */
#include "features/Domain_impl.h"

#include "features/DomainType.h"

#include "core/variant_to_json.h"
#include "features/json_object_members.h"

namespace VexaRuntimeQt {

Domain_impl::Domain_impl(QObject* parent)
    : Object_impl(parent)
{ }

// The copy starts without a parent, so the public Domain that receives it can adopt it.
Domain_impl::Domain_impl(const Domain_impl& other)
    : Object_impl(nullptr)
    , name_(other.name_)
{ }

Domain_impl::~Domain_impl() = default;

int Domain_impl::domain_type() const
{
    return DomainTypeNoType;
}

void Domain_impl::from_json(const QString&) { }

QString Domain_impl::to_json_text() const
{
    return variant_map_to_json({ { QStringLiteral("name"), json_string(name_) } });
}

Domain_impl* Domain_impl::clone() const
{
    return new Domain_impl(*this);
}

} // namespace VexaRuntimeQt
