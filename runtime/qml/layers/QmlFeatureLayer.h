#pragma once

#include "layers/QmlLayer.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>
#include <QVariant>

#include <memory>

class QmlFeature;
class QmlFeatureQueryIterator;
class QmlFeatureTable;
class QmlRenderer;

namespace VexaRuntimeQt {
class Feature;
class FeatureLayer;
class Renderer;
} // namespace VexaRuntimeQt

// The features of a feature table drawn with a renderer, a selection by
// object id (ids as decimal text), a definition expression and labels. The
// public layer is bound to its table when it is made: a new table makes a
// new public layer that takes over the old one's display settings and its
// place in the map.
class QmlFeatureLayer : public QmlLayer
{
    Q_OBJECT
    Q_PROPERTY(QmlFeatureTable* featureTable READ featureTable WRITE setFeatureTable NOTIFY featureTableChanged)
    Q_PROPERTY(QString definitionExpression READ definitionExpression WRITE setDefinitionExpression NOTIFY
            definitionExpressionChanged)
    Q_PROPERTY(QQmlListProperty<QmlFeature> selectedFeatures READ selectedFeatures NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selectionIds READ selectionIds NOTIFY selectionChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY selectionColorChanged)
    Q_PROPERTY(QmlRenderer* renderer READ renderer WRITE setRenderer NOTIFY rendererChanged)
    Q_PROPERTY(bool enableLabels READ enableLabels WRITE setEnableLabels NOTIFY enableLabelsChanged)
    Q_PROPERTY(QmlEnums::GeometryType geometryType READ geometryType CONSTANT)
    Q_PROPERTY(QString geometryTypeString READ geometryTypeString CONSTANT)

public:
    // Declared in QML: a public layer without table of its own.
    explicit QmlFeatureLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlFeatureLayer(QObject* rtObject, QObject* parent);
    ~QmlFeatureLayer() override;

    QObject* rtLayerObject() const override;
    VexaRuntimeQt::Layer* rtLayer() const override;
    VexaRuntimeQt::FeatureLayer* rtFeatureLayer() const;
    void connectSignals() override;
    void disconnectSignals() override;

    // The wrapper last set, or the public table's made on the first read.
    QmlFeatureTable* featureTable();
    // Null is ignored; any other table, the same one too, makes a new public
    // layer.
    void setFeatureTable(QmlFeatureTable* table);
    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);
    // Read anew from the public layer on every read.
    QQmlListProperty<QmlFeature> selectedFeatures();
    QStringList selectionIds() const;
    QColor selectionColor() const;
    void setSelectionColor(const QColor& color);
    QmlRenderer* renderer() const;
    // Null clears the renderer, with a warning; both emit.
    void setRenderer(QmlRenderer* renderer);
    bool enableLabels() const;
    void setEnableLabels(bool enable);
    QmlEnums::GeometryType geometryType() const;
    QString geometryTypeString() const;

    Q_INVOKABLE bool isFeatureSelected(const QString& id) const;
    Q_INVOKABLE void selectFeature(const QString& id);
    Q_INVOKABLE void selectFeaturesByQuery(const QVariant& query, QmlEnums::SelectionMethod selectionMethod);
    Q_INVOKABLE void selectFeaturesByQuery(const QVariant& query);
    Q_INVOKABLE void selectFeaturesFromIterator(QmlFeatureQueryIterator* iterator);
    Q_INVOKABLE void selectFeaturesByIds(const QStringList& ids, bool inclusive);
    Q_INVOKABLE void unselectFeature(const QString& id);
    Q_INVOKABLE void unselectFeaturesFromIterator(QmlFeatureQueryIterator* iterator);
    Q_INVOKABLE void unselectFeaturesByIds(const QStringList& ids);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE bool featureVisible(const QString& oid) const;
    Q_INVOKABLE void setFeatureVisible(const QString& oid, bool visible);
    Q_INVOKABLE QStringList findFeatures(float xPixel, float yPixel, int tolerance, int numberOfResults);

signals:
    void featureTableChanged();
    void selectionChanged();
    void selectionColorChanged();
    void rendererChanged();
    void enableLabelsChanged();
    void definitionExpressionChanged();

private slots:
    void onRendererEdited();

private:
    void followRenderer(QmlRenderer* renderer);
    static int selectedCount(QQmlListProperty<QmlFeature>* list);
    static QmlFeature* selectedAt(QQmlListProperty<QmlFeature>* list, int index);

    QPointer<VexaRuntimeQt::FeatureLayer> m_layer;
    QPointer<QmlFeatureTable> m_table;
    // The renderer carried over to a new public layer: a copy of our own,
    // since the old layer's renderer goes with the old layer while the new
    // one may still hold it for its initialisation.
    QPointer<VexaRuntimeQt::Renderer> m_carriedRenderer;
    // The renderer a script gave, and the connections of its change
    // signals: the public layer checks a renderer's fields when it is given
    // one, so an edited renderer is given again (see onRendererEdited).
    QPointer<QmlRenderer> m_renderer;
    QList<QMetaObject::Connection> m_rendererConnections;
    // The selected features last read. They are ours until a script takes
    // one: its wrapper then keeps it, so that a later read, which replaces
    // the list, cannot delete a feature a script still holds.
    std::unique_ptr<QObject> m_selectedHolder;
    QList<QPointer<VexaRuntimeQt::Feature>> m_selected;
};
