/*
 * Value class for the outcome of a single edit, whose record is filled by setJson and read through
 * the getters. Each object owns its record, so copies do not affect one another.
 */
#include "features/FeatureEditResult.h"

#include "features/Feature_edit_result_impl.h"

namespace VexaRuntimeQt {

FeatureEditResult::FeatureEditResult()
    : m_impl(std::make_unique<Feature_edit_result_impl>())
{ }

FeatureEditResult::FeatureEditResult(const FeatureEditResult& other)
    : m_impl(std::make_unique<Feature_edit_result_impl>(*other.m_impl))
{ }

FeatureEditResult& FeatureEditResult::operator=(const FeatureEditResult& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

FeatureEditResult::~FeatureEditResult() = default;

void FeatureEditResult::setJson(const QString& json)
{
    m_impl->from_json(json);
}

qint64 FeatureEditResult::objectId() const
{
    return m_impl->object_id;
}

QString FeatureEditResult::globalId() const
{
    return m_impl->global_id;
}

bool FeatureEditResult::success() const
{
    return m_impl->success;
}

FeatureEditError FeatureEditResult::error() const
{
    // Returns a copy, so clearing or changing it leaves this result as it was.
    return m_impl->error;
}

bool FeatureEditResult::isEmpty() const
{
    // Object id and success are not consulted: a result with an object id but neither error nor
    // global id counts as empty.
    return m_impl->error.isEmpty() && m_impl->global_id.isEmpty();
}

} // namespace VexaRuntimeQt
