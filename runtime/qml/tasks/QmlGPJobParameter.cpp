/*
 * Keeps its own copy of a job's reference, so edits made by scripts stay in this wrapper.
 */
#include "tasks/QmlGPJobParameter.h"

using VexaRuntimeQt::GPJobParameter;

QmlGPJobParameter::QmlGPJobParameter(const GPJobParameter& parameter, QObject* parent)
    : QmlObject(parent)
    , m_parameter(parameter)
{
}

QmlGPJobParameter::~QmlGPJobParameter() = default;

QString QmlGPJobParameter::paramName() const
{
    return m_parameter.paramName();
}

void QmlGPJobParameter::setParamName(const QString& name)
{
    if (name == m_parameter.paramName())
        return;
    // The value is rebuilt whole with the other half carried over: renaming ("a", "u") to "b"
    // stores ("b", "u").
    m_parameter = GPJobParameter(name, m_parameter.paramUrl());
    emit paramNameChanged();
}

QString QmlGPJobParameter::paramURL() const
{
    return m_parameter.paramUrl();
}

void QmlGPJobParameter::setParamURL(const QString& url)
{
    if (url == m_parameter.paramUrl())
        return;
    m_parameter = GPJobParameter(m_parameter.paramName(), url);
    emit paramURLChanged();
}
