#pragma once

#include <QGeoPositionInfoSource>
#include <QPointer>

// A Qt Positioning source fed by a QML PositionSource element, so that the
// public position layer, which reads a QGeoPositionInfoSource, can follow
// what QML declares. It never starts or stops the element on its own: it
// forwards the layer's requests and reports the element's state back.
class QmlPositionSource : public QGeoPositionInfoSource
{
    Q_OBJECT

public:
    // The element is not owned.
    QmlPositionSource(QObject* positionSource, QObject* parent);
    ~QmlPositionSource() override;

    QObject* positionSource() const { return m_source; }

    // The last valid position; the flag is only logged.
    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override;
    int minimumUpdateInterval() const override;
    Error error() const override;

signals:
    void activeChanged(bool active);

public slots:
    void startUpdates() override;
    void stopUpdates() override;
    // The element's "update" takes no timeout: it is only logged.
    void requestUpdate(int timeout = 0) override;
    void onPositionChanged();
    void onActiveChanged();

private:
    QPointer<QObject> m_source;
    QGeoPositionInfo m_lastKnown;
};
