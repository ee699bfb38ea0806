/*
 * Manages the children of a group layer and the names they draw under. Additions and insertions
 * pass through accepted_child, which keeps nulls and unsuitable kinds out of the list, and the
 * naming code relies on that when it uses children unchecked. Naming runs down through nested
 * groups.
 */
#include "cim_rasterizer/model/Group_layer.h"

#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/family_copy.h"
#include "cim_rasterizer/model/indexed_list.h"

#include <stdexcept>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// False for null; throws for a kind a group cannot hold.
bool accepted_child(const Symbol_layer* layer)
{
    // A null layer is ignored without an error, so the caller's list just stays the same length.
    if (!layer)
        return false;
    const int kind = layer->layer_type();
    if (kind != Symbol_layer::marker && kind != Symbol_layer::text && kind != Symbol_layer::group)
        throw std::invalid_argument("not a valid layer for a group layer");
    return true;
}

} // namespace

void Group_layer::copy_to(Symbol_layer& target) const
{
    auto& group_target = target_of_kind<Group_layer>(target, target.layer_type(), group, "not a group layer");
    copy_base_to(group_target);
    copy_boxed_to(group_target);
    // Children are cloned and appended after those the target already holds.
    for (const auto& child : layers_)
        group_target.add_layer(shared_clone(child));
    // Comes after the children are added, because naming reaches only layers already in the list.
    group_target.set_primitive_name(primitive_name_);
}

std::shared_ptr<Symbol_layer> Group_layer::get_layer(std::size_t index) const
{
    return checked_at(layers_, index, "layer index out of range");
}

void Group_layer::add_layer(std::shared_ptr<Symbol_layer> layer)
{
    if (accepted_child(layer.get()))
        layers_.push_back(std::move(layer));
}

void Group_layer::insert_layer(std::size_t index, std::shared_ptr<Symbol_layer> layer)
{
    if (accepted_child(layer.get()))
        insert_or_append(layers_, index, std::move(layer));
}

void Group_layer::set_primitive_name(std::string name)
{
    primitive_name_ = std::move(name);
    // Names come from positions at the time of the call: a group "a" names its children "a.0" and
    // "a.1", and if the second is a group, its first child is "a.1.0". Adding or inserting a layer
    // does not rename, so the name must be set again after such a change.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Symbol_layer* child = layers_[i].get();
        const std::string child_name = primitive_name_ + "." + std::to_string(i);
        switch (child->layer_type()) {
        case marker: {
            auto& marker_child = static_cast<Marker_layer&>(*child);
            marker_child.primitive_name = child_name;
            // The marker inside the layer carries the same name as the layer; a layer without a
            // marker is named alone.
            if (marker_child.get_marker())
                marker_child.get_marker()->primitive_name = child_name;
            break;
        }
        case text:
            static_cast<Text_layer&>(*child).primitive_name = child_name;
            break;
        case group:
            static_cast<Group_layer&>(*child).set_primitive_name(child_name);
            break;
        default:
            break;
        }
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
