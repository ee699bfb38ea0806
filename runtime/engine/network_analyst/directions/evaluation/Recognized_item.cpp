/*
 * Stores a recognized item's optional properties in one list per value type, with a map from
 * property key to type and list position. Setters go through write and getters through find, which
 * keeps the map and the lists in step. The store is created by the first write, so an item without
 * properties costs one null pointer.
 */
#include "network_analyst/directions/evaluation/Recognized_item.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

std::uint32_t recognizer_key(std::string_view id)
{
    std::uint32_t hash = 0x811c9dc5u;
    for (const char byte : id) {
        // The cast keeps bytes above 0x7f from being sign-extended, which would flip the upper
        // bits of the hash. The multiplication wraps modulo 2^32.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 16777619u;
    }
    return hash;
}

// The uniquely owned store makes an item movable but not copyable.
Recognized_item::Recognized_item(std::uint32_t key, std::int32_t item_class)
    : key(key)
    , item_class(item_class)
{ }

std::optional<std::size_t> Recognized_item::find(std::int32_t property, Value_kind kind) const
{
    if (!store_)
        return std::nullopt;
    const auto slot = store_->slots.find(property);
    // A missing key and a key of another kind look the same to the caller.
    if (slot == store_->slots.end() || slot->second.kind != kind)
        return std::nullopt;
    return slot->second.index;
}

template <typename Value>
void Recognized_item::write(
    std::int32_t property, Value_kind kind, std::vector<Value>& (*list)(Property_store&), Value value)
{
    if (!store_)
        store_ = std::make_unique<Property_store>();
    std::vector<Value>& values = list(*store_);
    const auto slot = store_->slots.find(property);
    if (slot != store_->slots.end() && slot->second.kind == kind) {
        values[slot->second.index] = std::move(value);
        return;
    }
    // A key rewritten with another type moves to that type's list.
    values.push_back(std::move(value));
    // Lists only grow, so positions held by other slots stay valid. Setting key 5 to an integer
    // and then a double points its slot at the reals; the old integer stays in its list,
    // unreferenced.
    store_->slots[property] = Slot { kind, values.size() - 1 };
}

void Recognized_item::set_int(std::int32_t property, std::int32_t value)
{
    write<std::int32_t>(
        property, Value_kind::integer, [](Property_store& s) -> std::vector<std::int32_t>& { return s.integers; },
        value);
}

std::optional<std::int32_t> Recognized_item::get_int(std::int32_t property) const
{
    if (const auto index = find(property, Value_kind::integer))
        return store_->integers[*index];
    return std::nullopt;
}

void Recognized_item::set_double(std::int32_t property, double value)
{
    write<double>(
        property, Value_kind::real, [](Property_store& s) -> std::vector<double>& { return s.reals; }, value);
}

std::optional<double> Recognized_item::get_double(std::int32_t property) const
{
    if (const auto index = find(property, Value_kind::real))
        return store_->reals[*index];
    return std::nullopt;
}

void Recognized_item::set_text(std::int32_t property, std::string value)
{
    write<std::string>(
        property, Value_kind::text, [](Property_store& s) -> std::vector<std::string>& { return s.texts; },
        std::move(value));
}

std::optional<std::string> Recognized_item::get_text(std::int32_t property) const
{
    if (const auto index = find(property, Value_kind::text))
        return store_->texts[*index];
    return std::nullopt;
}

} // namespace Vexa_runtimecore::Network_analyst
