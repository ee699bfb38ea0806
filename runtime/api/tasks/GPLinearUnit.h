#pragma once

#include "tasks/GPParameter.h"

namespace VexaRuntimeQt {

class GP_linear_unit_impl;

// A geoprocessing parameter holding a distance in a named unit.
class GPLinearUnit : public GPParameter
{
    Q_OBJECT

public:
    explicit GPLinearUnit(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPLinearUnit(GP_linear_unit_impl* impl, QObject* parent);
    ~GPLinearUnit() override;

    double distance() const;
    void setDistance(double distance);
    QString units() const;
    void setUnits(const QString& units);

private:
    GP_linear_unit_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
