#pragma once

#include "layers/QmlLayer.h"

#include "layers/GraphicsLayer.h"
#include <QList>

#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>

class QmlGraphic;
class QmlRenderer;
class QmlSymbol;

// Client-side graphics addressed by their ids as decimal text. Graphics
// declared inside the element join the layer at completion, in order; the
// ids the graphics list shows are cached and extended by each add.
class QmlGraphicsLayer : public QmlLayer
{
    Q_OBJECT
    Q_PROPERTY(
        QmlEnums::RenderingMode renderingMode READ renderingMode WRITE setRenderingMode NOTIFY renderingModeChanged)
    Q_PROPERTY(QmlEnums::MarkerRotationMode markerRotationMode READ markerRotationMode WRITE setMarkerRotationMode
            NOTIFY markerRotationModeChanged)
    Q_PROPERTY(int numberOfGraphics READ numberOfGraphics NOTIFY graphicsChanged)
    Q_PROPERTY(int minDrawOrder READ minDrawOrder NOTIFY graphicsChanged)
    Q_PROPERTY(int maxDrawOrder READ maxDrawOrder NOTIFY graphicsChanged)
    Q_PROPERTY(QStringList selectionIds READ selectionIds)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY selectionColorChanged)
    Q_PROPERTY(QmlSymbol* selectionSymbol READ selectionSymbol WRITE setSelectionSymbol NOTIFY selectionSymbolChanged)
    Q_PROPERTY(bool hasRenderer READ hasRenderer NOTIFY rendererChanged)
    Q_PROPERTY(QmlRenderer* renderer READ renderer WRITE setRenderer NOTIFY rendererChanged)
    Q_PROPERTY(QQmlListProperty<QmlGraphic> graphics READ graphics NOTIFY graphicsChanged)
    Q_PROPERTY(QStringList graphicIds READ graphicIds NOTIFY graphicsChanged)
    Q_CLASSINFO("DefaultProperty", "graphics")

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlGraphicsLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlGraphicsLayer(QObject* rtObject, QObject* parent);
    ~QmlGraphicsLayer() override;

    QObject* rtLayerObject() const override;
    VexaRuntimeQt::Layer* rtLayer() const override;
    VexaRuntimeQt::GraphicsLayer* rtGraphicsLayer() const { return m_layer; }
    void connectSignals() override;
    void disconnectSignals() override;

    QmlEnums::RenderingMode renderingMode() const;
    void setRenderingMode(QmlEnums::RenderingMode mode);
    QmlEnums::MarkerRotationMode markerRotationMode() const;
    void setMarkerRotationMode(QmlEnums::MarkerRotationMode mode);
    int numberOfGraphics() const;
    int minDrawOrder() const;
    int maxDrawOrder() const;
    QStringList selectionIds() const;
    QColor selectionColor() const;
    void setSelectionColor(const QColor& color);
    QmlSymbol* selectionSymbol() const;
    void setSelectionSymbol(QmlSymbol* symbol);
    bool hasRenderer() const;
    QmlRenderer* renderer() const;
    void setRenderer(QmlRenderer* renderer);
    QQmlListProperty<QmlGraphic> graphics();
    QStringList graphicIds() const;

    // -1 for null or a graphic the public layer refuses.
    qint64 addGraphic(QmlGraphic* graphic);

    // A Graphic, a public graphic (the layer takes it over) or a map of
    // graphic JSON; the new id as text, "-1" when refused.
    Q_INVOKABLE QString addGraphic(const QVariant& graphic);
    Q_INVOKABLE bool updateGraphic(const QString& id, const QVariant& graphic);
    Q_INVOKABLE QmlGraphic* graphic(const QString& id);
    Q_INVOKABLE void removeGraphic(const QString& id);
    Q_INVOKABLE void removeAllGraphics();
    Q_INVOKABLE void findGraphics(float xPixel, float yPixel, int tolerance, int numberOfResults);
    Q_INVOKABLE void findGraphic(float xPixel, float yPixel, int tolerance);
    Q_INVOKABLE void bringGraphicToFront(const QString& id);
    Q_INVOKABLE void sendGraphicToBack(const QString& id);
    Q_INVOKABLE bool updateGraphicDrawOrder(const QString& id, int drawOrder);
    Q_INVOKABLE bool isGraphicVisible(const QString& id);
    Q_INVOKABLE void setGraphicVisible(const QString& id, bool visible);
    Q_INVOKABLE void selectGraphic(const QString& id);
    Q_INVOKABLE void unselectGraphic(const QString& id);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE bool isGraphicSelected(const QString& id);

    void componentComplete() override;

protected:
    // For the kinds of graphics layer declared in QML: takes the new public
    // layer as a child.
    QmlGraphicsLayer(VexaRuntimeQt::GraphicsLayer* owned, QObject* parent);
    // Stands for a new public layer from now on (taken as a child): the old
    // one is disconnected and, when it was this wrapper's child, deleted
    // later.
    void replaceGraphicsLayer(VexaRuntimeQt::GraphicsLayer* owned);

public slots:
    void onGraphicIdsComplete(const QList<qint64>& graphicIDs);
    void onGraphicChanged();

signals:
    void renderingModeChanged();
    void markerRotationModeChanged();
    void selectionColorChanged();
    void selectionSymbolChanged();
    void rendererChanged();
    void graphicsChanged();
    void findGraphicsComplete(const QStringList& graphicIDs);

private:
    static void appendGraphic(QQmlListProperty<QmlGraphic>* list, QmlGraphic* graphic);
    static int graphicCount(QQmlListProperty<QmlGraphic>* list);
    static QmlGraphic* graphicAt(QQmlListProperty<QmlGraphic>* list, int index);
    static void clearGraphics(QQmlListProperty<QmlGraphic>* list);
    void fillIdCache();
    // A filled cache takes the new id at its end; an empty one is filled on
    // the next read anyway.
    void noteAdded(qint64 id);

    QPointer<VexaRuntimeQt::GraphicsLayer> m_layer;
    QList<qint64> m_idCache;
    QList<QPointer<QmlGraphic>> m_declaredGraphics;
};
