#pragma once

#include "layers/RenderingMode.h"

#include "map/Layer.h"
#include "symbology/Symbol.h"

#include <QColor>
#include <QList>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Geometry;
class Graphic;
class Graphics_layer_impl;
class Point;
class Renderer;

// A layer of the application's own graphics, changed by id: added graphics
// belong to the layer. Its engine layer exists from construction on, and
// initialising it needs no service.
class GraphicsLayer : public Layer
{
    Q_OBJECT

public:
    explicit GraphicsLayer(QObject* parent = nullptr);
    GraphicsLayer(const RenderingMode& renderingMode, QObject* parent = nullptr);
    // For subclasses, which bring their implementation.
    GraphicsLayer(Graphics_layer_impl* impl, QObject* parent);
    ~GraphicsLayer() override;

    qint64 addGraphic(Graphic* graphic);
    Graphic* graphic(const qint64& id);
    QList<qint64> graphicIds() const;
    int numberOfGraphics() const;
    // Deletes the graphic's object.
    void removeGraphic(const qint64& id);
    void removeAllGraphics();
    bool updateGraphic(const qint64& id, const QVariantMap& attributes);
    bool updateGraphic(const qint64& id, const Geometry& geometry);
    bool updateGraphic(const qint64& id, const Symbol& symbol);
    bool updateGraphic(const qint64& id, Graphic* graphic);
    void moveGraphic(const qint64& id, const Point& point);
    bool updateGraphicDrawOrder(const qint64& id, const int& drawOrder);
    bool bringGraphicToFront(const qint64& id);
    bool sendGraphicToBack(const qint64& id);
    int maxDrawOrder() const;
    int minDrawOrder() const;
    bool isGraphicVisible(const qint64& id) const;
    void setGraphicVisible(const qint64& id, const bool& visible);
    bool isGraphicSelected(const qint64& id) const;
    void selectGraphic(const qint64& id);
    void unselectGraphic(const qint64& id);
    void clearSelection();
    QList<qint64> selectionIds() const;
    QColor selectionColor() const;
    void setSelectionColor(const QColor& color);
    Symbol selectionSymbol() const;
    void setSelectionSymbol(const Symbol& symbol);
    bool hasRenderer() const;
    Renderer* renderer();
    void setRenderer(Renderer* renderer);
    // A RenderingMode.
    int renderingMode() const;
    // A MarkerRotationMode.
    int markerRotationMode() const;
    void setMarkerRotationMode(int mode);
    // The graphics within `tolerance` logical pixels of the point, at most
    // `maxResults` (10 when negative); the ids arrive by graphicIdsComplete.
    void findGraphics(const float& x, const float& y, const int& tolerance, const int& maxResults);

    // For the API's other packages.
    Graphics_layer_impl* graphics_implementation() const;

signals:
    void graphicIdsComplete(const QList<qint64>& ids);
};

} // namespace VexaRuntimeQt
