#pragma once

#include "tasks/GP_parameter_impl.h"

#include <QDateTime>
#include <QString>

namespace VexaRuntimeQt {

// The value of a "GPDate" parameter: a date and time, in milliseconds since 1970-01-01T00:00:00 UTC on the wire; null until set. Reads the first member, in key
// order, that converts to its type.
class GP_date_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_date_impl(QObject* parent = nullptr);
    ~GP_date_impl() override;

    QDateTime value() const { return value_; }
    void set_value(const QDateTime& value) { value_ = value; }

    void fromJson(const QString& json) override;
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    QDateTime value_;
};

} // namespace VexaRuntimeQt
