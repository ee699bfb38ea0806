#pragma once

#include "tasks/GP_parameter_impl.h"

#include "core/not_a_number.h"

#include <QString>

namespace VexaRuntimeQt {

// The value of a "GPLinearUnit" parameter: a distance and its unit's name.
class GP_linear_unit_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_linear_unit_impl(QObject* parent = nullptr);
    ~GP_linear_unit_impl() override;

    double distance() const { return distance_; }
    QString units() const { return units_; }
    void set_distance(double distance) { distance_ = distance; }
    void set_units(const QString& units) { units_ = units; }

    // "distance" (0 when it is no number) and "units".
    void fromJson(const QString& json) override;
    // {"distance", "units"}.
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    double distance_ { not_a_number };
    QString units_;
};

} // namespace VexaRuntimeQt
