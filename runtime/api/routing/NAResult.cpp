/*
 * Answers each question about a solve's outcome by forwarding it to one implementation object,
 * which must not be null.
 */
#include "routing/NAResult.h"

#include "routing/NA_result_impl.h"

namespace VexaRuntimeQt {

NAResult::NAResult(NA_result_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // Parenting ties the two lifetimes: Qt deletes the implementation with this result, so the
    // getters can use m_impl untested.
    m_impl->setParent(this);
}

NAResult::~NAResult() = default;

FeatureSet* NAResult::barriers() const
{
    return m_impl->barriers();
}

FeatureSet* NAResult::pointBarriers() const
{
    return m_impl->point_barriers();
}

FeatureSet* NAResult::polylineBarriers() const
{
    return m_impl->polyline_barriers();
}

FeatureSet* NAResult::polygonBarriers() const
{
    return m_impl->polygon_barriers();
}

QList<NAMessage> NAResult::messages() const
{
    return m_impl->messages();
}

} // namespace VexaRuntimeQt
