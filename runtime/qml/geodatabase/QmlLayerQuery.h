/*
 * Declares a QML object whose properties read straight from one stored runtime query, so there is
 * no second copy to keep in step. Scripts change it through the setters or the json map, while C++
 * code takes the whole query from layerQuery().
 */
#pragma once

#include "core/QmlObject.h"

#include "features/LayerQuery.h"

// The query of one layer of a geodatabase to generate, held by value.
class QmlLayerQuery : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId WRITE setLayerId NOTIFY layerIdChanged)
    Q_PROPERTY(QmlEnums::QueryOption queryOption READ queryOption WRITE setQueryOption NOTIFY queryOptionChanged)
    Q_PROPERTY(QString where READ where WRITE setWhere NOTIFY whereChanged)
    Q_PROPERTY(bool useGeometry READ useGeometry WRITE setUseGeometry NOTIFY useGeometryChanged)
    Q_PROPERTY(bool includeRelatedFeatures READ includeRelatedFeatures WRITE setIncludeRelatedFeatures NOTIFY
            includeRelatedFeaturesChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLayerQuery(QObject* parent = nullptr);
    QmlLayerQuery(const VexaRuntimeQt::LayerQuery& query, QObject* parent);
    ~QmlLayerQuery() override;

    // Refers to the member itself: later setter calls show through it, and it must not outlive
    // this object.
    const VexaRuntimeQt::LayerQuery& layerQuery() const { return m_query; }
    QString runtimeJsonText() const override;
    // The json property has no notify signal of its own; bindings learn of an assignment through
    // the signals of the single properties.
    void setJson(const QVariantMap& json) override;

    int layerId() const { return m_query.layerId(); }
    void setLayerId(int id);
    QmlEnums::QueryOption queryOption() const;
    void setQueryOption(QmlEnums::QueryOption option);
    QString where() const { return m_query.where(); }
    void setWhere(const QString& where);
    bool useGeometry() const { return m_query.useGeometry(); }
    void setUseGeometry(bool use);
    // The runtime query calls this value includeRelated; the longer name exists on the QML side.
    bool includeRelatedFeatures() const { return m_query.includeRelated(); }
    void setIncludeRelatedFeatures(bool include);

signals:
    void layerIdChanged();
    void queryOptionChanged();
    void whereChanged();
    void useGeometryChanged();
    void includeRelatedFeaturesChanged();

private:
    VexaRuntimeQt::LayerQuery m_query;
};
