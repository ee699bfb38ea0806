// Making the location display's graphics, its settings and its symbols.

#include "map_renderer/graphics_layers/Location_display.h"

#include "geometry/errors/Geometry_exception.h"
#include "geometry/model/Point.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphic_animator.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Animation_manager.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/Fill_symbol.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// One fill and one outline colour serve both the accuracy circle and the ping ring, so changing
// either alters both default symbols.
constexpr Color location_fill_color { 255, 255, 255, 51 };
constexpr Color location_outline_color { 0, 127, 255, 230 };
constexpr float accuracy_outline_width = 1;
constexpr float ping_outline_width = 2;
constexpr float ping_size = 125;

std::shared_ptr<Symbol> default_accuracy_symbol()
{
    auto fill = std::make_shared<Simple_fill_symbol>();
    fill->set_color(location_fill_color);
    fill->set_outline(std::make_shared<Simple_line_symbol>(
        location_outline_color, accuracy_outline_width, Simple_line_symbol::solid));
    return fill;
}

std::shared_ptr<Symbol> default_ping_symbol()
{
    auto marker = std::make_shared<Simple_marker_symbol>(Simple_marker_symbol::circle, ping_size, location_fill_color);
    marker->set_width(ping_size);
    marker->set_height(ping_size);
    marker->set_outline(
        std::make_shared<Simple_line_symbol>(location_outline_color, ping_outline_width, Simple_line_symbol::solid));
    return marker;
}

// The graphic starts invisible, so adding it to the layer shows nothing until the first fix has
// given it a place.
std::shared_ptr<Graphic> hidden_graphic(std::shared_ptr<Symbol> symbol, std::shared_ptr<Geometry::Geometry> geometry)
{
    auto graphic = Graphic_2D::create(std::move(symbol), std::move(geometry));
    graphic->set_visible(false);
    return graphic;
}

// Marker symbols turn with the map or stay upright on the screen; other
// symbols have no alignment.
void align(const std::shared_ptr<Symbol>& symbol, int alignment)
{
    // A null symbol passes through unharmed, as dynamic_cast on a null pointer gives null.
    if (auto* marker = dynamic_cast<Marker_symbol*>(symbol.get()))
        marker->set_angle_alignment(alignment);
}

} // namespace

// Construction takes two steps because initialize can fail, and a constructor has no result to
// return. A display that failed is dropped here, and its destructor copes with whatever animators
// were not made.
std::shared_ptr<Location_display> Location_display::create(const std::shared_ptr<Map>& map)
{
    auto display = std::make_shared<Location_display>();
    if (!display->initialize(map))
        return nullptr;
    return display;
}

Location_display::~Location_display()
{
    // An animator is null here when initialize returned before making it.
    for (const auto& animator : { m_sp_location_animator, m_sp_accuracy_animator, m_sp_ping_animator })
        if (animator)
            animator->manager()->stop_all();
}

bool Location_display::initialize(const std::shared_ptr<Map>& map)
{
    if (!map)
        return false;
    m_opacity = 255;
    m_map = map;
    m_sp_default_symbol.reset();
    m_sp_course_symbol.reset();
    m_sp_navigation_symbol.reset();
    m_sp_compass_symbol.reset();

    // The location and ping graphics start with an empty point, which the first fix moves into
    // place. The accuracy graphic starts without geometry, because its circle is built later
    // around the location graphic's point.
    m_sp_location_graphic = hidden_graphic(nullptr, std::make_shared<Geometry::Point>());
    m_sp_location_layer = std::dynamic_pointer_cast<Graphics_layer>(map->location_layer());
    if (!m_sp_location_layer)
        return false;
    // Its few graphics change every frame while they animate: each change
    // is built at once rather than queued for a background task.
    m_sp_location_layer->set_async_sequence_updates(false);
    // The animators work on the graphic through the layer, so the layer must have been found
    // first.
    m_sp_location_animator = std::make_shared<Graphic_animator>(m_sp_location_graphic, m_sp_location_layer);

    m_sp_accuracy_graphic = hidden_graphic(default_accuracy_symbol(), nullptr);
    m_sp_accuracy_animator = std::make_shared<Graphic_animator>(m_sp_accuracy_graphic, m_sp_location_layer);
    m_sp_ping_graphic = hidden_graphic(default_ping_symbol(), std::make_shared<Geometry::Point>());
    m_sp_ping_animator = std::make_shared<Graphic_animator>(m_sp_ping_graphic, m_sp_location_layer);

    for (const auto& graphic : { m_sp_accuracy_graphic, m_sp_ping_graphic, m_sp_location_graphic })
        m_sp_location_layer->add_graphic(graphic);
    // Fixes are read in the reference the map has now. project_location compares it with the map's
    // reference at each fix and projects when they differ; when it is null, coordinates are taken
    // as they come.
    m_sp_spatial_reference = map->spatial_reference();
    return true;
}

void Location_display::pulse()
{
    // All three animators or none are stepped, so a display whose initialize failed does nothing
    // here.
    if (!m_sp_location_animator || !m_sp_accuracy_animator || !m_sp_ping_animator)
        return;
    m_sp_location_animator->pulse();
    m_sp_accuracy_animator->pulse();
    m_sp_ping_animator->pulse();
}

void Location_display::set_mode(std::int32_t mode)
{
    // Setting the same mode again must not restart a pan under way, hence the early return. The
    // new mode is stored before the two calls below because both read m_mode.
    const bool changed = mode != m_mode;
    m_mode = mode;
    if (!changed)
        return;
    apply_auto_pan();
    update_symbol();
}

