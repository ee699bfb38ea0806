#pragma once

#include "tasks/GPParameter.h"

#include <QString>

namespace VexaRuntimeQt {

class GP_double_impl;

// A geoprocessing parameter holding a number; NaN until set.
class GPDouble : public GPParameter
{
    Q_OBJECT

public:
    explicit GPDouble(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPDouble(GP_double_impl* impl, QObject* parent);
    ~GPDouble() override;

    double value() const;
    void setValue(double value);

private:
    GP_double_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
