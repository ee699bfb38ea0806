/*
 * Builds a map, tears it down, and keeps its layer list, its own layers, the background and the
 * flags consistent under the display mutex. Creation runs in two stages, constructor and then
 * initialize, because the parts made in initialize need weak or shared references that exist only
 * once a shared_ptr owns the map. Layers added by callers pass through bind_layer with the mutex
 * held, while remove_layer_at unbinds after letting it go. The mutex is not recursive, so code
 * called under it must not come back through a locking method.
 */
#include "map_renderer/map/Map.h"

#include "common/errors/Common_exceptions.h"
#include "common/threads/Scheduler_registry.h"
#include "hal/device/display_dpi.h"
#include "hal/resources/Graphics_hardware_resource.h"
#include "hal/targets/Magnifier.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/map/Animation_manager.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Map_animator.h"
#include "map_renderer/map/Pulse_thread.h"
#include "map_renderer/map/map_owned_creators.h"
#include "map_renderer/pipeline/Resource_request_manager.h"
#include "map_renderer/pipeline/Vector_pipeline.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Only capacity is reserved, so the queue can still grow past this number.
constexpr std::size_t disposal_queue_reserve = 100;

} // namespace

std::shared_ptr<Map> Map::create(std::shared_ptr<Spatial_reference_initialized_callback> initialized_callback,
    std::shared_ptr<Draw_request_callback> draw_request_callback, float dpi, float points_per_inch,
    bool use_pulse_thread, std::shared_ptr<Activity_callback> activity_callback, std::int32_t offscreen_buffer_mode)
{
    HAL::set_display_dpi(dpi, points_per_inch);
    // The value is read back instead of passing dpi on, since a non-positive argument has been
    // replaced by then: 0 is stored as 96.
    set_display_dpi(HAL::display_dpi());
    // The constructor is protected, which rules out make_shared. The shared_ptr must own the map
    // before initialize runs, or shared_from_this would throw there.
    std::shared_ptr<Map> map(new Map(std::move(initialized_callback), std::move(draw_request_callback),
        std::move(activity_callback), static_cast<std::int32_t>(HAL::display_dpi())));
    // On failure the half-built map is destroyed on return, so the destructor has to cope with
    // members that initialize never reached.
    if (!map->initialize(use_pulse_thread))
        return nullptr;
    std::lock_guard lock(map->m_display_mutex);
    map->m_offscreen_buffer_mode = offscreen_buffer_mode;
    return map;
}

Map::Map(std::shared_ptr<Spatial_reference_initialized_callback> initialized_callback,
    std::shared_ptr<Draw_request_callback> draw_request_callback, std::shared_ptr<Activity_callback> activity_callback,
    std::int32_t dpi)
    : m_dpi(dpi)
    , m_sp_initialized_callback(std::move(initialized_callback))
    , m_sp_draw_request_callback(std::move(draw_request_callback))
    , m_sp_activity_callback(std::move(activity_callback))
{
    Common::initialize_schedulers();
    // Lets the destructor match this acquisition with one release.
    m_schedulers_acquired = true;
    m_disposal_queue.reserve(disposal_queue_reserve);
    // Until set_background is called the grid has a fully transparent colour and a zero line
    // width.
    m_background_grid.set_color({ 0, 0, 0, 0 });
    m_background_grid.set_cell_size(32.0f);
    m_background_grid.set_line_width(0.0f);
}

bool Map::initialize(bool use_pulse_thread)
{
    m_sp_layer_manager = std::make_shared<Layer_manager>(weak_from_this());
    m_sp_vector_pipeline = Vector_pipeline::create();
    if (!m_sp_vector_pipeline)
        return false;
    m_sp_resource_request_manager = std::make_shared<Resource_request_manager>();
    m_sp_magnifier = HAL::Magnifier::create();
    // The creator gets a map whose animator and pulse thread do not exist yet, so it must not use
    // them while it runs.
    if (const auto creator = map_owned_creators().location_display)
        m_sp_location_display = creator(shared_from_this());
    m_sp_animator = std::make_shared<Map_animator>(weak_from_this());
    // Comes last because the thread calls into this map, which must have all its parts by then.
    if (use_pulse_thread)
        m_sp_pulse_thread = std::make_unique<Pulse_thread>(*this);
    return true;
}

