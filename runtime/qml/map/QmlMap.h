/*
 * Declares the QML map item, whose properties, script calls and signals sit on top of one public
 * map object. A script's write goes through a setter to that map and comes back to bindings as a
 * change signal; input goes the other way, from the private slots to signals that carry event
 * objects. The QML engine drives the start: classBegin, then the declared properties and children,
 * then componentComplete. The map, the view and the helper objects are held through QPointer, so
 * each reads as null once it is deleted, and code that uses one has to allow for that.
 */
#pragma once

#include "core/QmlEnums.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlLayer.h"
#include "map/QmlGrid.h"
#include "values/QmlResolutionList.h"

#include "core/TimeExtent.h"
#include "map/Map.h"

#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QStringList>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QmlEnvelope;
class QmlGeometry;
class QmlKeyEvent;
class QmlMouseEvent;
class QmlPoint;
class QmlPolygon;
class QmlTimeExtent;
class QmlWheelEvent;

namespace VexaRuntimeQt {
class Envelope;
class Layer;
} // namespace VexaRuntimeQt

// The Qt Quick item that shows a map in a QML scene. It owns the public map
// and the view item drawing it (a child item, always its size), adds the
// layers declared inside it when the component completes, forwards the
// map's settings as properties with change signals, and hands scripts the
// map's input as event objects. The grid, resolution list and spatial
// reference objects are made on first read. The public map is freed once
// its view item is gone (on reset and destruction).
class QmlMap : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QString objectType READ objectType CONSTANT)
    Q_PROPERTY(QmlEnums::MapStatus status READ status NOTIFY statusChanged)
    Q_PROPERTY(QmlEnvelope* extent READ extent WRITE setExtent NOTIFY extentChanged)
    Q_PROPERTY(QmlEnvelope* fullExtent READ fullExtent WRITE setFullExtent NOTIFY fullExtentChanged)
    Q_PROPERTY(double mapScale READ mapScale WRITE setMapScale NOTIFY mapScaleChanged)
    Q_PROPERTY(double minMapScale READ minMapScale WRITE setMinMapScale NOTIFY minMapScaleChanged)
    Q_PROPERTY(double maxMapScale READ maxMapScale WRITE setMaxMapScale NOTIFY maxMapScaleChanged)
    Q_PROPERTY(QmlPolygon* visibleExtent READ visibleExtent NOTIFY extentChanged)
    Q_PROPERTY(
        bool wrapAroundEnabled READ isWrapAroundEnabled WRITE setWrapAroundEnabled NOTIFY wrapAroundEnabledChanged)
    Q_PROPERTY(bool vexaLogoVisible READ isVexaLogoVisible WRITE setVexaLogoVisible NOTIFY vexaLogoVisibleChanged)
    Q_PROPERTY(
        bool hidingNoDataTiles READ isHidingNoDataTiles WRITE setHidingNoDataTiles NOTIFY hidingNoDataTilesChanged)
    Q_PROPERTY(double mapRotation READ mapRotation WRITE setMapRotation NOTIFY mapRotationChanged)
    Q_PROPERTY(bool panAnimationEnabled READ isPanAnimationEnabled WRITE setPanAnimationEnabled NOTIFY
            panAnimationEnabledChanged)
    Q_PROPERTY(
        double animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY animationDurationChanged)
    Q_PROPERTY(
        QmlEnums::AnimationMode animationMode READ animationMode WRITE setAnimationMode NOTIFY animationModeChanged)
    Q_PROPERTY(int panTolerance READ panTolerance WRITE setPanTolerance NOTIFY panToleranceChanged)
    Q_PROPERTY(bool panToleranceEnabled READ isPanToleranceEnabled WRITE setPanToleranceEnabled NOTIFY
            panToleranceEnabledChanged)
    Q_PROPERTY(bool zoomSnapEnabled READ isZoomSnapEnabled WRITE setZoomSnapEnabled NOTIFY zoomSnapEnabledChanged)
    Q_PROPERTY(bool rotationByPinchingEnabled READ isRotationByPinchingEnabled WRITE setRotationByPinchingEnabled NOTIFY
            rotationByPinchingEnabledChanged)
    Q_PROPERTY(bool zoomByPinchingEnabled READ isZoomByPinchingEnabled WRITE setZoomByPinchingEnabled NOTIFY
            zoomByPinchingEnabledChanged)
    Q_PROPERTY(QmlEnums::MouseWheelZoomDirection wheelZoomDirection READ wheelZoomDirection WRITE setWheelZoomDirection
            NOTIFY wheelZoomDirectionChanged)
    Q_PROPERTY(bool magnifierOnPressAndHoldEnabled READ isMagnifierOnPressAndHoldEnabled WRITE
            setMagnifierOnPressAndHoldEnabled NOTIFY magnifierOnPressAndHoldEnabledChanged)
    Q_PROPERTY(bool mapPanningByMagnifierEnabled READ isMapPanningByMagnifierEnabled WRITE
            setMapPanningByMagnifierEnabled NOTIFY mapPanningByMagnifierEnabledChanged)
    Q_PROPERTY(int layerCount READ layerCount NOTIFY layerCountChanged)
    Q_PROPERTY(QStringList layerNames READ layerNames)
    Q_PROPERTY(QQmlListProperty<QmlLayer> layers READ layers NOTIFY layersChanged)
    Q_PROPERTY(bool keyboardEnabled READ isKeyboardEnabled WRITE setKeyboardEnabled NOTIFY keyboardEnabledChanged)
    Q_PROPERTY(QString mapUnits READ mapUnits NOTIFY statusChanged)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference NOTIFY spatialReferenceChanged)
    Q_PROPERTY(QmlGrid* grid READ grid CONSTANT)
    Q_PROPERTY(double resolution READ resolution NOTIFY extentChanged)
    Q_PROPERTY(QmlResolutionList* resolutionList READ resolutionList CONSTANT)
    Q_PROPERTY(QmlTimeExtent* timeInterval READ timeInterval WRITE setTimeInterval NOTIFY timeIntervalChanged)
    Q_PROPERTY(QQmlListProperty<QObject> objects READ objects)
    Q_CLASSINFO("DefaultProperty", "objects")

