#pragma once

#include "core/Object.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "map/LayerLegendInfoCollection.h"

#include <QImage>
#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Layer_impl;
class Map;
class UserCredentials;

// The public base of every layer: what a map and the application need of
// it. The layer packages derive their layers from it and bring their
// implementations. Without implementation every reader answers a fixed
// default and the setters do nothing.
class Layer : public Object
{
    Q_OBJECT

public:
    // Adopts the implementation (it becomes the layer's child) and repeats
    // its creation and progress signals; null gives a layer without
    // implementation.
    explicit Layer(Layer_impl* impl, QObject* parent = nullptr);
    // Leaves its map first.
    ~Layer() override;

    virtual SpatialReference defaultSpatialReference() const;
    // A new copy of the service's legend each call.
    virtual LayerLegendInfoCollection legend() const;
    virtual double maxScale() const;
    virtual void setMaxScale(const double& scale);
    virtual double minScale() const;
    virtual void setMinScale(const double& scale);
    // -1 without implementation.
    virtual double resolution() const;
    virtual QString url() const;
    // Starts the implementation's initialisation.
    virtual void initialize();
    virtual QImage image() const;
    virtual void setImage(const QImage& image);

    // Unless initialised: back to status 3 with these credentials, then
    // initialisation again.
    void initialize(UserCredentials* credentials);
    // Only while uninitialised or errored.
    void setCredentials(UserCredentials* credentials);
    UserCredentials* credentials() const;
    // A LayerStatus; 3 without implementation.
    int status() const;
    // Status 2.
    bool isInitialized() const;
    // A LayerType; 0 without implementation.
    int layerType() const;
    // -1 without implementation.
    int layerId() const;
    QString name() const;
    void setName(const QString& name);
    QString description() const;
    void setDescription(const QString& description);
    QString copyrightText() const;
    void setCopyrightText(const QString& text);
    QString serviceDescription() const;
    void setServiceDescription(const QString& description);
    double opacity() const;
    void setOpacity(double opacity);
    // False without implementation.
    bool isVisible() const;
    void setVisible(bool visible);
    // The resolutions of the layer's levels; empty without implementation.
    QList<double> resolutions() const;
    // The map's current extent while in a map.
    Envelope extent() const;
    Envelope fullExtent() const;
    void setFullExtent(const Envelope& extent);
    Envelope initialExtent() const;
    void setInitialExtent(const Envelope& extent);
    SpatialReference spatialReference() const;
    void setDefaultSpatialReference(const SpatialReference& spatialReference);
    Map* map() const;
    // 0, or -1 without implementation.
    int progress() const;
    Layer_impl* implementation() const;

signals:
    void layerProgress(const int& progress);
    void layerCreateComplete();
    void layerCreateError(const QString& error);

private:
    Layer_impl* m_impl;
};

} // namespace VexaRuntimeQt
