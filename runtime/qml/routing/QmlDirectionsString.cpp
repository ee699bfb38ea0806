#include "routing/QmlDirectionsString.h"

#include "routing/routing_direction_enumerations.h"

QmlDirectionsString::QmlDirectionsString(QObject* parent)
    : QmlObject(parent)
{ }

QmlDirectionsString::QmlDirectionsString(const VexaRuntimeQt::DirectionsString& string, QObject* parent)
    : QmlObject(parent)
    , m_string(string)
{ }

QmlDirectionsString::~QmlDirectionsString() = default;

QString QmlDirectionsString::toText() const
{
    return m_string.toString();
}

QmlEnums::DirectionsStringType QmlDirectionsString::directionsStringType() const
{
    return static_cast<QmlEnums::DirectionsStringType>(m_string.type());
}

QString QmlDirectionsString::typeString() const
{
    return VexaRuntimeQt::directions_string_type_to_rest_string(m_string.type());
}

QString QmlDirectionsString::value() const
{
    return m_string.value();
}
