#pragma once

#include "core/Object_impl.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {

// The work behind a geoprocessing parameter: its name, its data type name
// (set by each kind, empty in the base) and the kind's value, read from and
// written to the service's JSON.
class GP_parameter_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit GP_parameter_impl(const QString& data_type = QString(), QObject* parent = nullptr);
    ~GP_parameter_impl() override;

    QString param_name() const { return param_name_; }
    void set_param_name(const QString& name) { param_name_ = name; }
    QString data_type() const { return data_type_; }

    // Reads the value from a JSON object text; the base only warns.
    virtual void fromJson(const QString& json);
    // {"paramName", "dataType", "value"}.
    virtual QVariantMap generateRequestParams() const;
    // The value as the service takes it; the base warns and gives an
    // invalid variant.
    virtual QVariant generateValueParams() const;
    // A new implementation of the same kind, without Qt parent, owning
    // copies of everything it holds.
    virtual GP_parameter_impl* clone() const;

protected:
    // The common members into a new kind's implementation.
    void copy_common_to(GP_parameter_impl& other) const { other.param_name_ = param_name_; }

private:
    QString data_type_;
    QString param_name_;
};

} // namespace VexaRuntimeQt
