#pragma once

#include "core/QmlObject.h"

#include "routing/AttributeParameter.h"
#include "routing/CostAttribute.h"

#include <QList>
#include <QQmlListProperty>

class QmlAttributeParameter;

// A network attribute a solve can minimise or accumulate, a copy fixed at
// construction; its parameters are read once, at the first read.
class QmlCostAttribute : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QmlEnums::AttributeUnits units READ units CONSTANT)
    Q_PROPERTY(QString unitsString READ unitsString CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlAttributeParameter> parameters READ parameters CONSTANT)

public:
    explicit QmlCostAttribute(QObject* parent = nullptr);
    QmlCostAttribute(const VexaRuntimeQt::CostAttribute& attribute, QObject* parent);
    ~QmlCostAttribute() override;

    QString name() const;
    QmlEnums::AttributeUnits units() const;
    QString unitsString() const;
    QQmlListProperty<QmlAttributeParameter> parameters();

private:
    VexaRuntimeQt::CostAttribute m_attribute;
    QList<VexaRuntimeQt::AttributeParameter> m_parameters;
};