public:
    explicit QmlMap(QQuickItem* parent = nullptr);
    ~QmlMap() override;

    QString objectType() const;
    QmlEnums::MapStatus status() const { return m_status; }
    // extent, visibleExtent and resolution share extentChanged, so one emission makes bindings on
    // the three read again, even where just one of the values has moved.
    QmlEnvelope* extent() const;
    void setExtent(QmlEnvelope* extent);
    QmlEnvelope* fullExtent() const;
    void setFullExtent(QmlEnvelope* extent);
    double mapScale() const;
    void setMapScale(double scale);
    double minMapScale() const;
    void setMinMapScale(double scale);
    double maxMapScale() const;
    void setMaxMapScale(double scale);
    // A polygon rather than an envelope, because the item's rectangle is not parallel to the map's
    // axes once the map is turned: at a rotation of 30 degrees its corners form a tilted box that
    // an envelope cannot describe.
    QmlPolygon* visibleExtent() const;
    bool isWrapAroundEnabled() const;
    void setWrapAroundEnabled(bool enabled);
    bool isVexaLogoVisible() const;
    void setVexaLogoVisible(bool visible);
    bool isHidingNoDataTiles() const;
    // Refused by the public map once it has its spatial reference: the old
    // value stays and nothing is emitted.
    void setHidingNoDataTiles(bool hiding);
    double mapRotation() const;
    void setMapRotation(double degrees);
    bool isPanAnimationEnabled() const;
    void setPanAnimationEnabled(bool enabled);
    double animationDuration() const;
    void setAnimationDuration(double seconds);
    QmlEnums::AnimationMode animationMode() const;
    void setAnimationMode(QmlEnums::AnimationMode mode);
    int panTolerance() const;
    void setPanTolerance(int pixels);
    bool isPanToleranceEnabled() const;
    void setPanToleranceEnabled(bool enabled);
    bool isZoomSnapEnabled() const;
    void setZoomSnapEnabled(bool enabled);
    bool isRotationByPinchingEnabled() const;
    void setRotationByPinchingEnabled(bool enabled);
    bool isZoomByPinchingEnabled() const;
    void setZoomByPinchingEnabled(bool enabled);
    QmlEnums::MouseWheelZoomDirection wheelZoomDirection() const;
    void setWheelZoomDirection(QmlEnums::MouseWheelZoomDirection direction);
    bool isMagnifierOnPressAndHoldEnabled() const;
    void setMagnifierOnPressAndHoldEnabled(bool enabled);
    bool isMapPanningByMagnifierEnabled() const;
    void setMapPanningByMagnifierEnabled(bool enabled);
    int layerCount() const;
    // The property has no change signal, so a binding on it is not run again when layers come or
    // go; a script reads it afresh, for instance in its handler for layersChanged.
    QStringList layerNames() const;
    QQmlListProperty<QmlLayer> layers();
    bool isKeyboardEnabled() const;
    void setKeyboardEnabled(bool enabled);
    QString mapUnits() const;
    QmlSpatialReference* spatialReference();
    // Declared CONSTANT, like resolutionList, which lets QML read the pointer once and listen for
    // no change. The same object therefore has to serve for as long as bindings may hold it.
    QmlGrid* grid();
    double resolution() const;
    QmlResolutionList* resolutionList();
    QmlTimeExtent* timeInterval() const;
    void setTimeInterval(QmlTimeExtent* timeExtent);
    // As the default property, this receives the objects written between the braces of a map
    // element without a property name, in place of the list QQuickItem offers for its children.
    // The returned value is a small handle made of function pointers, not a copy of the list.
    QQmlListProperty<QObject> objects();

    Q_INVOKABLE void reset();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setMapRotation(double degrees, float x, float y);
    Q_INVOKABLE bool addLayer(QmlLayer* layer);
    Q_INVOKABLE bool insertLayer(QmlLayer* layer, int index);
    Q_INVOKABLE bool containsLayer(QmlLayer* layer) const;
    // QML takes over a parentless object returned from an invokable unless its ownership was set
    // before. A layer handed out here needs a parent or explicit C++ ownership to survive the
    // script dropping its reference.
    Q_INVOKABLE QmlLayer* layerByIndex(int index) const;
    Q_INVOKABLE QmlLayer* layerByName(const QString& layerName) const;
    Q_INVOKABLE void removeLayer(QmlLayer* layer);
    Q_INVOKABLE void removeLayerByIndex(int index);
    Q_INVOKABLE void removeAll();
    Q_INVOKABLE bool moveLayer(int currentIndex, int newIndex);
    // Scripts pick between the overloads by the number of arguments: two numbers come here, a
    // single value goes to the QVariant version, whose content is known only at run time. The zoom
    // functions pair up in the same way.
    Q_INVOKABLE QmlPoint* toMapPoint(double x, double y) const;
    Q_INVOKABLE QmlPoint* toMapPoint(const QVariant& object) const;
    Q_INVOKABLE QPointF toScreenPoint(const QVariant& point) const;
    Q_INVOKABLE QmlGeometry* toMapGeometry(const QVariant& geometry) const;
    Q_INVOKABLE QVariant fromMapGeometry(const QVariant& geometry) const;
    Q_INVOKABLE void zoom(double factor);
    Q_INVOKABLE void zoom(double factor, const QVariant& point);
    Q_INVOKABLE void zoomToScale(double scale);
    Q_INVOKABLE void zoomToScale(double scale, const QVariant& point);
    Q_INVOKABLE void zoomToResolution(double resolution);
    Q_INVOKABLE void zoomToResolution(double resolution, const QVariant& point);
    Q_INVOKABLE void zoomTo(const QVariant& geometry);
    Q_INVOKABLE void panTo(const QVariant& geometry);

    // For the other wrappers: the index of the public map's first layer
    // with that layer's implementation, or -1.
    int layerIndex(VexaRuntimeQt::Layer* layer) const;
    // The pointer is borrowed and can go stale, because the map may be replaced during the item's
    // life. Callers fetch it for each use and test it, as QmlMouseEvent does in its constructor.
    VexaRuntimeQt::Map* rtMap() const { return m_map.data(); }
    // The view item drawing the map; null when none could be made.
    QQuickItem* viewItem() const { return m_view; }

    virtual void warnNullValue(const char* propertyName) const;

    // The engine calls this after construction and before it assigns the first declared property.
    // An item built with new in C++ gets neither this call nor componentComplete.
    void classBegin() override;
    // By now the declared property values and child objects are in place, whatever their order in
    // the QML text. The override has to pass the call on to QQuickItem, which otherwise goes on
    // treating the item as incomplete.
    void componentComplete() override;

