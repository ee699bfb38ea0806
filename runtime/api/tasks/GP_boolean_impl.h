#pragma once

#include "tasks/GP_parameter_impl.h"

#include <QString>

namespace VexaRuntimeQt {

// The value of a "GPBoolean" parameter: a yes or no; false until set (the texts "false" and "0" read as false). Reads the first member, in key
// order, that converts to its type.
class GP_boolean_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_boolean_impl(QObject* parent = nullptr);
    ~GP_boolean_impl() override;

    bool value() const { return value_; }
    void set_value(bool value) { value_ = value; }

    void fromJson(const QString& json) override;
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    bool value_ { false };
};

} // namespace VexaRuntimeQt