// Weak references to the map have already expired here, so anything called below that tries to
// lock one gets null and cannot reach the map being destroyed.
Map::~Map()
{
    // Its loop calls into this map.
    m_sp_pulse_thread.reset();
    // Queued animations hold the animator: dropping them ends the cycle.
    if (m_sp_animator)
        m_sp_animator->manager()->stop_all();
    m_sp_resource_request_manager.reset();
    {
        // The snapshot holds its own references to layers and drawables, so it goes before the
        // layers are unbound.
        std::lock_guard lock(m_draw_mutex);
        m_sp_draw_snapshot.reset();
    }
    if (m_sp_layer_manager) {
        m_sp_layer_manager->invalidate_draw_list();
        // Layers leave from the end of the list: with three layers the indices are 2, 1, 0. The
        // local reference keeps each one alive between its removal and its unbind.
        while (m_sp_layer_manager->layer_count() > 0) {
            const std::size_t last = m_sp_layer_manager->layer_count() - 1;
            const auto layer = m_sp_layer_manager->layer_at(last);
            m_sp_layer_manager->erase_at(last);
            if (const auto layer_2d = std::dynamic_pointer_cast<Layer_2D>(layer))
                layer_2d->unbind(true);
        }
    }
    // These layers are not in the list, so the loop above has not reached them. A null grid layer
    // casts to null and is skipped.
    for (const auto& layer :
        { m_sp_location_layer, std::dynamic_pointer_cast<Layer_2D>(m_sp_grid_layer), m_sp_label_layer })
        if (layer)
            layer->unbind(false);
    m_sp_location_layer.reset();
    m_sp_grid_layer.reset();
    m_sp_label_layer.reset();
    if (m_schedulers_acquired)
        Common::release_schedulers();
    // Runs after the layers have been unbound, so resources they queue on the way out are counted
    // too.
    report_leaks();
}

int Map::add_layer(const std::shared_ptr<Layer>& layer)
{
    std::lock_guard lock(m_display_mutex);
    // Binding comes before insertion so that a layer of the wrong type throws while the list is
    // still untouched. The layer's bind runs with the display mutex held and would deadlock if it
    // called a locking method such as layer_count.
    bind_layer(layer);
    m_sp_layer_manager->insert_at(layer, m_sp_layer_manager->layer_count());
    return static_cast<int>(m_sp_layer_manager->layer_count()) - 1;
}

bool Map::insert_layer(const std::shared_ptr<Layer>& layer, int index)
{
    std::lock_guard lock(m_display_mutex);
    // An index equal to the count appends: with three layers, 3 is accepted, while 4 and -1 are
    // refused before anything is bound.
    if (index < 0 || static_cast<std::size_t>(index) > m_sp_layer_manager->layer_count())
        return false;
    bind_layer(layer);
    return m_sp_layer_manager->insert_at(layer, static_cast<std::size_t>(index));
}

void Map::bind_layer(const std::shared_ptr<Layer>& layer)
{
    // A new layer can change the answer, so an active wrap-around goes back to requested and is
    // decided again. The off and unavailable states stay as they are.
    if (m_wrap_around_state == wrap_around_active)
        m_wrap_around_state = wrap_around_requested;
    if (!layer)
        return;
    const auto layer_2d = std::dynamic_pointer_cast<Layer_2D>(layer);
    if (!layer_2d)
        throw Common::Invalid_argument_exception(
            "Layer type can not be added to a 2D map", Common::facility_map_rendering);
    // Canvas layers are rasterised on the CPU: past 240 DPI the bitmaps cost
    // more than the sharper symbols give, so an uncapped one is capped there.
    constexpr float canvas_dpi_cap = 240.0f;
    // The negated comparison also treats NaN as uncapped. On a 320 DPI map a canvas layer whose
    // effective DPI is 0 gets 240; on a map at exactly 240 it is left alone.
    if (m_dpi > canvas_dpi_cap && layer->layer_kind() == layer_kind_canvas
        && !(layer->effective_dpi(static_cast<float>(m_dpi)) > 0))
        layer->set_dpi(canvas_dpi_cap);
    layer_2d->bind(shared_from_this());
}

