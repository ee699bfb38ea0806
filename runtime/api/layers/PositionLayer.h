#pragma once

#include "layers/GraphicsLayer.h"

#include "symbology/LineSymbol.h"
#include "symbology/MarkerSymbol.h"

namespace VexaRuntimeQt {

class Position_layer_impl;

// The device's position from a Qt Positioning source (any object with a
// positionUpdated(QGeoPositionInfo) signal), with its trail and track
// points. Setters take effect at the next fix.
class PositionLayer : public GraphicsLayer
{
    Q_OBJECT

public:
    explicit PositionLayer(QObject* parent = nullptr);
    ~PositionLayer() override;

    // A null source keeps the one there is.
    void setPositionSource(QObject* source);
    MarkerSymbol courseSymbol() const;
    void setCourseSymbol(const MarkerSymbol& symbol);
    MarkerSymbol defaultSymbol() const;
    void setDefaultSymbol(const MarkerSymbol& symbol);
    MarkerSymbol trackPointSymbol() const;
    void setTrackPointSymbol(const MarkerSymbol& symbol);
    LineSymbol trailSymbol() const;
    void setTrailSymbol(const LineSymbol& symbol);
    bool showTrail() const;
    void setShowTrail(bool show);
    bool showTrackPoints() const;
    void setShowTrackPoints(bool show);
    bool showCourseSymbol() const;
    void setShowCourseSymbol(bool show);

    // For the API's other packages.
    Position_layer_impl* position_implementation() const;

signals:
    void positionSourceChanged();
};

} // namespace VexaRuntimeQt
