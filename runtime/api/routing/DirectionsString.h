#pragma once

#include "routing/routing_direction_enumerations.h"

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Directions_string_impl;

// One typed text of a maneuver or event (a street name, a length, ...).
// A copy is independent of its source.
class DirectionsString
{
public:
    DirectionsString();
    DirectionsString(DirectionsStringType type, const QString& value);
    DirectionsString(const DirectionsString& other);
    DirectionsString& operator=(const DirectionsString& other);
    ~DirectionsString();

    DirectionsStringType type() const;
    QString value() const;
    // "DirectionsString [type=<literal>, value=<value>]".
    QString toString() const;

private:
    std::unique_ptr<Directions_string_impl> m_impl;
};

} // namespace VexaRuntimeQt