void Map::remove_layer_at(int index)
{
    // Declared outside the block so that the layer outlives its removal and is unbound after both
    // locks are released.
    std::shared_ptr<Layer> layer;
    {
        std::lock_guard lock(m_display_mutex);
        {
            // Taken inside the display lock, following the class's lock order. Dropping the
            // snapshot stops it from keeping the removed layer alive.
            std::lock_guard draw_lock(m_draw_mutex);
            m_sp_draw_snapshot.reset();
        }
        if (index < 0)
            throw std::out_of_range("Map::remove_layer_at: index outside the layer list");
        // An index past the end throws here, from the vector's checked access. This has to precede
        // erase_at, which accepts an index equal to the count without complaint.
        layer = m_sp_layer_manager->layer_at(static_cast<std::size_t>(index));
        m_sp_layer_manager->erase_at(static_cast<std::size_t>(index));
    }
    if (const auto layer_2d = std::dynamic_pointer_cast<Layer_2D>(layer))
        layer_2d->unbind(false);
}

// The target is the layer's index after the move. With A, B, C, D, moving 0 to 2 first leaves B,
// C, D and then gives B, C, A, D. The layer stays bound throughout, and equal indices succeed
// without a range check.
bool Map::move_layer(int from, int to)
{
    if (from == to)
        return true;
    std::lock_guard lock(m_display_mutex);
    const auto count = static_cast<int>(m_sp_layer_manager->layer_count());
    if (from < 0 || to < 0 || from >= count || to >= count)
        return false;
    const auto layer = m_sp_layer_manager->layer_at(static_cast<std::size_t>(from));
    if (!layer)
        return false;
    m_sp_layer_manager->erase_at(static_cast<std::size_t>(from));
    m_sp_layer_manager->insert_at(layer, static_cast<std::size_t>(to));
    return true;
}

std::shared_ptr<Layer> Map::layer_at(int index) const
{
    std::lock_guard lock(m_display_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= m_sp_layer_manager->layer_count())
        return nullptr;
    return m_sp_layer_manager->layer_at(static_cast<std::size_t>(index));
}

int Map::layer_count() const
{
    std::lock_guard lock(m_display_mutex);
    return static_cast<int>(m_sp_layer_manager->layer_count());
}

// The function runs under the display lock, so it must not call the map's locking methods.
// Map-owned layers that have not been made are skipped.
void Map::for_each_layer(const std::function<void(const std::shared_ptr<Layer>&)>& function) const
{
    std::lock_guard lock(m_display_mutex);
    for (const auto& layer : m_sp_layer_manager->layers())
        function(layer);
    for (const auto& layer :
        { std::shared_ptr<Layer>(m_sp_location_layer), m_sp_grid_layer, std::shared_ptr<Layer>(m_sp_label_layer) })
        if (layer)
            function(layer);
}

void Map::request_full_redraw()
{
    std::lock_guard lock(m_display_mutex);
    m_sp_layer_manager->invalidate_draw_list();
}

bool Map::take_redraw_requested()
{
    std::lock_guard lock(m_display_mutex);
    // Reads and clears in one step under the lock, so a request is reported to one caller only;
    // the next call gives false unless a new request came in.
    return std::exchange(m_redraw_requested, false);
}

void Map::set_grid_layer(const std::shared_ptr<Layer>& layer)
{
    std::lock_guard lock(m_display_mutex);
    if (layer == m_sp_grid_layer)
        return;
    m_sp_grid_layer = layer;
    if (layer)
        bind_layer(layer);
    // Also reached for a null layer, since taking the grid away changes the picture too.
    m_redraw_requested = true;
}

