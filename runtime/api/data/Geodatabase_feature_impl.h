#pragma once

#include "data/GeodatabaseFeatureTable.h"
#include "features/Feature_impl.h"

#include "map_renderer/graphic/attributes_json.h"

#include <QPointer>

namespace VexaRuntimeQt {

class GeodatabaseFeatureTable;
class Geodatabase_feature_table_impl;

// A feature that belongs to a geodatabase table: it keeps only what fits
// the table (attributes that name its fields, a geometry of its type, in
// its spatial reference) and takes its symbol from the table's renderer.
class Geodatabase_feature_impl : public Feature_impl
{
public:
    Geodatabase_feature_impl();
    // Attributes that name no field of the table are dropped, and a geometry
    // of another type; a geometry in another spatial reference is projected
    // to the table's. Without a table nothing is kept.
    Geodatabase_feature_impl(
        const QVariantMap& attributes, GeodatabaseFeatureTable* table, const Geometry& geometry);
    // A feature of a row the table read: its engine attributes are all
    // fields of the table (see names_a_field), taken as they are, without a
    // trip through QVariant; the shape, read in the table's spatial
    // reference `table_reference`, is kept itself (it was made for the
    // feature, and needs no public geometry around it) unless it is of
    // another type than the table's.
    Geodatabase_feature_impl(Vexa_runtimecore::Map_renderer::Attribute_map attributes,
        GeodatabaseFeatureTable* table, std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> shape,
        const SpatialReference& table_reference);
    Geodatabase_feature_impl(const Geodatabase_feature_impl& other);
    ~Geodatabase_feature_impl() override;

    Symbol symbol() const override;
    Feature_impl* clone() const override;
    GeodatabaseFeatureTable* table() const { return table_; }

    // Whether an attribute of that name is kept: it names one of the fields
    // ignoring case, or is the last part of a qualified field name
    // ("PARCELS.NAME" for "NAME").
    static bool names_a_field(const QList<Field>& fields, const QString& name);

private:
    void keep_geometry(
        const Geodatabase_feature_table_impl& table, const Geometry& geometry, const SpatialReference& table_reference);
    void keep_table_reference(const SpatialReference& table_reference);

    QPointer<GeodatabaseFeatureTable> table_;
};

} // namespace VexaRuntimeQt
