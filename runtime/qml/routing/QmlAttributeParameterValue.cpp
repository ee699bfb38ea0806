/*
 * Forwards one attribute parameter value between QML and a public object held by a guarded
 * pointer. That pointer turns null when the object is destroyed, so getters then return empty
 * strings and setters do nothing. Setters write first and signal afterwards, so a handler already
 * reads the new value.
 */
#include "routing/QmlAttributeParameterValue.h"

#include "core/QmlJsonUtility.h"

#include "routing/AttributeParameterValue.h"

using VexaRuntimeQt::AttributeParameterValue;

// The new public value is a Qt child of the wrapper and is deleted with it.
QmlAttributeParameterValue::QmlAttributeParameterValue(QObject* parent)
    : QmlObject(parent)
    , m_value(new AttributeParameterValue(this))
{
    attachRtObject(m_value);
}

// Takes no ownership: the value keeps its own parent and may go before the wrapper does.
QmlAttributeParameterValue::QmlAttributeParameterValue(AttributeParameterValue* value, QObject* parent)
    : QmlObject(parent)
    , m_value(value)
{ }

QmlAttributeParameterValue::~QmlAttributeParameterValue() = default;

QObject* QmlAttributeParameterValue::rtObject()
{
    return m_value;
}

const QObject* QmlAttributeParameterValue::rtObject() const
{
    return m_value;
}

void QmlAttributeParameterValue::setJson(const QVariantMap& json)
{
    if (m_value)
        m_value->fromJson(QmlJsonUtility::toJsonString(json));
    // JSON may touch all three properties, so all are signalled without comparing, even when no
    // public value is left to read into.
    emit attributeNameChanged();
    emit parameterNameChanged();
    emit valueChanged();
}

QString QmlAttributeParameterValue::attributeName() const
{
    return m_value ? m_value->attributeName() : QString();
}

void QmlAttributeParameterValue::setAttributeName(const QString& attributeName)
{
    // Writing the text already held emits nothing, which keeps two-way bindings from looping.
    if (!m_value || attributeName == m_value->attributeName())
        return;
    m_value->setAttributeName(attributeName);
    emit attributeNameChanged();
}

QString QmlAttributeParameterValue::parameterName() const
{
    return m_value ? m_value->parameterName() : QString();
}

void QmlAttributeParameterValue::setParameterName(const QString& parameterName)
{
    if (!m_value || parameterName == m_value->parameterName())
        return;
    m_value->setParameterName(parameterName);
    emit parameterNameChanged();
}

QString QmlAttributeParameterValue::value() const
{
    return m_value ? m_value->value() : QString();
}

void QmlAttributeParameterValue::setValue(const QString& value)
{
    if (!m_value || value == m_value->value())
        return;
    m_value->setValue(value);
    emit valueChanged();
}
