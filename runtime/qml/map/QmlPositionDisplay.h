#pragma once

#include "core/QmlObject.h"

#include <QGeoPositionInfo>
#include <QPointer>

class QmlFillSymbol;
class QmlMarkerSymbol;
class QmlPoint;
class QmlPositionSource;

namespace VexaRuntimeQt {
class Map;
class PositionDisplay;
} // namespace VexaRuntimeQt

// The map item's display of the device position: location, accuracy circle
// and ping symbols and the auto-pan modes, fed by a QML PositionSource (its
// default property) and optionally a QML Compass. The last position is
// handed out as one point in WGS 84 and one in the map's spatial
// reference, each the same object on every read, updated in place.
class QmlPositionDisplay : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* positionSource READ positionSource WRITE setPositionSource NOTIFY positionSourceChanged)
    Q_PROPERTY(QObject* compass READ compass WRITE setCompass NOTIFY compassChanged)
    Q_PROPERTY(QmlEnums::AutoPanMode mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(bool showAccuracy READ showAccuracy WRITE setShowAccuracy NOTIFY showAccuracyChanged)
    Q_PROPERTY(bool showPing READ showPing WRITE setShowPing NOTIFY showPingChanged)
    Q_PROPERTY(bool showPosition READ showPosition WRITE setShowPosition NOTIFY showPositionChanged)
    Q_PROPERTY(float navigationPointHeightFactor READ navigationPointHeightFactor WRITE setNavigationPointHeightFactor
            NOTIFY navigationPointHeightFactorChanged)
    Q_PROPERTY(float opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(
        float wanderExtentFactor READ wanderExtentFactor WRITE setWanderExtentFactor NOTIFY wanderExtentFactorChanged)
    Q_PROPERTY(float zoomScale READ zoomScale WRITE setZoomScale NOTIFY zoomScaleChanged)
    Q_PROPERTY(QmlMarkerSymbol* courseSymbol READ courseSymbol WRITE setCourseSymbol NOTIFY courseSymbolChanged)
    Q_PROPERTY(QmlMarkerSymbol* defaultSymbol READ defaultSymbol WRITE setDefaultSymbol NOTIFY defaultSymbolChanged)
    Q_PROPERTY(QmlMarkerSymbol* headingSymbol READ headingSymbol WRITE setHeadingSymbol NOTIFY headingSymbolChanged)
    Q_PROPERTY(QmlFillSymbol* accuracySymbol READ accuracySymbol WRITE setAccuracySymbol NOTIFY accuracySymbolChanged)
    Q_PROPERTY(QmlMarkerSymbol* pingSymbol READ pingSymbol WRITE setPingSymbol NOTIFY pingSymbolChanged)
    Q_PROPERTY(QmlPoint* geoPoint READ geoPoint NOTIFY geoPointChanged)
    Q_PROPERTY(QmlPoint* mapPoint READ mapPoint NOTIFY geoPointChanged)
    Q_CLASSINFO("DefaultProperty", "positionSource")

public:
    // The map item passes itself as the parent.
    QmlPositionDisplay(VexaRuntimeQt::Map* map, QObject* parent);
    ~QmlPositionDisplay() override;

    QObject* positionSource() const;
    void setPositionSource(QObject* positionSource);
    QObject* compass() const { return m_compass; }
    void setCompass(QObject* compass);
    QmlEnums::AutoPanMode mode() const;
    void setMode(QmlEnums::AutoPanMode mode);
    bool showAccuracy() const { return m_showAccuracy; }
    void setShowAccuracy(bool show);
    bool showPing() const { return m_showPing; }
    void setShowPing(bool show);
    bool showPosition() const { return m_showPosition; }
    void setShowPosition(bool show);
    float navigationPointHeightFactor() const;
    void setNavigationPointHeightFactor(float factor);
    float opacity() const;
    void setOpacity(float opacity);
    float wanderExtentFactor() const;
    void setWanderExtentFactor(float factor);
    float zoomScale() const;
    void setZoomScale(float scale);
    QmlMarkerSymbol* courseSymbol() const;
    void setCourseSymbol(QmlMarkerSymbol* symbol);
    QmlMarkerSymbol* defaultSymbol() const;
    void setDefaultSymbol(QmlMarkerSymbol* symbol);
    QmlMarkerSymbol* headingSymbol() const;
    void setHeadingSymbol(QmlMarkerSymbol* symbol);
    QmlFillSymbol* accuracySymbol() const;
    void setAccuracySymbol(QmlFillSymbol* symbol);
    QmlMarkerSymbol* pingSymbol() const;
    void setPingSymbol(QmlMarkerSymbol* symbol);
    // Null, with a warning, without a source or a valid position.
    QmlPoint* geoPoint();
    QmlPoint* mapPoint();

signals:
    void positionSourceChanged();
    void compassChanged();
    void positionDisplayError(const QString& error);
    void modeChanged();
    void showAccuracyChanged();
    void showPingChanged();
    void showPositionChanged();
    void navigationPointHeightFactorChanged();
    void opacityChanged();
    void wanderExtentFactorChanged();
    void zoomScaleChanged();
    void courseSymbolChanged();
    void defaultSymbolChanged();
    void headingSymbolChanged();
    void accuracySymbolChanged();
    void pingSymbolChanged();
    void geoPointChanged();

private slots:
    void onActiveChanged(bool active);
    void onPositionUpdated(const QGeoPositionInfo& update);

private:
    VexaRuntimeQt::PositionDisplay* display() const;

    QPointer<VexaRuntimeQt::Map> m_map;
    QPointer<QmlPositionSource> m_source;
    QPointer<QObject> m_compass;
    bool m_showAccuracy = true;
    bool m_showPing = true;
    bool m_showPosition = true;
    QGeoPositionInfo m_lastPosition;
    QmlPoint* m_geoPoint = nullptr;
    QmlPoint* m_mapPoint = nullptr;
};
