#include "data/GeodatabaseFeature.h"

#include "data/Geodatabase_feature_impl.h"

namespace VexaRuntimeQt {

GeodatabaseFeature::GeodatabaseFeature(QObject* parent)
    : Feature(new Geodatabase_feature_impl(), parent)
{ }

GeodatabaseFeature::GeodatabaseFeature(
    const QVariantMap& attributes, GeodatabaseFeatureTable* table, const Geometry& geometry, QObject* parent)
    : Feature(new Geodatabase_feature_impl(attributes, table, geometry), parent)
{ }

GeodatabaseFeature::GeodatabaseFeature(Geodatabase_feature_impl* impl, QObject* parent)
    : Feature(impl, parent)
{ }

GeodatabaseFeature::~GeodatabaseFeature() = default;

Feature* GeodatabaseFeature::createInstance(QObject* parent) const
{
    return new GeodatabaseFeature(static_cast<Geodatabase_feature_impl*>(get_impl()->clone()), parent);
}

Symbol GeodatabaseFeature::symbol() const
{
    return get_impl()->symbol();
}

// Made only over a Geodatabase_feature_impl.
GeodatabaseFeatureTable* GeodatabaseFeature::table() const
{
    return static_cast<Geodatabase_feature_impl*>(get_impl())->table();
}

} // namespace VexaRuntimeQt
