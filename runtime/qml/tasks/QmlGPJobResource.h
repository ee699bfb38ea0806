#pragma once

#include "core/QmlEnums.h"
#include "core/QmlObject.h"

#include "tasks/GPJobResource.h"

#include <QList>
#include <QQmlListProperty>

class QmlGPJobParameter;
class QmlGPMessage;

// A job as its page reported it: id, status, the references to its inputs
// and results, and its messages. The three lists are read from the value
// once, on the first read that finds them empty, and each element read is a
// new wrapper of a copy.
class QmlGPJobResource : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString jobId READ jobId CONSTANT)
    Q_PROPERTY(QmlEnums::JobStatus jobStatus READ jobStatus CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlGPJobParameter> inputParameters READ inputParameters CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlGPJobParameter> outputParameters READ outputParameters CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlGPMessage> messages READ messages CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    QmlGPJobResource(const VexaRuntimeQt::GPJobResource& resource, QObject* parent);
    ~QmlGPJobResource() override;

    QString jobId() const;
    QmlEnums::JobStatus jobStatus() const;
    QQmlListProperty<QmlGPJobParameter> inputParameters();
    QQmlListProperty<QmlGPJobParameter> outputParameters();
    QQmlListProperty<QmlGPMessage> messages();

private:
    static int inputCount(QQmlListProperty<QmlGPJobParameter>* list);
    static QmlGPJobParameter* inputAt(QQmlListProperty<QmlGPJobParameter>* list, int index);
    static int outputCount(QQmlListProperty<QmlGPJobParameter>* list);
    static QmlGPJobParameter* outputAt(QQmlListProperty<QmlGPJobParameter>* list, int index);
    static int messageCount(QQmlListProperty<QmlGPMessage>* list);
    static QmlGPMessage* messageAt(QQmlListProperty<QmlGPMessage>* list, int index);

    const QList<VexaRuntimeQt::GPJobParameter>& inputs();
    const QList<VexaRuntimeQt::GPJobParameter>& outputs();
    const QList<VexaRuntimeQt::GPMessage>& messageList();

    VexaRuntimeQt::GPJobResource m_resource;
    QList<VexaRuntimeQt::GPJobParameter> m_inputs;
    QList<VexaRuntimeQt::GPJobParameter> m_outputs;
    QList<VexaRuntimeQt::GPMessage> m_messages;
};
