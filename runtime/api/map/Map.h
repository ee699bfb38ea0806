#pragma once

#include "core/Object.h"
#include "geometry/Envelope.h"
#include "geometry/Geometry.h"
#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "map/Layer.h"
#include "map/Resolution_list.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QMouseEvent;
class QTouchEvent;
class QWheelEvent;

namespace VexaRuntimeQt {

class Grid;
class Map_impl;
class PositionDisplay;
class TimeExtent;

// The public map: an ordered list of layers over the engine map, which
// exists once a view (MapQuickItem::create) has attached it. The map never
// owns its layers.
//
// Who deletes it: its creator, except once its view has had a frame in a
// window (ready or not). From then on the view deletes the map (later, on
// the map's thread) when that window's OpenGL context goes, the window
// closed or its scene graph invalidated, so a creator that lets the view
// outlive the window keeps a QPointer to the map. A view deleted before
// its window's context went leaves the map to its creator.
class Map : public Object
{
    Q_OBJECT

public:
    explicit Map(QObject* parent = nullptr);
    ~Map() override;

    // False for a null layer, one of no type or without implementation, one
    // already in a map, and before attach or without an engine layer.
    bool addLayer(Layer* layer);
    bool insertLayer(Layer* layer, int index);
    bool containsLayer(Layer* layer) const;
    Layer* layerByIndex(int index) const;
    // Ignoring case.
    Layer* layerByName(const QString& name) const;
    QStringList layerNames() const;
    QList<Layer*> layers() const;
    int layerCount() const;
    void removeLayer(Layer* layer);
    void removeLayerAt(int index);
    void removeAllLayers();
    bool moveLayer(int from, int to);

    Envelope extent() const;
    Envelope fullExtent() const;
    // Map coordinates; the envelope's spatial reference is not consulted.
    void setExtent(const Envelope& extent);
    // Also the limit for zooming out.
    void setFullExtent(const Envelope& extent);
    double scale() const;
    double minScale() const;
    double maxScale() const;
    // Ignored unless positive.
    void setScale(double scale);
    void setMinScale(double scale);
    void setMaxScale(double scale);
    // Map units a logical pixel.
    double resolution() const;
    Resolution_list& resolutionList();
    // In [0, 360).
    double rotation() const;
    SpatialReference spatialReference() const;

    // Navigation, animated or at once by animationMode and
    // animationDuration. Factors multiply the resolution (2 zooms out);
    // NaN or infinite arguments are ignored.
    void zoom(double factor);
    void zoom(double factor, const Point& point);
    void zoomToScale(double scale);
    void zoomToScale(double scale, const Point& point);
    // A public resolution (map units a logical pixel).
    void zoomToResolution(double resolution);
    void zoomToResolution(double resolution, const Point& point);
    // Pans to the geometry's centre, then fits its width.
    void zoomTo(const Geometry& geometry);
    void panTo(const Geometry& geometry);
    // Degrees, about the view centre or the view point (x, y).
    void setRotation(double angle);
    void setRotation(double angle, float x, float y);
    // View pixels (logical) to the map's coordinates and back.
    Point toMapPoint(int x, int y) const;
    Point toScreenPoint(const Point& point) const;

    bool isLogoVisible() const;
    void setLogoVisible(bool visible);
    bool isHidingNoDataTiles() const;
    // Throws Exception once the map is ready.
    void setHidingNoDataTiles(bool hiding);
    bool isWrapAroundEnabled() const;
    void setWrapAroundEnabled(bool enabled);
    TimeExtent* timeExtent() const;
    void setTimeExtent(TimeExtent* timeExtent);
    void refresh();
    bool isMapReady() const;
    // The engine viewport in device pixels.
    int width() const;
    int height() const;

    int animationMode() const;
    void setAnimationMode(int mode);
    double animationDuration() const;
    void setAnimationDuration(double seconds);
    int panTolerance() const;
    void setPanTolerance(int pixels);
    bool isPanToleranceEnabled() const;
    void setPanToleranceEnabled(bool enabled);
    bool isPanAnimationEnabled() const;
    void setPanAnimationEnabled(bool enabled);
    bool isZoomSnapEnabled() const;
    void setZoomSnapEnabled(bool enabled);
    bool isZoomByPinchingEnabled() const;
    void setZoomByPinchingEnabled(bool enabled);
    bool isRotationByPinchingEnabled() const;
    void setRotationByPinchingEnabled(bool enabled);
    int mouseWheelZoomDirection() const;
    void setMouseWheelZoomDirection(int direction);
    bool isMagnifierOnPressAndHoldEnabled() const;
    void setMagnifierOnPressAndHoldEnabled(bool enabled);
    bool isMapPanningByMagnifierEnabled() const;
    void setMapPanningByMagnifierEnabled(bool enabled);
    bool isKeyboardEnabled() const;
    void setKeyboardEnabled(bool enabled);

    // The map's coordinate grid, made on the first call once the map is
    // attached and kept with the map's implementation; null before attach.
    Grid* grid() const;
    // The display name of the unit of the map's spatial reference; empty
    // while the map has none.
    QString mapUnits() const;
    // The device's position display, made on the first call once the map is
    // attached and kept with the map's implementation; null before attach.
    PositionDisplay* positionDisplay() const;

    Map_impl* implementation() const;

signals:
    void extentChanged();
    void mapReady();
    void layerProgress(int progress);
    void layerAddError(VexaRuntimeQt::Layer* layer, const QString& message);
    void rectChanged(QRectF rect);
    void mousePress(QMouseEvent& event);
    void mouseMove(QMouseEvent& event);
    void mouseRelease(QMouseEvent& event);
    void mousePressRelease(QMouseEvent& event);
    void mousePressAndHold(QMouseEvent& event);
    void mouseDoubleClick(QMouseEvent& event);
    void mouseWheel(QWheelEvent& event);
    void keyPress(QKeyEvent& event);
    void keyRelease(QKeyEvent& event);
    void touch(QTouchEvent& event);

private:
    Map_impl* m_impl;
};

} // namespace VexaRuntimeQt
