/*
 * Forwards the JSON request to an implementation that must not be null and that Qt deletes with
 * this object.
 */
#include "routing/NAFeatures.h"

#include "routing/NA_features_impl.h"

namespace VexaRuntimeQt {

NAFeatures::NAFeatures(NA_features_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

NAFeatures::~NAFeatures() = default;

QString NAFeatures::json() const
{
    return m_impl->to_json();
}

} // namespace VexaRuntimeQt
