#pragma once

#include "features/LayerInfo.h"

namespace VexaRuntimeQt {

class DrawingInfo;
class Dynamic_layer_info_impl;
class TimeOptions;

// A sub-layer as a dynamic map service is asked to draw it: which one and
// from what source, whether it is drawn, and how (a drawing override and
// time options).
class DynamicLayerInfo : public LayerInfo
{
    Q_OBJECT

public:
    // Id -1, visible, no source.
    explicit DynamicLayerInfo(QObject* parent = nullptr);
    // Visible, with a map-layer source of the same id (owned here).
    DynamicLayerInfo(int layerId, QObject* parent);
    // Adopts the implementation.
    DynamicLayerInfo(Dynamic_layer_info_impl* impl, QObject* parent);
    ~DynamicLayerInfo() override;

    // Deep: its own source, drawing info and time options; same visibility.
    DynamicLayerInfo* clone(QObject* parent = nullptr) const override;

    bool isVisible() const;
    void setVisible(const bool& visible);
    // Null when none is set (or the caller's object was deleted).
    DrawingInfo* drawingInfo() const;
    // Stored as given: the caller keeps ownership.
    void setDrawingInfo(DrawingInfo* drawingInfo);
    TimeOptions* timeOptions() const;
    void setTimeOptions(TimeOptions* timeOptions);

private:
    Dynamic_layer_info_impl* dynamic_impl() const;
};

} // namespace VexaRuntimeQt
