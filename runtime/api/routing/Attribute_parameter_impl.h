#pragma once

#include <QString>

namespace VexaRuntimeQt {

// One named parameter of a network attribute and its default as the network
// gives it (numbers as text).
struct Attribute_parameter_impl
{
    virtual ~Attribute_parameter_impl() = default;

    QString name;
    QString defaultValue;
};

} // namespace VexaRuntimeQt
