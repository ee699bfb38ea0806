#pragma once

#include "tasks/GPParameter.h"

#include <QString>

namespace VexaRuntimeQt {

class GP_long_impl;

// A geoprocessing parameter holding a 64-bit integer; 0 until set.
class GPLong : public GPParameter
{
    Q_OBJECT

public:
    explicit GPLong(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPLong(GP_long_impl* impl, QObject* parent);
    ~GPLong() override;

    qint64 value() const;
    void setValue(qint64 value);

private:
    GP_long_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
