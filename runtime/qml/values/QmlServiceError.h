#pragma once

#include "core/QmlObject.h"

#include "core/ServiceError.h"

// A service failure as scripts read it: an own copy of the public value, so
// later errors of its source leave it as it is.
class QmlServiceError : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int code READ code CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString details READ details CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlServiceError(QObject* parent = nullptr);
    QmlServiceError(const VexaRuntimeQt::ServiceError& error, QObject* parent);
    ~QmlServiceError() override;

    // Every write starts from a reset value (the public reader's rule).
    void setJson(const QVariantMap& json) override;

    int code() const { return m_error.code(); }
    QString message() const { return m_error.message(); }
    QString details() const { return m_error.details(); }

private:
    VexaRuntimeQt::ServiceError m_error;
};
