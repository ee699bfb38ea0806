#pragma once

#include "core/QmlObject.h"

#include "routing/AttributeParameter.h"
#include "routing/RestrictionAttribute.h"

#include <QList>
#include <QQmlListProperty>

class QmlAttributeParameter;

// A network attribute that forbids or penalises elements, a copy fixed at
// construction; its parameters are read once, at the first read.
class QmlRestrictionAttribute : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString restrictionUsageName READ restrictionUsageName CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlAttributeParameter> parameters READ parameters CONSTANT)

public:
    explicit QmlRestrictionAttribute(QObject* parent = nullptr);
    QmlRestrictionAttribute(const VexaRuntimeQt::RestrictionAttribute& attribute, QObject* parent);
    ~QmlRestrictionAttribute() override;

    QString name() const;
    QString restrictionUsageName() const;
    QQmlListProperty<QmlAttributeParameter> parameters();

private:
    VexaRuntimeQt::RestrictionAttribute m_attribute;
    QList<VexaRuntimeQt::AttributeParameter> m_parameters;
};
