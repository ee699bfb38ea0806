#pragma once

#include "core/QmlObject.h"

#include "tasks/GPJobParameter.h"

// A reference to one input or result of a job: its name and its address,
// a copy of the job's value.
class QmlGPJobParameter : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString paramName READ paramName WRITE setParamName NOTIFY paramNameChanged)
    Q_PROPERTY(QString paramURL READ paramURL WRITE setParamURL NOTIFY paramURLChanged)

public:
    QmlGPJobParameter(const VexaRuntimeQt::GPJobParameter& parameter, QObject* parent);
    ~QmlGPJobParameter() override;

    QString paramName() const;
    void setParamName(const QString& name);
    QString paramURL() const;
    void setParamURL(const QString& url);

signals:
    void paramNameChanged();
    void paramURLChanged();

private:
    VexaRuntimeQt::GPJobParameter m_parameter;
};
