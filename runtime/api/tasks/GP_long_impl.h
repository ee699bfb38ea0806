#pragma once

#include "tasks/GP_parameter_impl.h"

#include <QString>

namespace VexaRuntimeQt {

// The value of a "GPLong" parameter: a 64-bit integer; 0 until set. Reads the first member, in key
// order, that converts to its type.
class GP_long_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_long_impl(QObject* parent = nullptr);
    ~GP_long_impl() override;

    qint64 value() const { return value_; }
    void set_value(qint64 value) { value_ = value; }

    void fromJson(const QString& json) override;
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    qint64 value_ { 0 };
};

} // namespace VexaRuntimeQt
