#include "layers/Terrix_local_tiled_layer_impl.h"

#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "map/LayerType.h"
#include "map/Layer_legend_info_collection_impl.h"
#include "map/Layer_spatial_reference_status_callback.h"

#include "common/errors/Exception.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/tiles/Cache_tile_layer.h"

#include <QFileInfo>

#include <cstdint>
#include <exception>

namespace VexaRuntimeQt {

namespace {

using Vexa_runtimecore::Map_renderer::Cache_tile_layer;

// The file that marks a folder as a tile cache; the name's case counts.
constexpr char cache_marker[] = "/conf.cdi";

constexpr std::int32_t local_uploads_per_draw = 2;

} // namespace

Terrix_local_tiled_layer_impl::Terrix_local_tiled_layer_impl(QObject* parent)
    : Layer_impl(parent)
{
    setup_native_layer();
}

QString Terrix_local_tiled_layer_impl::path() const
{
    return m_path;
}

void Terrix_local_tiled_layer_impl::set_path(const QString& path)
{
    m_path = path;
}

LayerLegendInfoCollection Terrix_local_tiled_layer_impl::legend_infos() const
{
    Layer_legend_info_collection_impl legend;
    if (const auto cache = std::dynamic_pointer_cast<Cache_tile_layer>(get_layer()))
        legend.read(QString::fromStdString(cache->legend()), QString());
    return LayerLegendInfoCollection(legend);
}

void Terrix_local_tiled_layer_impl::setup_native_layer()
{
    std::shared_ptr<Cache_tile_layer> cache;
    if (!guarded([&] { cache = Cache_tile_layer::create(make_spatial_reference_status_callback()); }, report_nothing))
        return;
    // Local tiles are read quickly: two of them become textures per frame
    // rather than the three of online layers. Set before the layer is in a
    // map, so no frame reads it meanwhile.
    cache->set_maximum_uploads_per_draw(local_uploads_per_draw);
    set_layer(cache);
    Layer_impl::setup_native_layer();
}

void Terrix_local_tiled_layer_impl::internal_init()
{
    if (!get_layer())
        setup_native_layer();
    if (status() != LayerStatusUninitialized) {
        emit layer_create_error(QStringLiteral("Layer already initialized"));
        return;
    }
    set_status(LayerStatusInitializing);
    QFileInfo info(m_path);
    if (info.isDir())
        info = QFileInfo(m_path + QLatin1String(cache_marker));
    if (!info.exists()) {
        set_status(LayerStatusErrored);
        emit layer_create_error(info.absoluteFilePath() + QStringLiteral(" does not exist."));
        return;
    }
    // The reason names the file: a user with several packages must know
    // which one is bad and why.
    const auto refuse = [this, &info](const QString& why) {
        set_status(LayerStatusErrored);
        emit layer_create_error(QStringLiteral("TerrixLocalTiledLayer could not be initialized! %1: %2")
                                    .arg(info.absoluteFilePath(), why));
    };
    if (!info.isReadable()) {
        refuse(QStringLiteral("the file cannot be read."));
        return;
    }
    const QString failure = open_cache();
    if (!failure.isEmpty()) {
        refuse(failure);
        return;
    }
    const auto cache = std::dynamic_pointer_cast<Cache_tile_layer>(get_layer());
    const auto engine_reference = cache->spatial_reference();
    if (!engine_reference) {
        set_status(LayerStatusErrored);
        emit layer_create_error(QStringLiteral("Layer does not have a valid spatial reference."));
        return;
    }
    set_default_spatial_reference(SpatialReference(engine_reference->get_wkid()));
    // Taken afresh: initialising again must not repeat the levels.
    QList<double> levels;
    for (const auto& level : cache->levels_of_detail())
        levels.append(level.resolution);
    set_resolutions(levels);
    set_full_extent(full_extent());
    set_status(LayerStatusInitialized);
    emit layer_create_complete();
}

void Terrix_local_tiled_layer_impl::initialize_native_layer()
{
    open_cache();
}

QString Terrix_local_tiled_layer_impl::open_cache()
{
    const auto cache = std::dynamic_pointer_cast<Cache_tile_layer>(get_layer());
    if (!cache)
        return QStringLiteral("no tile layer could be made.");
    if (m_path.isEmpty())
        return QStringLiteral("no path is set.");
    const auto unreadable = [](const QString& why) {
        return QStringLiteral("it is not a tile package or tile cache the runtime reads (%1).").arg(why);
    };
    QString why;
    if (!guarded(
            [&] {
                cache->initialize(m_path.toStdString());
                // Status 1 here: the application's scale range, 0 for an unset end.
                apply_scale_range(min_scale(), max_scale());
            },
            [&](const char*) { why = failure_text(); }))
        return unreadable(why);
    return QString();
}

} // namespace VexaRuntimeQt
