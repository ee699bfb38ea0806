/*
 * Value class for the error of a single edit, kept in a record that each object owns alone. Code
 * -1 together with an empty description stands for no error, the state that clear() restores and
 * isEmpty() tests.
 */
#include "features/FeatureEditError.h"

#include "features/Feature_edit_error_impl.h"

namespace VexaRuntimeQt {

FeatureEditError::FeatureEditError()
    : m_impl(std::make_unique<Feature_edit_error_impl>())
{ }

FeatureEditError::FeatureEditError(int code, const QString& description)
    : m_impl(std::make_unique<Feature_edit_error_impl>(Feature_edit_error_impl { code, description }))
{ }

FeatureEditError::FeatureEditError(const FeatureEditError& other)
    : m_impl(std::make_unique<Feature_edit_error_impl>(*other.m_impl))
{ }

FeatureEditError& FeatureEditError::operator=(const FeatureEditError& other)
{
    // The record itself is kept and only its contents are overwritten.
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

FeatureEditError::~FeatureEditError() = default;

int FeatureEditError::code() const
{
    return m_impl->code;
}

QString FeatureEditError::description() const
{
    return m_impl->description;
}

void FeatureEditError::setJson(const QString& json)
{
    m_impl->from_json(json);
}

QString FeatureEditError::toString() const
{
    return QStringLiteral("FeatureEditError [code=") + QString::number(m_impl->code) + QStringLiteral(", description=")
        + m_impl->description + QLatin1Char(']');
}

bool FeatureEditError::isEmpty() const
{
    // Both parts must be blank: code 1000 without a description is an error, and so is code -1
    // with one.
    return m_impl->code == -1 && m_impl->description.isEmpty();
}

void FeatureEditError::clear()
{
    m_impl->code = -1;
    m_impl->description.clear();
}

} // namespace VexaRuntimeQt
