#pragma once

#include "core/QmlObject.h"

#include "routing/CostAttribute.h"
#include "routing/NetworkDescription.h"
#include "routing/RestrictionAttribute.h"

#include <QList>
#include <QQmlListProperty>
#include <QStringList>

class QmlCostAttribute;
class QmlRestrictionAttribute;

// What a transportation network offers a route solve, a copy of the public
// description. The attribute lists are read at their first read and then
// served from the cache; a json write reads the map into the held value and
// empties the caches, so that the lists show what it now holds.
class QmlNetworkDescription : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlCostAttribute> costAttributes READ costAttributes CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlRestrictionAttribute> restrictionAttributes READ restrictionAttributes CONSTANT)
    Q_PROPERTY(QStringList supportedDirectionsLanguages READ supportedDirectionsLanguages CONSTANT)
    Q_PROPERTY(QStringList supportedDirectionsStyles READ supportedDirectionsStyles CONSTANT)
    Q_PROPERTY(QStringList restrictionUsageParameterValues READ restrictionUsageParameterValues CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlNetworkDescription(QObject* parent = nullptr);
    QmlNetworkDescription(const VexaRuntimeQt::NetworkDescription& description, QObject* parent);
    ~QmlNetworkDescription() override;

    void setJson(const QVariantMap& json) override;

    QString name() const;
    QQmlListProperty<QmlCostAttribute> costAttributes();
    QQmlListProperty<QmlRestrictionAttribute> restrictionAttributes();
    QStringList supportedDirectionsLanguages() const;
    QStringList supportedDirectionsStyles() const;
    QStringList restrictionUsageParameterValues();

private:
    VexaRuntimeQt::NetworkDescription m_description;
    QList<VexaRuntimeQt::CostAttribute> m_costAttributes;
    QList<VexaRuntimeQt::RestrictionAttribute> m_restrictionAttributes;
    QStringList m_restrictionUsageValues;
};
