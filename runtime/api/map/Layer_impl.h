#pragma once

#include "core/Future_synchronizer.h"
#include "core/Object_impl.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "map/LayerLegendInfoCollection.h"
#include "map/MapServiceInfo.h"
#include "network/Connect_message.h"
#include "network/Tile_request_message.h"

#include "geometry/base/Envelope_2D.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Layer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Dispatcher_thread;
class DynamicLayerInfo;
class Layer_spatial_reference_status_callback;
class Map;
class TimeExtent;
class UserCredentials;
struct Layer_legend_info_collection_impl;

// Adds key=value to the URL's query after the items it has already.
void add_query_item(QUrl& url, const QString& key, const QString& value);

// The implementation behind a public layer: the engine layer it shows, the
// map that holds it, its status and what it knows of its service. Subclasses
// start in internal_init, make their engine layer in initialize_native_layer
// and setup_native_layer (calling the base last) and report the end with
// layer_create_complete or layer_create_error. Values given before the
// engine layer exists wait here and reach it in setup_native_layer.
class Layer_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Layer_impl(QObject* parent = nullptr);
    // Ends and waits for the dispatcher thread and the background work.
    ~Layer_impl() override;

    // The owning map; null outside a map (or once the map is gone).
    Map* map() const;
    void set_map(Map* map);
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& get_layer() const;
    void set_layer(std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> layer);
    // A LayerStatus, read and written under the process-wide status lock.
    int status() const;
    void set_status(int status);
    bool is_initialized() const;
    // Process-wide, in order of construction; the requester id of the
    // layer's requests.
    int layer_id() const;
    // The engine layer's; empty without one.
    QString name() const;
    // Dropped without engine layer.
    void set_name(const QString& name);
    QList<double> resolutions() const;
    // Forgets the map, drops the engine layer and returns to status 3.
    void detach_from_map();

    QString url() const;
    void set_url(const QString& url);
    QString description() const;
    void set_description(const QString& description);
    QString copyright_text() const;
    void set_copyright_text(const QString& text);
    QString service_description() const;
    void set_service_description(const QString& description);
    // A copy of the service description the layer read (empty until then).
    MapServiceInfo map_service_info() const;

    double opacity() const;
    void set_opacity(double opacity);
    bool is_visible() const;
    void set_visible(bool visible);

    Envelope full_extent() const;
    void set_full_extent(const Envelope& extent);
    Envelope initial_extent() const;
    void set_initial_extent(const Envelope& extent);
    SpatialReference current_spatial_reference() const;
    void set_default_spatial_reference(const SpatialReference& spatial_reference);

    UserCredentials* credentials() const;
    void set_credentials(UserCredentials* credentials);
    // The map's hiding of no-data tiles; false outside a map.
    bool map_hides_no_data_tiles() const;

    // Status 1, then the native layer.
    virtual void initialize();
    virtual void initialize_native_layer();
    // The type a subclass set, else the one the engine layer's kind gives
    // (then kept); 0 without either.
    virtual int layer_type() const;
    virtual SpatialReference spatial_reference() const;
    virtual double max_scale() const;
    virtual void set_max_scale(const double& scale);
    virtual double min_scale() const;
    virtual void set_min_scale(const double& scale);
    // The map's resolution; 0 outside a map.
    virtual double map_resolution() const;
    // A copy of the cached legend.
    virtual LayerLegendInfoCollection legend_infos() const;
    virtual QImage image() const;
    virtual void set_image(const QImage& image);
    // Time-aware and group layers act on these; the base ignores them.
    virtual void set_time_extent(TimeExtent* time_extent);
    virtual void remove_all();
    // The tiled layers take these as one step; the base ignores them.
    virtual void apply_layer_properties(
        const bool& visible, const QVariantList& items, const QString& name, const double& opacity);

    // The cached legend, fetched from "<service_url>/legend" first when it is
    // empty or dynamic layer infos are given (their JSON texts go as
    // "dynamicLayers", null infos left out); a copy either way. Defined with
    // the infos, in the features package (features/layer_legend_query.cpp).
    LayerLegendInfoCollection query_legend(const QString& service_url, const QList<DynamicLayerInfo*>& dynamic_layers);

signals:
    void layer_progress(const int& progress);
    void layer_create_complete();
    void layer_create_error(const QString& message);
    void signal_connect_message(const Connect_message& message);
    void signal_tile_request(const Tile_request_message& message);
    void map_service_info_ready();

public slots:
    // The engine layer's spatial-reference check settled (an engine status
    // code); the base ignores it.
    virtual void on_spatial_reference_status(int status);
    virtual void on_receive_connect_response(const Connect_message& message);
    virtual void on_receive_tile_response(const Tile_request_message& message);

protected:
    virtual void internal_init();
    // Applies the pending visibility and opacity and the screen's DPI to the
    // engine layer; overrides call it last.
    virtual void setup_native_layer();

    // The labels switch of feature layers; the base has no labels.
    virtual bool labels_enabled() const;
    virtual void set_labels_enabled(bool enabled);

    void set_layer_type(int type);
    void set_resolutions(const QList<double>& resolutions);
    // The application's scale range where it set one, else the service's.
    void apply_scale_range(const double& service_min, const double& service_max);
    // An error reply: status 0 and layer_create_error. Otherwise reads the
    // reply as the layer's service description and takes its texts.
    void apply_service_info(const QString& json);
    // A bridge for the engine layer being made, connected to
    // on_spatial_reference_status.
    std::shared_ptr<Layer_spatial_reference_status_callback> make_spatial_reference_status_callback();
    // Makes the dispatcher thread and its four connections once.
    void ensure_dispatcher();
    Dispatcher_thread* dispatcher() const;
    Future_synchronizer& background_work();

private:
    // The fetch of query_legend: when `refetch` or the cache is empty, with
    // "dynamicLayers" when `refetch`.
    LayerLegendInfoCollection fetch_legend(const QString& service_url, const QStringList& dynamic_layers, bool refetch);

    Envelope m_full_extent;
    QList<double> m_resolutions;
    MapServiceInfo m_map_service_info;
    UserCredentials* m_credentials;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> m_layer;
    Dispatcher_thread* m_dispatcher = nullptr;
    QPointer<Map> m_map;
    int m_status;
    Future_synchronizer m_background_work;
    SpatialReference m_default_spatial_reference;
    const int m_layer_id;
    QString m_description;
    QString m_copyright_text;
    QString m_service_description;
    QString m_url;
    mutable int m_layer_type = 0;
    QVariant m_pending_visible;
    double m_pending_opacity = 1.0;
    double m_min_scale;
    double m_max_scale;
    std::shared_ptr<Layer_legend_info_collection_impl> m_legend;
    // Kept only while the engine layer exists.
    Vexa_runtimecore::Geometry::Envelope_2D m_initial_extent;
};

} // namespace VexaRuntimeQt
