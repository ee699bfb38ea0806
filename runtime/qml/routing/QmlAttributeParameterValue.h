#pragma once

#include "core/QmlObject.h"

#include "routing/AttributeParameterValue.h"

#include <QPointer>

// The value a solve gives one parameter of one network attribute. Made in
// QML it owns a new public value; made for a public value (the parameters'
// list hands these out) it only watches it, and reads empty once its owner
// has freed it.
class QmlAttributeParameterValue : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString attributeName READ attributeName WRITE setAttributeName NOTIFY attributeNameChanged)
    Q_PROPERTY(QString parameterName READ parameterName WRITE setParameterName NOTIFY parameterNameChanged)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlAttributeParameterValue(QObject* parent = nullptr);
    QmlAttributeParameterValue(VexaRuntimeQt::AttributeParameterValue* value, QObject* parent);
    ~QmlAttributeParameterValue() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    VexaRuntimeQt::AttributeParameterValue* attributeParameterValue() const { return m_value; }
    void setJson(const QVariantMap& json) override;

    QString attributeName() const;
    void setAttributeName(const QString& attributeName);
    QString parameterName() const;
    void setParameterName(const QString& parameterName);
    QString value() const;
    void setValue(const QString& value);

signals:
    void attributeNameChanged();
    void parameterNameChanged();
    void valueChanged();

private:
    QPointer<VexaRuntimeQt::AttributeParameterValue> m_value;
};
