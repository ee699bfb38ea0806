/*
 * Swaps markers and texts inside a symbol's layers for values looked up by each layer's primitive
 * name, and notes the old values in a restore list. The layers themselves are changed, so a caller
 * that wants them back applies that list as the source afterwards, with no restore list of its
 * own.
 */
#include "cim_rasterizer/drawing/Symbol_draw_helper.h"

#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Marker.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Property.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// A marker rotation goes only onto a marker an entry of the same name
// installs. Applying records the installed marker's own rotation; restoring
// writes it back onto that marker before the layer's earlier marker returns,
// so every marker keeps the rotation it had before the draw.
void override_marker_layer(Marker_layer& layer, const Overrides& source, Overrides* restore_list)
{
    // The cast gives null both for a missing entry and for one of another type, and then the
    // layer, its rotation included, is left alone.
    const auto* replacement = dynamic_cast<const Property_ref*>(source.find(layer.primitive_name, Overrides::marker));
    if (!replacement)
        return;
    const auto* turn
        = dynamic_cast<const Property_val<double>*>(source.find(layer.primitive_name, Overrides::marker_rotation));
    if (!restore_list) {
        if (turn && layer.get_marker())
            layer.get_marker()->rotation = turn->value;
        layer.set_marker(replacement->value);
        return;
    }
    // Both old values are noted before they are overwritten. With marker A in the layer, B
    // replacing it at rotation 30 and an override of 90, the list holds A and 30 while B is drawn
    // at 90; applying the list sets B to 30 and then installs A.
    restore_list->set_marker(layer.primitive_name, layer.get_marker());
    layer.set_marker(replacement->value);
    if (turn && replacement->value) {
        restore_list->set_double(layer.primitive_name, Overrides::marker_rotation, replacement->value->rotation);
        replacement->value->rotation = turn->value;
    }
}

void override_text_layer(Text_layer& layer, const Overrides& source, Overrides* restore_list)
{
    const auto* text
        = dynamic_cast<const Property_val<std::string>*>(source.find(layer.primitive_name, Overrides::text));
    if (!text)
        return;
    if (restore_list)
        restore_list->set_text(layer.primitive_name, layer.text);
    layer.text = text->value;
}

void override_layer(Symbol_layer& layer, const Overrides& source, Overrides* restore_list)
{
    switch (layer.layer_type()) {
    case Symbol_layer::marker:
        override_marker_layer(static_cast<Marker_layer&>(layer), source, restore_list);
        break;
    case Symbol_layer::text:
        override_text_layer(static_cast<Text_layer&>(layer), source, restore_list);
        break;
    case Symbol_layer::group: {
        // A group has no override of its own; its children are matched by their own names, at any
        // depth.
        const auto& group = static_cast<Group_layer&>(layer);
        for (std::size_t i = 0; i < group.get_layer_count(); ++i) {
            if (const auto child = group.get_layer(i))
                override_layer(*child, source, restore_list);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

// The symbol is const, but its layers are reached through pointers and do change, which every
// holder of the symbol sees until they are restored.
void Symbol_draw_helper::apply_overrides(const Symbol* symbol, const Overrides* source, Overrides* restore_list)
{
    if (!symbol || !source)
        return;
    for (std::size_t i = 0; i < symbol->get_layer_count(); ++i) {
        if (const auto layer = symbol->get_layer(i))
            override_layer(*layer, *source, restore_list);
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
