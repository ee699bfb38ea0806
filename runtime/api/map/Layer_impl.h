#pragma once

#include "core/Object_impl.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Layer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Map;
class TimeExtent;

// The implementation behind a public layer: the engine layer it shows, the
// map that holds it and its status. Subclasses make their engine layer in
// initialize_native_layer and report its end with layer_create_complete or
// layer_create_error.
class Layer_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Layer_impl(QObject* parent = nullptr);
    ~Layer_impl() override;

    // The owning map; null outside a map (or once the map is gone).
    Map* map() const;
    void set_map(Map* map);
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& get_layer() const;
    void set_layer(std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> layer);
    // A LayerStatus, read and written under the process-wide status lock.
    int status() const;
    void set_status(int status);
    QString name() const;
    void set_name(const QString& name);
    QList<double> resolutions() const;
    // Forgets the map, drops the engine layer and returns to status 3.
    void detach_from_map();

    // Status 1, then the native layer.
    virtual void initialize();
    virtual void initialize_native_layer();
    // The type a subclass set, else the engine layer's kind; 0 without either.
    virtual int layer_type() const;
    virtual SpatialReference spatial_reference() const;
    // Time-aware and group layers act on these; the base ignores them.
    virtual void set_time_extent(TimeExtent* time_extent);
    virtual void remove_all();

signals:
    void layer_create_complete();
    void layer_create_error(const QString& message);
    void layer_progress(const int& progress);

protected:
    void set_layer_type(int type);
    void set_resolutions(const QList<double>& resolutions);

private:
    QPointer<Map> m_map;
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> m_layer;
    int m_status;
    int m_layer_type = 0;
    QString m_name;
    QList<double> m_resolutions;
};

} // namespace VexaRuntimeQt
