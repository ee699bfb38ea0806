/*
 * Shows a runtime range domain's bounds to QML, giving NaN when the wrapped object is not a range
 * domain.
 */
#include "features/QmlRangeDomain.h"

#include "features/RangeDomain.h"

#include <cmath>

using VexaRuntimeQt::RangeDomain;

QmlRangeDomain::QmlRangeDomain(QObject* parent)
    : QmlDomain(new RangeDomain, parent)
{
    // The domain is created before this object's QObject base exists, so the parent is set only
    // now; it makes the domain die with its wrapper.
    rtDomain()->setParent(this);
}

QmlRangeDomain::QmlRangeDomain(QObject* rtObject, QObject* parent)
    : QmlDomain(rtObject, parent)
{ }

QmlRangeDomain::~QmlRangeDomain() = default;

double QmlRangeDomain::minValue() const
{
    const auto* domain = qobject_cast<const RangeDomain*>(rtDomain());
    return domain ? domain->minValue() : std::nan("");
}

double QmlRangeDomain::maxValue() const
{
    const auto* domain = qobject_cast<const RangeDomain*>(rtDomain());
    return domain ? domain->maxValue() : std::nan("");
}

void QmlRangeDomain::jsonAssigned()
{
    emit minValueChanged();
    emit maxValueChanged();
    emit domainNameChanged();
}

#include "moc_QmlRangeDomain.cpp"
