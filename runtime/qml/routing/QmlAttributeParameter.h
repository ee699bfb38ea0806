#pragma once

#include "core/QmlObject.h"

#include "routing/AttributeParameter.h"

// One parameter of a network attribute with its default, a copy fixed at
// construction.
class QmlAttributeParameter : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString defaultValue READ defaultValue CONSTANT)

public:
    explicit QmlAttributeParameter(QObject* parent = nullptr);
    QmlAttributeParameter(const VexaRuntimeQt::AttributeParameter& parameter, QObject* parent);
    ~QmlAttributeParameter() override;

    QString name() const;
    QString defaultValue() const;

private:
    VexaRuntimeQt::AttributeParameter m_parameter;
};
