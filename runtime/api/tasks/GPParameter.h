#pragma once

#include "core/Object.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {

class GP_parameter_impl;

// One named, typed value a geoprocessing service takes or returns. The
// kinds (GPLong, GPString, ...) derive from it; the factory fromJson builds
// the kind a result's "dataType" names. The object owns its implementation.
class GPParameter : public Object
{
    Q_OBJECT

public:
    // Adopts the implementation (made without Qt parent).
    GPParameter(GP_parameter_impl* impl, QObject* parent);
    ~GPParameter() override;

    // A new parameter of the kind of the result's "dataType" (compared
    // letter case included), named by its "paramName", holding its "value";
    // null for a missing or unknown type.
    static GPParameter* fromJson(const QString& json, QObject* parent);

    QString paramName() const;
    void setParamName(const QString& name);
    QString dataType() const;

    // A new parameter of the same kind holding copies of this one's value.
    virtual GPParameter* clone(QObject* parent) const;
    virtual QVariantMap generateRequestParams() const;
    virtual QVariant generateValueParams() const;
    virtual void fromJson(const QString& json);

    GP_parameter_impl* get_impl() const { return m_impl; }

    // "GPParameter*" and "QList<VexaRuntimeQt::GPParameter*>" (a list a
    // variant iterates); once per process, also done by every constructor.
    static void registerMetaTypes();

private:
    GP_parameter_impl* m_impl;
};

} // namespace VexaRuntimeQt