signals:
    void progressChanged();
    void statusChanged();
    void extentChanged();
    void fullExtentChanged();
    void layersChanged();
    void spatialReferenceChanged();
    // The event object refers to Qt's own event, so it is good for the duration of the handler; a
    // script that needs a position later copies the numbers out.
    void mousePressed(QmlMouseEvent* mouse);
    void mousePositionChanged(QmlMouseEvent* mouse);
    void mouseReleased(QmlMouseEvent* mouse);
    void mouseClicked(QmlMouseEvent* mouse);
    void mouseDoubleClicked(QmlMouseEvent* mouse);
    void mousePressAndHold(QmlMouseEvent* mouse);
    void mouseWheel(QmlWheelEvent* wheel);
    void keyPressed(QmlKeyEvent* key);
    void keyReleased(QmlKeyEvent* key);
    void mapScaleChanged();
    void minMapScaleChanged();
    void maxMapScaleChanged();
    void layerCountChanged();
    void mapRotationChanged();
    void vexaLogoVisibleChanged();
    void wrapAroundEnabledChanged();
    void hidingNoDataTilesChanged();
    void panAnimationEnabledChanged();
    void animationDurationChanged();
    void animationModeChanged();
    void keyboardEnabledChanged();
    void panToleranceChanged();
    void panToleranceEnabledChanged();
    void zoomSnapEnabledChanged();
    void rotationByPinchingEnabledChanged();
    void zoomByPinchingEnabledChanged();
    void wheelZoomDirectionChanged();
    void magnifierOnPressAndHoldEnabledChanged();
    void mapPanningByMagnifierEnabledChanged();
    void timeIntervalChanged();

