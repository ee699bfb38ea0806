#pragma once

#include "core/QmlObject.h"

#include "tasks/GPMessage.h"

// One message of a job, its type text and its description, a copy of the
// job's value. It has no JSON form of its own to read.
class QmlGPMessage : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    QmlGPMessage(const VexaRuntimeQt::GPMessage& message, QObject* parent);
    ~QmlGPMessage() override;

    // Reads "type" and "description", then emits both signals in that order.
    void setJson(const QVariantMap& json) override;

    QString type() const;
    void setType(const QString& type);
    QString description() const;
    void setDescription(const QString& description);

signals:
    void typeChanged();
    void descriptionChanged();

private:
    void store(const QString& type, const QString& description);

    VexaRuntimeQt::GPMessage m_message;
};
