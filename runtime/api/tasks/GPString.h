#pragma once

#include "tasks/GPParameter.h"

#include <QString>

namespace VexaRuntimeQt {

class GP_string_impl;

// A geoprocessing parameter holding a text.
class GPString : public GPParameter
{
    Q_OBJECT

public:
    explicit GPString(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPString(GP_string_impl* impl, QObject* parent);
    ~GPString() override;

    QString value() const;
    void setValue(const QString& value);

private:
    GP_string_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
