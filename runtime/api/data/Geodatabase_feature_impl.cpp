#include "data/Geodatabase_feature_impl.h"

#include "data/GeodatabaseFeatureTable.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "features/Feature.h"
#include "geometry/GeometryEngine.h"
#include "geometry/GeometryType.h"
#include "geometry/geometry_from_engine.h"

#include "geometry/model/Geometry.h"
#include "map_renderer/graphic/Graphic_2D.h"

namespace VexaRuntimeQt {

bool Geodatabase_feature_impl::names_a_field(const QList<Field>& fields, const QString& name)
{
    const QString suffix = QLatin1Char('.') + name;
    for (const Field& field : fields) {
        if (field.name().compare(name, Qt::CaseInsensitive) == 0 || field.name().endsWith(suffix))
            return true;
    }
    return false;
}

Geodatabase_feature_impl::Geodatabase_feature_impl() = default;

Geodatabase_feature_impl::Geodatabase_feature_impl(
    const QVariantMap& attributes, GeodatabaseFeatureTable* table, const Geometry& geometry)
    : table_(table)
{
    ensure_engine_graphic();
    if (!table)
        return;
    const Geodatabase_feature_table_impl* impl = table->get_table_impl();
    const QList<Field> fields = impl->fields();
    QVariantMap kept;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (names_a_field(fields, it.key()))
            kept.insert(it.key(), it.value());
    }
    if (!kept.isEmpty())
        set_attributes(kept);
    keep_geometry(*impl, geometry, impl->spatial_reference());
}

Geodatabase_feature_impl::Geodatabase_feature_impl(Vexa_runtimecore::Map_renderer::Attribute_map attributes,
    GeodatabaseFeatureTable* table, std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> shape,
    const SpatialReference& table_reference)
    : table_(table)
{
    Vexa_runtimecore::Map_renderer::Graphic_2D& graphic = ensure_engine_graphic();
    if (!table)
        return;
    graphic.set_attributes(std::move(attributes));
    // What keep_geometry checks of a public geometry, of the shape itself:
    // a row's shape is already in the table's spatial reference.
    if (shape && !shape->is_empty() && has_public_geometry_type(*shape)
        && geometry_type_from_engine_code(shape->get_type()) == table->get_table_impl()->geometry_type())
        adopt_geometry(std::move(shape), table_reference);
    keep_table_reference(table_reference);
}

void Geodatabase_feature_impl::keep_geometry(
    const Geodatabase_feature_table_impl& table, const Geometry& geometry, const SpatialReference& table_reference)
{
    if (!geometry.isEmpty() && geometry.geometryType() == table.geometry_type()) {
        const bool other_reference = !table_reference.isEmpty() && !geometry.spatialReference().isEmpty()
            && !(geometry.spatialReference() == table_reference);
        const Geometry stored = other_reference ? GeometryEngine::project(geometry, table_reference) : geometry;
        if (!stored.isEmpty())
            set_geometry(stored);
    }
    keep_table_reference(table_reference);
}

void Geodatabase_feature_impl::keep_table_reference(const SpatialReference& table_reference)
{
    if (!table_reference.isEmpty() || spatial_reference().isEmpty())
        set_spatial_reference(table_reference);
}

Geodatabase_feature_impl::Geodatabase_feature_impl(const Geodatabase_feature_impl& other)
    : Feature_impl(other)
    , table_(other.table_)
{ }

Geodatabase_feature_impl::~Geodatabase_feature_impl() = default;

Symbol Geodatabase_feature_impl::symbol() const
{
    if (!table_)
        return Symbol();
    return table_->get_table_impl()->symbol_for(owner());
}

Feature_impl* Geodatabase_feature_impl::clone() const
{
    return new Geodatabase_feature_impl(*this);
}

} // namespace VexaRuntimeQt
