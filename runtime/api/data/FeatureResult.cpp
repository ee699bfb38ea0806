/*
 * Presents a query's outcome by asking a Feature_result_impl for each property. Whether the result
 * starts empty, from a service's reply or from a ready implementation, construction ends in the
 * last constructor, which takes ownership.
 */
#include "data/FeatureResult.h"

#include "data/Feature_result_impl.h"

namespace VexaRuntimeQt {

FeatureResult::FeatureResult(QObject* parent)
    : FeatureResult(new Feature_result_impl(nullptr), parent)
{ }

FeatureResult::FeatureResult(const QString& json, int maxFeatures, QObject* parent)
    : FeatureResult(new Feature_result_impl(json, maxFeatures, nullptr), parent)
{ }

FeatureResult::FeatureResult(Feature_result_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // The implementation is used here at once, so it must not be null.
    m_impl->setParent(this);
}

FeatureResult::~FeatureResult() = default;

int FeatureResult::featureResultType() const
{
    return m_impl->result_type();
}

qint64 FeatureResult::featureCount() const
{
    return m_impl->feature_count();
}

QList<Field> FeatureResult::fields() const
{
    return m_impl->fields();
}

QString FeatureResult::displayFieldName() const
{
    return m_impl->display_field_name();
}

QString FeatureResult::objectIdFieldName() const
{
    return m_impl->object_id_field_name();
}

// The pointer is lent: the caller neither deletes it nor uses it once the result is gone.
FeatureIterator* FeatureResult::iterator() const
{
    return m_impl->iterator();
}

} // namespace VexaRuntimeQt