std::shared_ptr<Layer> Map::grid_layer() const
{
    std::lock_guard lock(m_display_mutex);
    return m_sp_grid_layer;
}

// Takes the member by reference and fills it at most once. If there is no creator, or it returns
// null, the member stays empty and a later call tries again.
std::shared_ptr<Layer_2D> Map::map_owned_layer(std::shared_ptr<Layer_2D>& field, std::shared_ptr<Layer_2D> (*creator)())
{
    if (!field && creator) {
        field = creator();
        if (field)
            field->bind(shared_from_this());
    }
    return field;
}

std::shared_ptr<Layer_2D> Map::location_layer()
{
    std::lock_guard lock(m_display_mutex);
    return map_owned_layer(m_sp_location_layer, map_owned_creators().location_layer);
}

std::shared_ptr<Layer_2D> Map::label_layer()
{
    std::lock_guard lock(m_display_mutex);
    return map_owned_layer(m_sp_label_layer, map_owned_creators().label_layer);
}

std::shared_ptr<Label_engine> Map::label_engine()
{
    // Has to come before the lock below, because label_layer takes the same mutex. The engine is
    // tested again under the lock, so two threads arriving together still make just one.
    const auto layer = label_layer();
    std::lock_guard lock(m_display_mutex);
    const auto engine_of = map_owned_creators().label_engine;
    if (!m_sp_label_engine && layer && engine_of)
        m_sp_label_engine = engine_of(layer);
    return m_sp_label_engine;
}

std::shared_ptr<Location_display> Map::location_display() const
{
    std::lock_guard lock(m_display_mutex);
    return m_sp_location_display;
}

void Map::set_resource_request_callback(std::shared_ptr<Resource_request_callback> callback)
{
    // The callback goes in first, so the manager already has it when the pipeline is handed the
    // manager.
    m_sp_resource_request_manager->set_request_callback(std::move(callback));
    m_sp_vector_pipeline->set_resource_request_manager(m_sp_resource_request_manager);
}

void Map::resource_received(const std::string& name, const std::vector<std::uint8_t>& data)
{
    Resource_request_manager::Resource resource;
    resource.data = data;
    // Empty data is how the owner reports that a resource could not be had.
    resource.unavailable = data.empty();
    m_sp_resource_request_manager->resource_received(name, resource);
}

void Map::set_background(std::array<std::uint8_t, 4> color, std::array<std::uint8_t, 4> grid_line_color,
    float grid_size, float grid_line_width, bool fill)
{
    std::lock_guard lock(m_display_mutex);
    m_background_color = color;
    m_fill_background = fill;
    m_background_grid.set_color(grid_line_color);
    m_background_grid.set_cell_size(grid_size);
    m_background_grid.set_line_width(grid_line_width);
    // Before display properties exist there is no view to mark, but the values above are kept.
    if (auto* display = view())
        display->dirty = true;
}

std::array<std::uint8_t, 4> Map::background_color() const
{
    std::lock_guard lock(m_display_mutex);
    return m_background_color;
}

bool Map::fill_background() const
{
    std::lock_guard lock(m_display_mutex);
    return m_fill_background;
}

void Map::set_animating(bool animating)
{
    std::lock_guard lock(m_display_mutex);
    // A count, not a flag, because animations overlap: two starts give 2, and after one ends the
    // map is still animating at 1. The floor at zero absorbs an end whose start came before there
    // was a view to count it.
    if (auto* display = view())
        display->animation_count = animating ? display->animation_count + 1 : std::max(0, display->animation_count - 1);
}

bool Map::is_animating() const
{
    std::lock_guard lock(m_display_mutex);
    const auto* display = view();
    return display && display->animation_count > 0;
}

void Map::set_interacting(bool interacting)
{
    std::lock_guard lock(m_display_mutex);
    if (auto* display = view())
        display->interacting = interacting;
}

std::int32_t Map::offscreen_buffer_mode() const
{
    std::lock_guard lock(m_display_mutex);
    return m_offscreen_buffer_mode;
}

} // namespace Vexa_runtimecore::Map_renderer
