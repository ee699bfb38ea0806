/*
 * Manages a symbol's layer stack and makes deep copies of the symbol. Both clone methods only
 * differ in how they allocate; copy_into does the copying for them, so a new member has to be
 * added there.
 */
#include "cim_rasterizer/model/Symbol.h"

#include "cim_rasterizer/model/Symbol_layer.h"
#include "cim_rasterizer/model/family_copy.h"
#include "cim_rasterizer/model/indexed_list.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr const char* layer_index_message = "layer index out of range";

} // namespace

std::shared_ptr<Symbol_layer> Symbol::get_layer(std::size_t index) const
{
    return checked_at(layers_, index, layer_index_message);
}

void Symbol::insert_layer(std::size_t index, std::shared_ptr<Symbol_layer> layer)
{
    // Unlike get_layer and remove_layer, an index past the end is accepted and appends.
    insert_or_append(layers_, index, std::move(layer));
}

void Symbol::remove_layer(std::size_t index)
{
    checked_erase(layers_, index, layer_index_message);
}

std::unique_ptr<Symbol> Symbol::clone() const
{
    // Until the result moves into a shared pointer, shared_from_this on it throws
    // std::bad_weak_ptr.
    auto copy = std::make_unique<Symbol>();
    copy_into(*copy);
    return copy;
}

std::shared_ptr<Symbol> Symbol::clone_shared() const
{
    auto copy = Symbol::create();
    copy_into(*copy);
    return copy;
}

void Symbol::copy_into(Symbol& copy) const
{
    copy.name = name;
    copy.effects_.assign_clones_of(effects_);
    // Layers are appended, so the target must be a fresh symbol; one with layers would keep them
    // below the copies.
    copy.layers_.reserve(layers_.size());
    for (const auto& layer : layers_)
        copy.layers_.push_back(shared_clone(layer));
    copy.prepared = prepared;
    copy.kind = kind;
    copy.is_reference = is_reference;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
