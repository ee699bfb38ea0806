#pragma once

#include "features/LayerInfo.h"

namespace VexaRuntimeQt {

class Layer_time_options_impl;
class TimeOptions;

// The time options of one sub-layer of a time-aware map service.
class LayerTimeOptions : public LayerInfo
{
    Q_OBJECT

public:
    // Id -1, no time options.
    explicit LayerTimeOptions(QObject* parent = nullptr);
    LayerTimeOptions(int layerId, QObject* parent);
    // Adopts the implementation.
    LayerTimeOptions(Layer_time_options_impl* impl, QObject* parent);
    ~LayerTimeOptions() override;

    // Deep: its own source and time options.
    LayerTimeOptions* clone(QObject* parent = nullptr) const override;

    // Null when none are set (or the caller's object was deleted).
    TimeOptions* timeOptions() const;
    // Stored as given: the caller keeps ownership.
    void setTimeOptions(TimeOptions* timeOptions);

private:
    Layer_time_options_impl* options_impl() const;
};

} // namespace VexaRuntimeQt
