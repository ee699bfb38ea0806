#include "features/RangeDomain.h"

#include "features/Range_domain_impl.h"

namespace VexaRuntimeQt {

RangeDomain::RangeDomain(QObject* parent)
    : Domain(new Range_domain_impl(), parent)
{ }

RangeDomain::RangeDomain(Range_domain_impl* impl, QObject* parent)
    : Domain(impl, parent)
{ }

RangeDomain::~RangeDomain() = default;

Domain* RangeDomain::clone(QObject* parent) const
{
    return new RangeDomain(static_cast<Range_domain_impl*>(impl()->clone()), parent);
}

const Range_domain_impl* RangeDomain::impl() const
{
    return static_cast<const Range_domain_impl*>(get_impl());
}

double RangeDomain::minValue() const
{
    return impl()->min_value();
}

double RangeDomain::maxValue() const
{
    return impl()->max_value();
}

} // namespace VexaRuntimeQt