// fmin and fmax return their other argument when one is NaN, so NaN becomes 1 in the inner call. A
// factor of 1.5 also becomes 1, and -0.2 becomes 0. Nothing pans here: the value counts from the
// next move in the default mode.
void Location_display::set_wander_extent_factor(float factor)
{
    // A factor that is no number allows the whole view.
    m_wander_extent_factor = std::fmax(0.0f, std::fmin(1.0f, factor));
}

void Location_display::set_navigation_point_height_factor(float factor)
{
    m_navigation_point_height_factor = factor;
    apply_auto_pan();
}

// The ping is left out because its alpha is being animated; start_ping works the new opacity into
// the next ring.
void Location_display::set_opacity(std::uint8_t opacity)
{
    m_opacity = opacity;
    m_sp_location_layer->set_graphic_alpha(m_sp_location_graphic->id(), opacity);
    m_sp_location_layer->set_graphic_alpha(m_sp_accuracy_graphic->id(), opacity);
}

// Turning the ping on shows nothing yet, because start_ping must first set the ring's starting
// alpha and scale.
void Location_display::set_show_ping(bool show)
{
    m_show_ping = show;
    if (!show)
        m_sp_location_layer->set_graphic_visible(m_sp_ping_graphic->id(), false);
}

void Location_display::set_show_accuracy(bool show)
{
    m_show_accuracy = show;
    m_sp_location_layer->set_graphic_visible(m_sp_accuracy_graphic->id(), show);
}

// Hiding the location also holds back apply_auto_pan, which returns while this graphic is
// invisible. The stored flag keeps show_fixed_graphics from showing it again at the next fix.
void Location_display::set_show_location(bool show)
{
    m_show_location = show;
    m_sp_location_layer->set_graphic_visible(m_sp_location_graphic->id(), show);
}

void Location_display::replace_shown_symbol(
    const std::shared_ptr<Symbol>& old_symbol, const std::shared_ptr<Symbol>& symbol)
{
    // While no symbol is shown, m_sp_current_symbol is null and would match a null old symbol.
    // Returning then leaves the choice to update_symbol: the first default symbol ever set appears
    // with the next fix, not at once.
    if (!old_symbol || m_sp_current_symbol != old_symbol)
        return;
    m_sp_current_symbol = symbol;
    m_sp_location_layer->set_graphic_symbol(m_sp_location_graphic->id(), symbol);
}

void Location_display::set_default_symbol(std::shared_ptr<Symbol> symbol)
{
    align(symbol, Marker_symbol::screen);
    // After the swap the parameter holds the old symbol and the member the new one, which is the
    // order replace_shown_symbol takes them in.
    std::swap(m_sp_default_symbol, symbol);
    replace_shown_symbol(symbol, m_sp_default_symbol);
}

void Location_display::set_compass_symbol(std::shared_ptr<Symbol> symbol)
{
    align(symbol, Marker_symbol::screen);
    std::swap(m_sp_compass_symbol, symbol);
    replace_shown_symbol(symbol, m_sp_compass_symbol);
}

void Location_display::set_course_symbol(std::shared_ptr<Symbol> symbol)
{
    align(symbol, Marker_symbol::map);
    std::shared_ptr<Symbol> navigation_symbol;
    if (symbol) {
        // Alignment is changed on the symbol itself, so one object cannot be aligned with both map
        // and screen; the navigation mode gets a clone. A null course symbol clears the navigation
        // symbol too.
        navigation_symbol = symbol->clone();
        align(navigation_symbol, Marker_symbol::screen);
    }
    std::swap(m_sp_course_symbol, symbol);
    std::swap(m_sp_navigation_symbol, navigation_symbol);
    // Either of the two may be the one on the graphic, depending on the mode, so both are offered
    // for replacement.
    replace_shown_symbol(symbol, m_sp_course_symbol);
    replace_shown_symbol(navigation_symbol, m_sp_navigation_symbol);
}

void Location_display::set_accuracy_symbol(std::shared_ptr<Symbol> symbol)
{
    m_sp_location_layer->set_graphic_symbol(m_sp_accuracy_graphic->id(), std::move(symbol));
}

std::shared_ptr<Symbol> Location_display::accuracy_symbol() const
{
    // The display keeps no copy of this symbol; the graphic holds it. The setter takes a symbol of
    // any kind, so the kind is checked on reading.
    const auto& symbol = m_sp_accuracy_graphic->symbol();
    return dynamic_cast<const Fill_symbol*>(symbol.get()) ? symbol : nullptr;
}

void Location_display::set_ping_symbol(std::shared_ptr<Symbol> symbol)
{
    m_sp_location_layer->set_graphic_symbol(m_sp_ping_graphic->id(), std::move(symbol));
}

std::shared_ptr<Symbol> Location_display::ping_symbol() const
{
    const auto& symbol = m_sp_ping_graphic->symbol();
    return dynamic_cast<const Marker_symbol*>(symbol.get()) ? symbol : nullptr;
}

Geometry::Point_2D Location_display::location_point() const
{
    // The layer is asked rather than m_fix, because the graphic may still be travelling towards
    // the newest fix.
    const auto geometry = m_sp_location_layer->graphic_geometry(m_sp_location_graphic->id());
    const auto* point = dynamic_cast<const Geometry::Point*>(geometry.get());
    if (!point)
        throw Geometry::Empty_geometry_exception();
    // An empty point throws the same.
    return point->get_xy();
}

} // namespace Vexa_runtimecore::Map_renderer
