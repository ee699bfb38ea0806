/*
 * Chooses the symbol of an observation and ties the renderer to the layer it draws. The latest
 * observation goes to its own renderer when there is one; others take the base renderer's symbol,
 * which the ager may then change by time. Attaching creates an engine for the layer and a callback
 * that the layer's container keeps as a bare address. That address must be removed before the
 * callback is replaced or dropped, which is why attaching and detaching follow a strict order.
 */
#include "map_renderer/temporal/Temporal_renderer.h"

#include "map_renderer/graphic/Graphic_base.h"
#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/map/Layer.h"
#include "map_renderer/renderers/renderer_json.h"
#include "map_renderer/temporal/Observation_ager.h"
#include "map_renderer/temporal/Temporal_renderer_callback.h"
#include "map_renderer/temporal/Temporal_renderer_engine.h"
#include "map_renderer/temporal/observation_values.h"


namespace Vexa_runtimecore::Map_renderer {

namespace {

// create() returns a pointer to the derived type; this wrapper converts it to the Renderer pointer
// a creator returns.
std::shared_ptr<Renderer> create_temporal_renderer()
{
    return Temporal_renderer::create();
}

} // namespace

std::shared_ptr<Temporal_renderer> Temporal_renderer::create()
{
    return std::make_shared<Temporal_renderer>();
}

Temporal_renderer::Temporal_renderer()
    : Renderer(Renderer::temporal)
{ }

// The copy shares the inner renderers and the ager with the original, so a change to one of those
// objects shows in both. The engine and the callback are not copied: a clone starts attached to no
// layer. The enable_shared_from_this base is started afresh, because the copy gets an owner of its
// own.
Temporal_renderer::Temporal_renderer(const Temporal_renderer& other)
    : Renderer(other)
    , std::enable_shared_from_this<Temporal_renderer>()
    , m_sp_renderer(other.m_sp_renderer)
    , m_sp_latest_renderer(other.m_sp_latest_renderer)
    , m_sp_track_lines_renderer(other.m_sp_track_lines_renderer)
    , m_sp_observation_ager(other.m_sp_observation_ager)
    , m_track_id_field(other.m_track_id_field)
    , m_time_extent(other.m_time_extent)
    , m_time_field(other.m_time_field)
{ }

Temporal_renderer::~Temporal_renderer() = default;

// Parts that are not set are left out. The track id field, the time field and the time extent do
// not go into this text.
std::string Temporal_renderer::write_json() const
{
    Renderer_json_text text;
    if (m_sp_observation_ager)
        text.add_raw("observationAger", m_sp_observation_ager->to_json());
    if (m_sp_latest_renderer)
        text.add_raw("latestObservationRenderer", m_sp_latest_renderer->write_json());
    if (m_sp_track_lines_renderer)
        text.add_raw("trackLinesRenderer", m_sp_track_lines_renderer->write_json());
    if (m_sp_renderer)
        text.add_raw("renderer", m_sp_renderer->write_json());
    return text.finish();
}

std::shared_ptr<Renderer> Temporal_renderer::clone() const
{
    return std::shared_ptr<Temporal_renderer>(new Temporal_renderer(*this));
}

const std::shared_ptr<Symbol>* Temporal_renderer::symbol_for_row(
    const Geodatabase::Row_values&, const Field_names&) const
{
    // Static, so the returned address stays valid after the call; it points to an empty symbol and
    // is not null itself.
    static const std::shared_ptr<Symbol> none;
    return &none;
}

std::shared_ptr<Symbol> Temporal_renderer::symbol_for_attributes(const Graphic_base* graphic) const
{
    // The mark stays: the engine keeps it on exactly the latest
    // observations, so a later rebuild of the same graphic (a new origin, a
    // new resolution, binding again) still draws it as the latest.
    return symbol_for_observation(
        graphic, graphic != nullptr && graphic->attribute(Temporal_renderer_engine::latest_attribute).to_bool());
}

std::shared_ptr<Symbol> Temporal_renderer::symbol_for_observation(const Graphic_base* graphic, bool latest) const
{
    if (graphic == nullptr)
        return nullptr;
    // Without a base renderer the graphic's own symbol is used as it is, neither aged nor passed
    // to the latest renderer.
    if (!m_sp_renderer)
        return graphic->symbol();
    std::shared_ptr<Symbol> symbol = m_sp_renderer->symbol_for_attributes(graphic);
    // Returns before the ager is reached, so a latest observation with its own renderer is not
    // aged.
    if (m_sp_latest_renderer && latest)
        return m_sp_latest_renderer->symbol_for_attributes(graphic);
    if (m_sp_observation_ager && !m_time_field.empty()) {
        // A time that is no number leaves the observation unaged.
        const std::int64_t time = observation_time(*graphic, m_time_field).value_or(-1);
        // The -1 put in for a missing time fails this test, and so does a real time below 0; 0
        // itself is aged.
        if (time >= 0)
            m_sp_observation_ager->age(*graphic, symbol, m_time_extent, time);
    }
    return symbol;
}

void Temporal_renderer::attach_layer(const std::shared_ptr<Layer>& layer)
{
    auto* container = dynamic_cast<Graphics_container*>(layer.get());
    if (container == nullptr)
        return;
    // Must come before the two members are replaced: leaving needs the old engine to find the old
    // layer and the old callback's address to remove the listener.
    if (m_sp_callback && m_sp_engine)
        leave_layer_(layer);
    // shared_from_this() needs a renderer already owned by a shared_ptr, as create() and clone()
    // give it; on one without an owner it throws.
    m_sp_engine = Temporal_renderer_engine::create(layer, shared_from_this());
    m_sp_callback = std::make_shared<Temporal_renderer_callback>(m_sp_engine);
    container->add_listener_(m_sp_callback.get());
    m_sp_engine->take_in_layer();
}

void Temporal_renderer::leave_layer_(const std::shared_ptr<Layer>& next)
{
    // The container's listener must not outlive the callback it points to.
    // Only the layer being attached is locked here.
    const auto previous = m_sp_engine->layer();
    // An engine without a layer gives null here, and the cast passes it on; there is then no
    // container to remove the listener from.
    auto* container = dynamic_cast<Graphics_container*>(previous.get());
    if (container == nullptr)
        return;
    // When the same layer is attached again its lock is already held, so the underscored call is
    // used; another layer gets the plain one.
    if (previous == next) {
        container->remove_listener_(m_sp_callback.get());
        m_sp_engine->release_layer();
    } else {
        container->remove_listener(m_sp_callback.get());
    }
}

void Temporal_renderer::detach_layer(const std::shared_ptr<Layer>& layer)
{
    auto* container = dynamic_cast<Graphics_container*>(layer.get());
    // A layer the renderer already left keeps nothing of it.
    if (container == nullptr || !m_sp_callback || m_sp_engine->layer() != layer)
        return;
    // The held callback, not a new one: the container keeps the address
    // it was given.
    container->remove_listener_(m_sp_callback.get());
    // Dropped only once the container has given up the address. The engine object stays, but the
    // empty callback makes a second detach do nothing and prepare_canvas_draw return an empty
    // list.
    m_sp_callback.reset();
    if (m_sp_engine)
        m_sp_engine->release_layer();
}

std::vector<std::shared_ptr<Graphic>> Temporal_renderer::prepare_canvas_draw(const std::shared_ptr<Layer>& layer) const
{
    // Drawing for a layer other than the attached one gives no graphics.
    if (!m_sp_callback || !m_sp_engine || m_sp_engine->layer() != layer)
        return {};
    return m_sp_engine->prepare_canvas_draw();
}

void install_temporal_renderer()
{
    Renderer::install_creator(Renderer::temporal, &create_temporal_renderer);
}

} // namespace Vexa_runtimecore::Map_renderer
