/*
 * Translates between the public grid's types, colours and level numbers and the engine's grid
 * layer. The layer is fetched from the engine map on each call, so a replaced layer is picked up
 * at once. Readers answer neutral values without a layer, while the level setters go through
 * change_level, which throws instead. Only the chosen type and the wanted visibility are stored
 * here, so that they can be set before a layer exists.
 */
#include "map/Grid_impl.h"

#include "core/Exception.h"
#include "map/GridType.h"

#include "map_renderer/grid_layer/Grid_layer.h"
#include "map_renderer/grids/Grid_level_properties.h"
#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/grids/grid_levels.h"
#include "map_renderer/map/Map.h"

#include <cstdint>
#include <utility>

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Map_renderer;

namespace {

std::uint32_t pack(const QColor& color)
{
    return Engine::grid_colour(color.red(), color.green(), color.blue(), color.alpha());
}

// Red sits in the lowest byte and alpha in the highest: 0x80030201 gives red 1, green 2, blue 3,
// alpha 128.
QColor unpack(std::uint32_t packed)
{
    return QColor(int(packed & 0xff), int(packed >> 8 & 0xff), int(packed >> 16 & 0xff), int(packed >> 24 & 0xff));
}

// The level's renderer; a level outside the grid's levels is refused
// before it reaches the engine's list.
std::shared_ptr<Engine::Grid_renderer> level_renderer(const Engine::Grid_layer& grid, int level)
{
    const auto renderers = grid.renderers();
    if (level < 0 || static_cast<std::size_t>(level) >= renderers.size())
        throw Exception(QStringLiteral("Invalid level value"));
    return renderers[static_cast<std::size_t>(level)];
}

// With a count of 5, levels 0 to 4 pass and 5 throws with "greater than 4" in the text.
void check_level(int level, int count)
{
    if (level < 0 || level >= count)
        throw Exception(
            QStringLiteral("Error: A grid level of less than 0 or greater than %1 is not allowed.").arg(count - 1));
}

// Copies the level's properties, lets change edit the copy and writes the whole set back, so the
// fields change leaves alone keep their values.
template <typename Change>
void change_level(const std::shared_ptr<Engine::Grid_layer>& grid, int level, Change change)
{
    // A null grid counts as 0 levels, so every level throws here and the dereference below is not
    // reached.
    check_level(level, grid ? static_cast<int>(grid->renderers().size()) : 0);
    const auto renderer = level_renderer(*grid, level);
    Engine::Grid_level_properties properties = renderer->level_properties();
    change(properties);
    renderer->set_level_properties(properties);
}

} // namespace

Grid_impl::Grid_impl(std::shared_ptr<Engine::Map> engine_map, QObject* parent)
    : Object_impl(parent)
    , m_engine_map(std::move(engine_map))
{ }

Grid_impl::~Grid_impl() = default;

int Grid_impl::engine_kind(int grid_type)
{
    switch (grid_type) {
    case GridTypeUtm:
        return static_cast<int>(Engine::Grid_type::utm);
    case GridTypeMgrs:
        return static_cast<int>(Engine::Grid_type::mgrs);
    case GridTypeUsng:
        return static_cast<int>(Engine::Grid_type::usng);
    case GridTypeLatLon:
        return static_cast<int>(Engine::Grid_type::lat_lon);
    default:
        return 0;
    }
}

// Null without an engine map, and also when the map has no grid layer or one of another class.
std::shared_ptr<Engine::Grid_layer> Grid_impl::grid_layer() const
{
    if (!m_engine_map)
        return nullptr;
    return std::dynamic_pointer_cast<Engine::Grid_layer>(m_engine_map->grid_layer());
}

void Grid_impl::set_grid_type(int type)
{
    // Stored before the map is checked, so grid_type() returns the last value set, even an unknown
    // one that has no engine grid.
    m_grid_type = type;
    if (!m_engine_map)
        return;
    const auto current = grid_layer();
    const bool visibility = current ? current->visible() : true;
    const int kind = engine_kind(type);
    if (kind != 0) {
        // When creation yields null the map keeps its previous layer, although the new type is
        // already stored.
        if (auto created = Engine::Grid_layer::create(kind, {}, -1)) {
            m_engine_map->set_grid_layer(created);
            created->set_visible(visibility);
            created->set_options({ { Engine::Grid_renderer::option_pixel_ratio, Engine::Variant(1.0) } });
        }
    }
    // Runs even if no layer was replaced and gives m_visible the last word: after
    // set_visible(false) without a grid, the first layer is set visible above and hidden again
    // here.
    if (const auto grid = grid_layer())
        grid->set_visible(m_visible);
}

int Grid_impl::level_count() const
{
    const auto grid = grid_layer();
    return grid ? static_cast<int>(grid->renderers().size()) : 0;
}

QColor Grid_impl::label_color(int level) const
{
    const auto grid = grid_layer();
    return grid ? unpack(level_renderer(*grid, level)->level_properties().label_colour) : QColor();
}

QColor Grid_impl::line_color(int level) const
{
    const auto grid = grid_layer();
    return grid ? unpack(level_renderer(*grid, level)->level_properties().line_colour) : QColor();
}

int Grid_impl::line_width(int level) const
{
    const auto grid = grid_layer();
    return grid ? level_renderer(*grid, level)->level_properties().line_width : 0;
}

bool Grid_impl::labels_visible() const
{
    const auto grid = grid_layer();
    // A grid with no levels has to leave here, since asking for level 0 would throw.
    if (!grid || grid->renderers().empty())
        return false;
    // Level 0 answers for the whole grid; set_labels_visible gives all levels the same flag.
    return level_renderer(*grid, 0)->level_properties().labels_visible;
}

void Grid_impl::set_label_color(int level, const QColor& color)
{
    change_level(grid_layer(), level, [&](Engine::Grid_level_properties& p) { p.label_colour = pack(color); });
}

void Grid_impl::set_line_color(int level, const QColor& color)
{
    change_level(grid_layer(), level, [&](Engine::Grid_level_properties& p) { p.line_colour = pack(color); });
}

void Grid_impl::set_line_width(int level, int width)
{
    change_level(grid_layer(), level, [&](Engine::Grid_level_properties& p) { p.line_width = width; });
}

void Grid_impl::set_labels_visible(bool visible)
{
    // Without a grid the request is dropped, not remembered.
    const auto grid = grid_layer();
    if (!grid)
        return;
    for (const auto& renderer : grid->renderers()) {
        Engine::Grid_level_properties properties = renderer->level_properties();
        properties.labels_visible = visible;
        renderer->set_level_properties(properties);
    }
}

// Reads the engine's flag, not m_visible, so it stays false after set_visible(true) until a grid
// exists.
bool Grid_impl::is_visible() const
{
    const auto grid = grid_layer();
    return grid && grid->visible();
}

void Grid_impl::set_visible(bool visible)
{
    // Kept even without a grid, for set_grid_type to apply later.
    m_visible = visible;
    if (const auto grid = grid_layer())
        grid->set_visible(visible);
}

} // namespace VexaRuntimeQt
