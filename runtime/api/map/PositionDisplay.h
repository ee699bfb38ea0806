#pragma once

#include "core/Object.h"
#include "map/AutoPanMode.h"
#include "symbology/FillSymbol.h"
#include "symbology/MarkerSymbol.h"

class QCompass;

namespace VexaRuntimeQt {

class Position_display_impl;

// The device's position on the map, from a Qt position source (any object
// with positionUpdated(const QGeoPositionInfo&)) and, for the heading, a Qt
// compass. Every operation is its implementation's.
class PositionDisplay : public Object
{
    Q_OBJECT

public:
    explicit PositionDisplay(QObject* parent = nullptr);
    ~PositionDisplay() override;

    void setPositionSource(QObject* source);
    QObject* positionSource() const;
    void setCompass(QCompass* compass);
    QCompass* compass() const;

    AutoPanMode mode() const;
    void setMode(AutoPanMode mode);
    float opacity() const;
    void setOpacity(float opacity);
    float wanderExtentFactor() const;
    void setWanderExtentFactor(float factor);
    float navigationPointHeightFactor() const;
    void setNavigationPointHeightFactor(float factor);
    float zoomScale() const;
    void setZoomScale(float scale);
    bool setShowPosition(bool show);
    bool setShowAccuracy(bool show);
    bool setShowPing(bool show);

    MarkerSymbol courseSymbol() const;
    MarkerSymbol defaultSymbol() const;
    MarkerSymbol headingSymbol() const;
    MarkerSymbol pingSymbol() const;
    FillSymbol accuracySymbol() const;
    void setCourseSymbol(const MarkerSymbol& symbol);
    void setDefaultSymbol(const MarkerSymbol& symbol);
    void setHeadingSymbol(const MarkerSymbol& symbol);
    void setPingSymbol(const MarkerSymbol& symbol);
    void setAccuracySymbol(const FillSymbol& symbol);

    Position_display_impl* get_impl() const { return m_impl; }

signals:
    void positionSourceChanged();
    void compassSensorChanged();
    void positionDisplayError(const QString& message);
    void modeChanged();

private:
    Position_display_impl* m_impl;
};

} // namespace VexaRuntimeQt
