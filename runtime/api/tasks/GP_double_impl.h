#pragma once

#include "tasks/GP_parameter_impl.h"

#include "core/not_a_number.h"

#include <QString>

namespace VexaRuntimeQt {

// The value of a "GPDouble" parameter: a number; NaN until set. Reads the first member, in key
// order, that converts to its type.
class GP_double_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_double_impl(QObject* parent = nullptr);
    ~GP_double_impl() override;

    double value() const { return value_; }
    void set_value(double value) { value_ = value; }

    void fromJson(const QString& json) override;
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    double value_ { not_a_number };
};

} // namespace VexaRuntimeQt
