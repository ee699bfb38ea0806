/*
 * Pairs a text with its type in an implementation object owned by one string alone. There are no
 * setters, so only assignment changes a string once it is made.
 */
#include "routing/DirectionsString.h"

#include "routing/Directions_string_impl.h"

namespace VexaRuntimeQt {

DirectionsString::DirectionsString()
    : m_impl(std::make_unique<Directions_string_impl>())
{ }

// The braces fill the members by position, so type and value must stay in the order
// Directions_string_impl declares them.
DirectionsString::DirectionsString(DirectionsStringType type, const QString& value)
    : m_impl(std::make_unique<Directions_string_impl>(Directions_string_impl { type, value }))
{ }

DirectionsString::DirectionsString(const DirectionsString& other)
    : m_impl(std::make_unique<Directions_string_impl>(*other.m_impl))
{ }

DirectionsString& DirectionsString::operator=(const DirectionsString& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

DirectionsString::~DirectionsString() = default;

DirectionsStringType DirectionsString::type() const
{
    return m_impl->type;
}

QString DirectionsString::value() const
{
    return m_impl->value;
}

// The value goes in unquoted and unescaped: "Main St" ends the text with ", value=Main St]".
QString DirectionsString::toString() const
{
    return QStringLiteral("DirectionsString [type=") + directions_string_type_to_rest_string(m_impl->type)
        + QStringLiteral(", value=") + m_impl->value + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
