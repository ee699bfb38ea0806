/*
 * Wraps a public geoprocessing parameter for scripts. The factory create picks the wrapper class
 * by the parameter's runtime type and gives the result to the script engine. The accessors reach
 * the parameter through rtParameter and answer an empty value, or skip the write, when it is null.
 * Reading JSON ends in the virtual emitChanged, where subclasses add the signals of their own
 * properties.
 */
#include "tasks/QmlGPParameter.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlScriptOwned.h"
#include "tasks/QmlGPBoolean.h"
#include "tasks/QmlGPDataFile.h"
#include "tasks/QmlGPDate.h"
#include "tasks/QmlGPDouble.h"
#include "tasks/QmlGPLong.h"
#include "tasks/QmlGPString.h"

#include "tasks/GPBoolean.h"
#include "tasks/GPDataFile.h"
#include "tasks/GPDate.h"
#include "tasks/GPDouble.h"
#include "tasks/GPLong.h"
#include "tasks/GPParameter.h"
#include "tasks/GPString.h"

using VexaRuntimeQt::GPParameter;

QmlGPParameter::QmlGPParameter(QObject* parent)
    : QmlObject(parent)
{
}

QmlGPParameter::QmlGPParameter(GPParameter* rtParameter, QObject* parent)
    : QmlObject(parent)
    , m_parameter(rtParameter)
{
}

QmlGPParameter::~QmlGPParameter() = default;

QmlGPParameter* QmlGPParameter::create(GPParameter* rtParameter, QObject* parent)
{
    if (!rtParameter)
        return nullptr;
    QmlGPParameter* wrapper = nullptr;
    // The cast also accepts classes derived from the one named, so if one of these types came to
    // derive from another, the derived one would have to be tested first. A type that matches none
    // gets the base wrapper, so only a null parameter is answered with null.
    if (auto* boolean = qobject_cast<VexaRuntimeQt::GPBoolean*>(rtParameter))
        wrapper = new QmlGPBoolean(boolean, parent);
    else if (auto* file = qobject_cast<VexaRuntimeQt::GPDataFile*>(rtParameter))
        wrapper = new QmlGPDataFile(file, parent);
    else if (auto* date = qobject_cast<VexaRuntimeQt::GPDate*>(rtParameter))
        wrapper = new QmlGPDate(date, parent);
    else if (auto* number = qobject_cast<VexaRuntimeQt::GPDouble*>(rtParameter))
        wrapper = new QmlGPDouble(number, parent);
    else if (auto* whole = qobject_cast<VexaRuntimeQt::GPLong*>(rtParameter))
        wrapper = new QmlGPLong(whole, parent);
    else if (auto* text = qobject_cast<VexaRuntimeQt::GPString*>(rtParameter))
        wrapper = new QmlGPString(text, parent);
    else
        wrapper = new QmlGPParameter(rtParameter, parent);
    return qmlScriptOwned(wrapper);
}

GPParameter* QmlGPParameter::rtParameter()
{
    return m_parameter.data();
}

const GPParameter* QmlGPParameter::rtParameter() const
{
    return m_parameter.data();
}

QObject* QmlGPParameter::rtObject()
{
    return rtParameter();
}

const QObject* QmlGPParameter::rtObject() const
{
    return rtParameter();
}

QVariantMap QmlGPParameter::json() const
{
    return generateRequestParams();
}

void QmlGPParameter::setJson(const QVariantMap& json)
{
    if (GPParameter* parameter = rtParameter())
        parameter->fromJson(QmlJsonUtility::toJsonString(json));
    // Emitted even when there is no parameter to read into, and without comparing. For a file
    // parameter the call sends paramNameChanged, then urlChanged.
    emitChanged();
}

QString QmlGPParameter::dataType() const
{
    return rtParameter() ? rtParameter()->dataType() : QString();
}

QVariantMap QmlGPParameter::generateRequestParams() const
{
    return rtParameter() ? rtParameter()->generateRequestParams() : QVariantMap();
}

QVariant QmlGPParameter::generateValueParams() const
{
    // An invalid QVariant stands for no parameter here, where generateRequestParams gives an empty
    // map.
    return rtParameter() ? rtParameter()->generateValueParams() : QVariant();
}

QString QmlGPParameter::paramName() const
{
    return rtParameter() ? rtParameter()->paramName() : QString();
}

void QmlGPParameter::setParamName(const QString& name)
{
    GPParameter* parameter = rtParameter();
    // The null test has to come first, since the comparison reads the parameter's name.
    if (!parameter || name == parameter->paramName())
        return;
    parameter->setParamName(name);
    emit paramNameChanged();
}

// Announces only the name. An override has to call this one as well, or scripts would miss a name
// changed by setJson.
void QmlGPParameter::emitChanged()
{
    emit paramNameChanged();
}
