#pragma once

// Layers for the map tests over real engine layers: a graphics layer in a
// spatial reference with graphics given as JSON, a group, and any public
// type a test names (a tiled map service layer is a graphics layer of
// type 2 here).

#include "geometry/Geometry.h"
#include "geometry/Geometry_impl.h"
#include "geometry/SpatialReference.h"
#include "geometry/geometry_json.h"
#include "map/Layer.h"
#include "map/Layer_impl.h"

#include "common/json/JSON_parser.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Group_layer_2D.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <QList>
#include <QString>

#include <memory>
#include <string>

namespace VexaRuntimeQt::test {

namespace Engine = Vexa_runtimecore::Map_renderer;

class Fixture_layer_impl : public Layer_impl
{
public:
    Fixture_layer_impl(std::shared_ptr<Engine::Layer> engine_layer, int type, const QList<double>& resolutions,
        const QString& name = QString())
        : m_engine_layer(std::move(engine_layer))
    {
        // The name lives in the engine layer, which this layer shows from
        // its first initialisation on.
        if (!name.isEmpty())
            m_engine_layer->set_name(name.toStdString());
        set_layer_type(type);
        set_resolutions(resolutions);
    }

    // Makes (again, after a removal) the engine layer and finishes at once.
    void internal_init() override
    {
        initialize_native_layer();
        setup_native_layer();
        set_status(2);
        emit layer_create_complete();
    }

    void initialize_native_layer() override { set_layer(m_engine_layer); }

    // Tiled layers answer their service's spatial reference; here the
    // engine layer's stands for it.
    SpatialReference spatial_reference() const override
    {
        return spatial_reference_from_engine(m_engine_layer->spatial_reference());
    }

    void set_time_extent(TimeExtent* time_extent) override
    {
        ++time_extent_calls;
        last_time_extent = time_extent;
    }

    void remove_all() override
    {
        ++remove_all_calls;
        if (auto group = std::dynamic_pointer_cast<Engine::Group_layer>(m_engine_layer))
            group->clear();
    }

    const std::shared_ptr<Engine::Layer>& engine_layer() const { return m_engine_layer; }

    int time_extent_calls = 0;
    TimeExtent* last_time_extent = nullptr;
    int remove_all_calls = 0;

private:
    std::shared_ptr<Engine::Layer> m_engine_layer;
};

// A graphics layer of the spatial reference with that extent.
inline std::shared_ptr<Engine::Graphics_layer> engine_graphics_layer(
    int wkid, double xmin = 0, double ymin = 0, double xmax = 1000, double ymax = 1000)
{
    auto layer = Engine::Graphics_layer::create(nullptr, 1);
    const Vexa_runtimecore::Geometry::Envelope_2D extent(xmin, ymin, xmax, ymax);
    layer->initialize(Vexa_runtimecore::Geometry::Spatial_reference::create(wkid), nullptr, &extent);
    return layer;
}

// Adds a graphic of geometry JSON and display-symbol JSON.
inline void add_graphic(Engine::Graphics_layer& layer, const QString& geometry_json, const std::string& symbol_json)
{
    auto graphic = Engine::Graphic_2D::create();
    const Geometry geometry = geometry_from_json(geometry_json);
    graphic->set_geometry(geometry.get_impl()->get_geometry());
    Vexa_runtimecore::Common::JSON_parser parser(symbol_json);
    graphic->set_symbol(Engine::read_symbol(parser));
    layer.add_graphic(graphic);
}

inline Layer* fixture_layer(std::shared_ptr<Engine::Layer> engine_layer, int type = 7, const QString& name = QString(),
    const QList<double>& resolutions = {})
{
    return new Layer(new Fixture_layer_impl(std::move(engine_layer), type, resolutions, name));
}

inline Fixture_layer_impl* fixture_of(const Layer* layer)
{
    return static_cast<Fixture_layer_impl*>(layer->implementation());
}

} // namespace VexaRuntimeQt::test
