#pragma once

#include "core/Object_impl.h"

#include <QString>

namespace VexaRuntimeQt {

class Attribute_parameter_value_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Attribute_parameter_value_impl(QObject* parent = nullptr);
    ~Attribute_parameter_value_impl() override;

    // "attributeName", "parameterName" and "value" of one JSON object, each
    // as text; a missing member (or a text that is no object) gives "".
    void from_json(const QString& json);

    QString attribute_name;
    QString parameter_name;
    QString value;
};

} // namespace VexaRuntimeQt
