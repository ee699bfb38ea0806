#include "data/Geodatabase_feature_impl.h"

#include "data/GeodatabaseFeatureTable.h"
#include "data/Geodatabase_feature_table_impl.h"
#include "features/Feature.h"
#include "geometry/GeometryEngine.h"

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

Geodatabase_feature_impl::Geodatabase_feature_impl(QObject* parent)
    : Feature_impl(parent)
{ }

Geodatabase_feature_impl::Geodatabase_feature_impl(
    const QVariantMap& attributes, GeodatabaseFeatureTable* table, const Geometry& geometry, QObject* parent)
    : Feature_impl(parent)
    , table_(table)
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
    keep_geometry(*impl, geometry, impl->spatial_reference(), false);
}

Geodatabase_feature_impl::Geodatabase_feature_impl(Vexa_runtimecore::Map_renderer::Attribute_map attributes,
    GeodatabaseFeatureTable* table, const Geometry& geometry, const SpatialReference& table_reference,
    QObject* parent)
    : Feature_impl(parent)
    , table_(table)
{
    Vexa_runtimecore::Map_renderer::Graphic_2D& graphic = ensure_engine_graphic();
    if (!table)
        return;
    graphic.set_attributes(std::move(attributes));
    keep_geometry(*table->get_table_impl(), geometry, table_reference, true);
}

void Geodatabase_feature_impl::keep_geometry(const Geodatabase_feature_table_impl& table, const Geometry& geometry,
    const SpatialReference& table_reference, bool own)
{
    if (!geometry.isEmpty() && geometry.geometryType() == table.geometry_type()) {
        const bool other_reference = !table_reference.isEmpty() && !geometry.spatialReference().isEmpty()
            && !(geometry.spatialReference() == table_reference);
        const Geometry stored = other_reference ? GeometryEngine::project(geometry, table_reference) : geometry;
        if (!stored.isEmpty() && own)
            adopt_geometry(stored);
        else if (!stored.isEmpty())
            set_geometry(stored);
    }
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
    return table_->get_table_impl()->symbol_for(qobject_cast<const Feature*>(parent()));
}

Feature_impl* Geodatabase_feature_impl::clone() const
{
    return new Geodatabase_feature_impl(*this);
}

} // namespace VexaRuntimeQt
