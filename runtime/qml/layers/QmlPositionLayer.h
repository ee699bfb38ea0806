#pragma once

#include "layers/QmlGraphicsLayer.h"

#include <QPointer>

class QmlLineSymbol;
class QmlMarkerSymbol;
class QmlPositionSource;

namespace VexaRuntimeQt {
class PositionLayer;
} // namespace VexaRuntimeQt

// The device position on the map, with an optional trail of track points
// and a course symbol, read from a QML PositionSource element declared
// inside it (its default property) or assigned. The public layer reads a
// Qt Positioning source: a QmlPositionSource bridges the element to it.
class QmlPositionLayer : public QmlGraphicsLayer
{
    Q_OBJECT
    Q_PROPERTY(
        QObject* positionSource READ positionSource WRITE setDeclarativePositionSource NOTIFY positionSourceChanged)
    Q_PROPERTY(bool showTrackPoints READ showTrackPoints WRITE setShowTrackPoints NOTIFY showTrackPointsChanged)
    Q_PROPERTY(bool showTrail READ showTrail WRITE setShowTrail NOTIFY showTrailChanged)
    Q_PROPERTY(bool showCourseSymbol READ showCourseSymbol WRITE setShowCourseSymbol NOTIFY showCourseSymbolChanged)
    Q_PROPERTY(QmlLineSymbol* trailSymbol READ trailSymbol WRITE setTrailSymbol NOTIFY trailSymbolChanged)
    Q_PROPERTY(QmlMarkerSymbol* defaultSymbol READ defaultSymbol WRITE setDefaultSymbol NOTIFY defaultSymbolChanged)
    Q_PROPERTY(QmlMarkerSymbol* courseSymbol READ courseSymbol WRITE setCourseSymbol NOTIFY courseSymbolChanged)
    Q_PROPERTY(QmlMarkerSymbol* trackPointSymbol READ trackPointSymbol WRITE setTrackPointSymbol NOTIFY
            trackPointSymbolChanged)
    Q_CLASSINFO("DefaultProperty", "positionSource")

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlPositionLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlPositionLayer(QObject* rtObject, QObject* parent);
    ~QmlPositionLayer() override;

    void connectSignals() override;

    // The element the bridge reads; null without one.
    QObject* positionSource() const;
    // The same element again changes nothing; anything but a PositionSource
    // leaves the layer without a source.
    void setDeclarativePositionSource(QObject* positionSource);
    bool showTrackPoints() const;
    void setShowTrackPoints(bool show);
    bool showTrail() const;
    void setShowTrail(bool show);
    bool showCourseSymbol() const;
    void setShowCourseSymbol(bool show);
    QmlLineSymbol* trailSymbol() const;
    void setTrailSymbol(QmlLineSymbol* symbol);
    QmlMarkerSymbol* defaultSymbol() const;
    void setDefaultSymbol(QmlMarkerSymbol* symbol);
    QmlMarkerSymbol* courseSymbol() const;
    void setCourseSymbol(QmlMarkerSymbol* symbol);
    QmlMarkerSymbol* trackPointSymbol() const;
    void setTrackPointSymbol(QmlMarkerSymbol* symbol);

signals:
    void positionSourceChanged();
    void modeChanged();
    void showTrackPointsChanged();
    void showTrailChanged();
    void showCourseSymbolChanged();
    void autoFocusBoundaryChanged();
    void trailSymbolChanged();
    void defaultSymbolChanged();
    void courseSymbolChanged();
    void trackPointSymbolChanged();

private:
    VexaRuntimeQt::PositionLayer* positionLayer() const;

    QPointer<QmlPositionSource> m_bridge;
};