protected:
    // Qt Quick calls this when the item moves or is resized, the moment to bring the view item to
    // the new size. QQuickItem's version must run too, since anchors and the change signals for x,
    // y, width and height depend on it.
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private slots:
    void onMapReady();
    void onExtentChanged();
    void onMousePress(QMouseEvent& event);
    void onMouseMove(QMouseEvent& event);
    void onMouseRelease(QMouseEvent& event);
    void onMousePressRelease(QMouseEvent& event);
    void onMouseDoubleClick(QMouseEvent& event);
    void onMousePressAndHold(QMouseEvent& event);
    void onMouseWheel(QWheelEvent& event);
    void onKeyPress(QKeyEvent& event);
    void onKeyRelease(QKeyEvent& event);
    void onFocusChanged(bool focus);
    // QObject clears its QPointers before it emits destroyed(), so in a slot run by that signal
    // m_map already reads null and cannot be used to reach the old map.
    void onRtMapDestroyed();

private:
    void setUp();
    void tearDown();
    void setStatus(QmlEnums::MapStatus status);
    // T, Getter and Setter are deduced separately, so bool, int, double and enum settings can
    // share one body. Having the getter as well as the setter lets the value be read back where
    // the map may refuse it.
    template <typename T, typename Getter, typename Setter>
    void forward(T value, Getter getter, Setter setter, void (QmlMap::*changed)());
    // The envelope in the map's spatial reference; false for null and for
    // one that cannot be brought there with finite bounds.
    bool mapEnvelope(QmlEnvelope* extent, VexaRuntimeQt::Envelope& result) const;
    QmlPolygon* screenRectangle(double x, double y, double width, double height) const;
    // Takes the signal as a member pointer, so the six signals with a QmlMouseEvent argument can
    // share this; the wheel and key signals have other argument types and do not fit.
    void emitMouse(void (QmlMap::*signal)(QmlMouseEvent*), QMouseEvent& event);

    // Static because QQmlListProperty stores plain function pointers; with no this, the map item
    // is reached through the list's object member. The four layer functions below follow the same
    // scheme.
    static void appendObject(QQmlListProperty<QObject>* list, QObject* object);
    static int objectCount(QQmlListProperty<QObject>* list);
    static QObject* objectAt(QQmlListProperty<QObject>* list, int index);
    static void clearObjects(QQmlListProperty<QObject>* list);
    static void appendLayer(QQmlListProperty<QmlLayer>* list, QmlLayer* layer);
    static int layerListCount(QQmlListProperty<QmlLayer>* list);
    static QmlLayer* layerAt(QQmlListProperty<QmlLayer>* list, int index);
    static void clearLayers(QQmlListProperty<QmlLayer>* list);

    bool m_declaring = false;
    // Never null outside tearDown: a map freed by someone else (the view
    // item frees it when the window's OpenGL context goes) is replaced.
    QPointer<VexaRuntimeQt::Map> m_map;
    QPointer<QQuickItem> m_view;
    QPointer<QmlSpatialReference> m_spatialReference;
    QPointer<QmlGrid> m_grid;
    QPointer<QmlResolutionList> m_resolutionList;
    // The map's time interval: a copy owned here, so the map never points at
    // an extent a script has freed.
    QPointer<VexaRuntimeQt::TimeExtent> m_timeInterval;
    QmlEnums::MapStatus m_status = QmlEnums::MapStatusUninitialized;
    // A layer deleted while it is listed leaves a null entry and does not shift the others, so a
    // reader has to test each one.
    QList<QPointer<QmlLayer>> m_declaredLayers;
};
