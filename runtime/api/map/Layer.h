#pragma once

#include "core/Object.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Layer_impl;

// The public base of every layer: what a map needs of it. The layer
// packages derive their layers from it and bring their implementations.
class Layer : public Object
{
    Q_OBJECT

public:
    // Adopts the implementation (it becomes the layer's child); null gives a
    // layer without implementation.
    explicit Layer(Layer_impl* impl, QObject* parent = nullptr);
    ~Layer() override;

    // Starts the implementation's initialisation.
    void initialize();
    // Status 2.
    bool isInitialized() const;
    // A LayerType; 0 without implementation.
    int layerType() const;
    QString name() const;
    // 0, or -1 without implementation.
    int progress() const;
    // The resolutions of the layer's levels; empty without implementation.
    QList<double> resolutions() const;
    // A LayerStatus; 3 without implementation.
    int status() const;
    Layer_impl* implementation() const;

private:
    Layer_impl* m_impl;
};

} // namespace VexaRuntimeQt
