#pragma once

#include "tasks/GPParameter.h"

#include <QDateTime>
#include <QString>

namespace VexaRuntimeQt {

class GP_date_impl;

// A geoprocessing parameter holding a date and time, in milliseconds since 1970-01-01T00:00:00 UTC on the wire; null until set.
class GPDate : public GPParameter
{
    Q_OBJECT

public:
    explicit GPDate(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPDate(GP_date_impl* impl, QObject* parent);
    ~GPDate() override;

    QDateTime value() const;
    void setValue(const QDateTime& value);

private:
    GP_date_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
