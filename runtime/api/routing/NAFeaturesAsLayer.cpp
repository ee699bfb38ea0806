/*
 * Reads and writes the fields of an implementation object made by the constructor and held by the
 * base class. The setters store values as given, and json() in NAFeatures asks the same object.
 */
#include "routing/NAFeaturesAsLayer.h"

#include "routing/NA_features_as_layer_impl.h"

namespace VexaRuntimeQt {

// The implementation is made without a parent; the base constructor then adopts it.
NAFeaturesAsLayer::NAFeaturesAsLayer(QObject* parent)
    : NAFeatures(new NA_features_as_layer_impl(), parent)
{ }

NAFeaturesAsLayer::~NAFeaturesAsLayer() = default;

NA_features_as_layer_impl* NAFeaturesAsLayer::impl() const
{
    // The cast needs no check as long as the constructor passes this type to the base class.
    return static_cast<NA_features_as_layer_impl*>(get_impl());
}

QString NAFeaturesAsLayer::layerName() const
{
    return impl()->layer_name;
}

void NAFeaturesAsLayer::setLayerName(const QString& layerName)
{
    impl()->layer_name = layerName;
}

QString NAFeaturesAsLayer::where() const
{
    return impl()->where;
}

void NAFeaturesAsLayer::setWhere(const QString& where)
{
    impl()->where = where;
}

SpatialFilter NAFeaturesAsLayer::spatialFilter() const
{
    return impl()->spatial_filter;
}

void NAFeaturesAsLayer::setSpatialFilter(const SpatialFilter& spatialFilter)
{
    impl()->spatial_filter = spatialFilter;
}

bool NAFeaturesAsLayer::doNotLocateOnRestrictedElements() const
{
    return impl()->do_not_locate_on_restricted_elements;
}

void NAFeaturesAsLayer::setDoNotLocateOnRestrictedElements(bool doNotLocate)
{
    impl()->do_not_locate_on_restricted_elements = doNotLocate;
}

} // namespace VexaRuntimeQt
