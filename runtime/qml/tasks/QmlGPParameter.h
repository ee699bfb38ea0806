#pragma once

#include "core/QmlObject.h"

#include <QPointer>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {
class GPParameter;
} // namespace VexaRuntimeQt

// One named, typed value of a geoprocessing service, over a public
// parameter it does not own (the job, info or task that made it does; the
// wrapper answers empty once that is gone). The kinds with a value of their
// own derive from it.
class QmlGPParameter : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString dataType READ dataType CONSTANT)
    Q_PROPERTY(QVariantMap generateRequestParams READ generateRequestParams CONSTANT)
    Q_PROPERTY(QVariant generateValueParams READ generateValueParams CONSTANT)
    Q_PROPERTY(QString paramName READ paramName WRITE setParamName NOTIFY paramNameChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlGPParameter(QObject* parent = nullptr);
    QmlGPParameter(VexaRuntimeQt::GPParameter* rtParameter, QObject* parent);
    ~QmlGPParameter() override;

    // Null for null; otherwise a wrapper of the parameter's own kind (the
    // plain kind for the others), owned by the script engine.
    static QmlGPParameter* create(VexaRuntimeQt::GPParameter* rtParameter, QObject* parent);

    virtual VexaRuntimeQt::GPParameter* rtParameter();
    virtual const VexaRuntimeQt::GPParameter* rtParameter() const;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    // The request map.
    QVariantMap json() const override;
    // The parameter reads its own value from the map; then emitChanged.
    void setJson(const QVariantMap& json) override;

    QString dataType() const;
    QVariantMap generateRequestParams() const;
    QVariant generateValueParams() const;
    QString paramName() const;
    void setParamName(const QString& name);

signals:
    void paramNameChanged();

protected:
    // What a json write may have changed; the kinds add their value.
    virtual void emitChanged();

private:
    QPointer<VexaRuntimeQt::GPParameter> m_parameter;
};
