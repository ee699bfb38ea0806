/*
 * Holds what the layer kinds share: cloning, copying of the base part, and the substitute that is
 * built once and cached. get_prepared runs build_prepared on its first call, which picks the
 * builder by layer_type.
 */
#include "cim_rasterizer/model/Symbol_layer.h"

#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/family_copy.h"
#include "cim_rasterizer/model/layer_preparation.h"

#include <new>

namespace Vexa_runtimecore::Cim_rasterizer {

std::unique_ptr<Symbol_layer> Symbol_layer::clone() const
{
    return clone_of(*this);
}

std::shared_ptr<Symbol_layer> Symbol_layer::clone_shared() const
{
    return shared_clone_of_kind(*this);
}

void Symbol_layer::copy_base_to(Symbol_layer& target) const
{
    target.name = name;
    target.draw_id = draw_id;
    target.effects_.assign_clones_of(effects_);
}

std::shared_ptr<Symbol_layer> Symbol_layer::get_prepared(int layer_index)
{
    // A flag of its own is needed because null is a valid result; testing the pointer would
    // rebuild on every call. Later calls ignore layer_index.
    if (!prepared_) {
        prepared_object_ = build_prepared(layer_index);
        // Set after the build, so an exception that escapes it leaves the layer unprepared and the
        // next call tries again.
        prepared_ = true;
    }
    return prepared_object_;
}

std::shared_ptr<Symbol_layer> Symbol_layer::build_prepared(int layer_index)
{
    // A substitute that cannot be allocated is no substitute: the layer is
    // then drawn directly.
    try {
        // The casts are unchecked and rely on layer_type matching the real class. Text and group
        // layers take the default and have no substitute.
        switch (layer_type()) {
        case fill:
            return prepare_fill_layer(static_cast<const Fill_layer&>(*this), layer_index);
        case stroke:
            return prepare_stroke_layer(static_cast<const Stroke_layer&>(*this), layer_index);
        case marker:
            return prepare_marker_layer(static_cast<const Marker_layer&>(*this), layer_index);
        default:
            return nullptr;
        }
    } catch (const std::bad_alloc&) {
        // The caller caches this null too, so a failed allocation is not retried.
        return nullptr;
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
