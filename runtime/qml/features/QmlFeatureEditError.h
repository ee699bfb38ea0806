#pragma once

#include "core/QmlObject.h"

#include "features/FeatureEditError.h"

// One failed feature edit as a service or a geodatabase reports it: a code
// and a description. Declared in QML it reads code -1. A json assignment
// fills it without a signal, so bindings keep their values until read again;
// reading json is not supported.
class QmlFeatureEditError : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int code READ code CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlFeatureEditError(QObject* parent = nullptr);
    QmlFeatureEditError(const VexaRuntimeQt::FeatureEditError& error, QObject* parent);
    ~QmlFeatureEditError() override;

    void setJson(const QVariantMap& json) override;

    int code() const { return m_error.code(); }
    QString description() const { return m_error.description(); }

private:
    VexaRuntimeQt::FeatureEditError m_error;
};
