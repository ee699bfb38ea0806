#pragma once

#include "tasks/GP_parameter_impl.h"

#include <QString>

namespace VexaRuntimeQt {

// The value of a "GPString" parameter: a text. Reads the first member, in key
// order, that converts to its type.
class GP_string_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_string_impl(QObject* parent = nullptr);
    ~GP_string_impl() override;

    QString value() const { return value_; }
    void set_value(const QString& value) { value_ = value; }

    void fromJson(const QString& json) override;
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    QString value_;
};

} // namespace VexaRuntimeQt
