/*
 * Gives feature tables their shared base: neutral answers for operations a table kind does not
 * support, and working ones for extent, spatial reference and row count. The working ones read the
 * engine data source, which is given at construction or set later by a subclass. Geometry
 * questions first narrow it to a feature source and answer an empty value when that fails.
 * Single-row edits are passed to their list forms, so a subclass that overrides the list form gets
 * both.
 */
#include "data/Feature_table_impl.h"

#include "core/guarded_call.h"
#include "data/FeatureTableType.h"
#include "map/runtime_start_up.h"

#include "geodatabase/tables/Table.h"
#include "geometry/base/Envelope_2D.h"
#include "map_renderer/features/Feature_source.h"

namespace VexaRuntimeQt {

namespace mr = Vexa_runtimecore::Map_renderer;

// Tables reach the engine without a map or a geodatabase made first (a
// service table): the engine's set-up comes first.
Feature_table_impl::Feature_table_impl(QObject* parent)
    : Object_impl(parent)
{
    runtime_start_up();
}

// A table made over an existing source counts as initialized from the start, whereas the other
// constructor leaves the flag false for a subclass to set.
Feature_table_impl::Feature_table_impl(std::shared_ptr<Data_source> source, QObject* parent)
    : Object_impl(parent)
    , data_source_(std::move(source))
    , initialized_(true)
{
    runtime_start_up();
}

Feature_table_impl::~Feature_table_impl() = default;

int Feature_table_impl::feature_table_type() const
{
    return FeatureTableTypeNoType;
}

qint64 Feature_table_impl::add_feature(Feature* feature)
{
    // The call is virtual, so a subclass's add_features does the work; the empty list answered by
    // the base becomes -1.
    const QList<qint64> ids = add_features({ feature });
    return ids.isEmpty() ? -1 : ids.first();
}

QList<qint64> Feature_table_impl::add_features(const QList<Feature*>&)
{
    return {};
}

Feature* Feature_table_impl::feature(qint64, const QList<Field>&)
{
    return nullptr;
}

FeatureTableIterator* Feature_table_impl::features(const QList<qint64>&)
{
    return nullptr;
}

bool Feature_table_impl::delete_feature(qint64 id)
{
    return delete_features({ id });
}

bool Feature_table_impl::delete_features(const QList<qint64>&)
{
    return false;
}

Field Feature_table_impl::field(const QString&) const
{
    return Field();
}

QList<Field> Feature_table_impl::fields() const
{
    return {};
}

bool Feature_table_impl::update_feature(qint64 id, Feature* feature)
{
    return update_features({ id }, { feature });
}

bool Feature_table_impl::update_features(const QList<qint64>&, const QList<Feature*>&)
{
    return false;
}

QString Feature_table_impl::table_name() const
{
    return QString();
}

QString Feature_table_impl::copyright() const
{
    return QString();
}

QString Feature_table_impl::description() const
{
    return QString();
}

QString Feature_table_impl::service_description() const
{
    return QString();
}

bool Feature_table_impl::has_geometry() const
{
    return false;
}

bool Feature_table_impl::is_editable() const
{
    return false;
}

void Feature_table_impl::query_ids(const Query&) { }

QList<qint64> Feature_table_impl::query_ids_sync(const Query&)
{
    return {};
}

void Feature_table_impl::query_features(const Query&) { }

std::shared_ptr<mr::Feature_cache::Feature_source> Feature_table_impl::feature_source() const
{
    // The cast gives null both for a missing source and for one that is not a feature source, so
    // callers need just one check.
    return std::dynamic_pointer_cast<mr::Feature_cache::Feature_source>(data_source_);
}

Envelope Feature_table_impl::extent() const
{
    const auto source = feature_source();
    if (!source)
        return Envelope();
    Vexa_runtimecore::Geometry::Envelope_2D bounds;
    // An empty extent has no bounds to read, so the answer carries only the spatial reference.
    // That differs from the answer without a source, which has neither.
    if (source->extent().is_empty())
        return Envelope(spatial_reference());
    source->extent().query_envelope_2D(bounds);
    return Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax, spatial_reference());
}

Envelope Feature_table_impl::data_extent() const
{
    const auto source = feature_source();
    if (!source || !source->table())
        return Envelope();
    // Unlike extent(), which reads a stored value, this may make the engine go over the rows. A
    // failure anywhere in the lambda, including the conversion of the spatial reference, turns
    // into the plain empty envelope.
    return guarded_or(
        Envelope(),
        [&] {
            const auto extent = source->table()->calculate_extent();
            if (!extent || extent->is_empty())
                return Envelope(spatial_reference());
            Vexa_runtimecore::Geometry::Envelope_2D bounds;
            extent->query_envelope_2D(bounds);
            return Envelope(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax, spatial_reference());
        },
        report_nothing);
}

SpatialReference Feature_table_impl::spatial_reference() const
{
    const auto source = feature_source();
    if (!source)
        return SpatialReference();
    // Converted anew on each call and not kept here, so a source replaced by set_data_source shows
    // at once.
    return spatial_reference_from_engine(source->spatial_reference());
}

qint64 Feature_table_impl::number_of_features() const
{
    if (!data_source_)
        return -1;
    // Here -1 stands for "unknown", both without a source and after a failure; 0 is a real count
    // of an empty table.
    return guarded_or(
        -1, [&] { return data_source_->row_count(); }, report_nothing);
}

QString Feature_table_impl::to_string() const
{
    return QStringLiteral("FeatureTable [getTableName()=") + table_name() + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
