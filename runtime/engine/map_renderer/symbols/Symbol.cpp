/*
 * Holds the state that symbols have in common and a two-entry cache of rasterizer symbols. A
 * request loads the entry and, when it is missing, has the derived class's to_cim_symbol build and
 * store it; invalidate empties both entries. A counter shared by all symbols moves with each store
 * and each effective drop, so readers can tell that something changed.
 */
#include "map_renderer/symbols/Symbol.h"

#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/symbol_json.h"

#include <atomic>
#include <memory>

namespace Vexa_runtimecore::Map_renderer {

namespace {

std::atomic<int> next_symbol_id { 0 };
std::atomic<std::uint64_t> drawing_change_count { 0 };

int checked_index(int index)
{
    if (index != 0 && index != 1)
        throw Common::Invalid_argument_exception("Invalid rasterizer symbol index.", Common::facility_map_rendering);
    return index;
}

} // namespace

Symbol::Symbol(int type, Color color)
    : color_(color)
    , type_(type)
    , id_(next_symbol_id.fetch_add(1))
{ }

// Copying takes no new id from the counter, so a clone answers to the same id as its source.
Symbol::Symbol(const Symbol& other)
    : color_(other.color_)
    , type_(other.type_)
    , id_(other.id_)
    , aux_value_(other.aux_value_)
    , aux_flag_(other.aux_flag_)
{ }

void Symbol::assign(const Symbol& other)
{
    // Neither the id nor the cache is touched, so a derived assign that needs new rasterizer
    // symbols must call invalidate itself.
    color_ = other.color_;
    type_ = other.type_;
    aux_value_ = other.aux_value_;
    aux_flag_ = other.aux_flag_;
}

void Symbol::from_json_text(const std::string& text)
{
    Symbol_json::reading_json([&] {
        Common::JSON_parser parser(text);
        read_json(parser);
    });
}

Geometry::Envelope_2D Symbol::envelope()
{
    const auto drawn = rasterizer_symbol(0);
    if (drawn->get_layer_count() == 0)
        return {};
    return drawn->query_extent();
}

void Symbol::invalidate()
{
    // The exchange lets only one of several concurrent callers go on to drop the entries. The
    // count is raised last, so a reader that sees the new count finds the entries already emptied.
    if (!has_cache_.exchange(false))
        return;
    std::atomic_store(&rasterizer_symbols_[0], std::shared_ptr<Cim_rasterizer::Symbol>());
    std::atomic_store(&rasterizer_symbols_[1], std::shared_ptr<Cim_rasterizer::Symbol>());
    drawing_change_count.fetch_add(1);
}

void Symbol::set_color(Color color)
{
    if (color == color_)
        return;
    color_ = color;
    invalidate();
}

std::shared_ptr<Cim_rasterizer::Symbol> Symbol::rasterizer_symbol(int index)
{
    auto& entry = rasterizer_symbols_[checked_index(index)];
    // The local pointer keeps the symbol alive even if another thread drops the entry right after
    // the load.
    if (auto cached = std::atomic_load(&entry))
        return cached;
    to_cim_symbol(index);
    if (auto built = std::atomic_load(&entry))
        return built;
    // Not cached: a picture arriving meanwhile must not find it in place.
    return Cim_rasterizer::Symbol::create();
}

std::uint64_t Symbol::drawing_changes()
{
    return drawing_change_count.load();
}

bool Symbol::has_rasterizer_symbol(int index) const
{
    return std::atomic_load(&rasterizer_symbols_[checked_index(index)]) != nullptr;
}

void Symbol::store_rasterizer_symbol(int index, std::shared_ptr<Cim_rasterizer::Symbol> symbol)
{
    std::atomic_store(&rasterizer_symbols_[checked_index(index)], std::move(symbol));
    has_cache_ = true;
    drawing_change_count.fetch_add(1);
}

} // namespace Vexa_runtimecore::Map_renderer
