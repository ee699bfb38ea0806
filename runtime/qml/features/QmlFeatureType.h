#pragma once

#include "core/QmlObject.h"

#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"

#include <QList>
#include <QQmlListProperty>

class QmlFeatureTemplate;

// A feature type: id, name, the domains of its fields and its templates,
// held by value. The domain wrappers and the templates are cached on the
// first read; the domain wrappers are this object's children, so that they
// live as long as it does whatever the collector does with other values.
class QmlFeatureType : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString featureTypeId READ featureTypeId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QVariantMap domains READ domains CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlFeatureTemplate> templates READ templates CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlFeatureType(QObject* parent = nullptr);
    QmlFeatureType(const VexaRuntimeQt::FeatureType& featureType, QObject* parent);
    ~QmlFeatureType() override;

    const VexaRuntimeQt::FeatureType& rtFeatureType() const { return m_type; }
    QString runtimeJsonText() const override;
    // Leaves the caches as they are.
    void setJson(const QVariantMap& json) override;

    QString featureTypeId() const;
    QString name() const;
    QVariantMap domains();
    QQmlListProperty<QmlFeatureTemplate> templates();

private:
    static int templateCount(QQmlListProperty<QmlFeatureTemplate>* list);
    static QmlFeatureTemplate* templateAt(QQmlListProperty<QmlFeatureTemplate>* list, int index);
    void fillTemplates();

    VexaRuntimeQt::FeatureType m_type;
    QVariantMap m_domains;
    QList<VexaRuntimeQt::FeatureTemplate> m_templates;
};
