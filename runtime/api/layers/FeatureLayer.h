#pragma once

#include "layers/QueryMode.h"

#include "geometry/GeometryType.h"
#include "map/Layer.h"

#include <QColor>
#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Feature;
class FeatureQueryIterator;
class FeatureTable;
class Feature_layer_impl;
class Query;
class Renderer;

// Draws the features of a feature table. Selection, hidden features,
// labels, renderer and definition expression live in the engine layer; the
// layer initialises once its table has.
class FeatureLayer : public Layer
{
    Q_OBJECT

public:
    FeatureLayer(FeatureTable* featureTable, QObject* parent = nullptr);
    explicit FeatureLayer(QObject* parent = nullptr);
    ~FeatureLayer() override;

    // Null once the table is destroyed.
    FeatureTable* featureTable() const;
    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);
    QList<qint64> findFeatures(int x, int y, int tolerance, int maxResults);
    GeometryType geometryType() const;
    bool isEnableLabels() const;
    void setEnableLabels(bool enable);
    bool isFeatureSelected(qint64 id) const;
    bool featureVisible(qint64 id) const;
    void setFeatureVisible(qint64 id, bool visible);
    Renderer* renderer() const;
    void setRenderer(Renderer* renderer);
    QColor selectionColor() const;
    void setSelectionColor(const QColor& color);
    void selectFeature(qint64 id);
    void selectFeaturesByIds(const QList<qint64>& ids, const bool& add);
    void selectFeaturesByQuery(const Query& query, const SelectionMethod& method);
    void selectFeaturesFromIterator(FeatureQueryIterator* iterator);
    // Owned by the caller.
    QList<Feature*> selectedFeatures() const;
    QList<qint64> selectionIds() const;
    void unselectFeature(qint64 id);
    void unselectFeaturesByIds(const QList<qint64>& ids);
    void unselectFeaturesFromIterator(FeatureQueryIterator* iterator);

    // For the API's other packages.
    Feature_layer_impl* get_feature_layer_impl() const;

signals:
    void selectedFeaturesChanged();
};

} // namespace VexaRuntimeQt
