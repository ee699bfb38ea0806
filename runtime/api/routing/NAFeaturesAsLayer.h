/*
 * Describes a solve's input by layer name, where text and spatial filter instead of by a list of
 * graphics.
 */
#pragma once

#include "features/SpatialFilter.h"
#include "routing/NAFeatures.h"

#include <QString>

namespace VexaRuntimeQt {

class NA_features_as_layer_impl;

// A solve's input as a layer of the routing service.
class NAFeaturesAsLayer : public NAFeatures
{
    Q_OBJECT

public:
    explicit NAFeaturesAsLayer(QObject* parent = nullptr);
    ~NAFeaturesAsLayer() override;

    QString layerName() const;
    void setLayerName(const QString& layerName);
    QString where() const;
    void setWhere(const QString& where);
    SpatialFilter spatialFilter() const;
    void setSpatialFilter(const SpatialFilter& spatialFilter);
    bool doNotLocateOnRestrictedElements() const;
    void setDoNotLocateOnRestrictedElements(bool doNotLocate);

private:
    // Typed view of the pointer the base class holds; a second stored pointer would have to be
    // kept in step with it.
    NA_features_as_layer_impl* impl() const;
};

} // namespace VexaRuntimeQt
