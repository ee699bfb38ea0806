#pragma once

#include "tasks/GPParameter.h"

#include <QString>

namespace VexaRuntimeQt {

class GP_boolean_impl;

// A geoprocessing parameter holding a yes or no; false until set (the texts "false" and "0" read as false).
class GPBoolean : public GPParameter
{
    Q_OBJECT

public:
    explicit GPBoolean(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPBoolean(GP_boolean_impl* impl, QObject* parent);
    ~GPBoolean() override;

    bool value() const;
    void setValue(bool value);

private:
    GP_boolean_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
