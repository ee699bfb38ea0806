/*
 * Chooses a builder by the symbol's type code and passes on just the arguments that builder takes,
 * so the dispatch in create_sequences decides which of angle, offsets and selection reach a
 * symbol. CIM symbols take another path: their parts are listed as entries for a
 * CIM_sequence_builder, which is handed this factory as well. The textures manager is not held
 * here but reached through the buffer's owner at each call.
 */
#include "map_renderer/pipeline/Sequence_factory.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Geometry.h"
#include "map_renderer/pipeline/CIM_sequence_builder.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Sequence_draw_context.h"
#include "map_renderer/symbols/CIM_symbol.h"
#include "map_renderer/symbols/Picture_fill_symbol.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/Text_symbol.h"

#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

Sequence_factory::Sequence_factory(
    std::shared_ptr<Graphic_buffer> buffer, double frame_width, double resolution, int build_all)
    : buffer_(std::move(buffer))
    , frame_width_(frame_width)
    , resolution_(resolution)
    , build_all_(build_all)
{ }

std::shared_ptr<Sequence_factory> Sequence_factory::create(
    std::shared_ptr<Graphic_buffer> buffer, double frame_width, double resolution, int build_all)
{
    // The constructor is private, which rules out std::make_shared; the new object goes straight
    // into its shared_ptr.
    return std::shared_ptr<Sequence_factory>(
        new Sequence_factory(std::move(buffer), frame_width, resolution, build_all));
}

std::shared_ptr<Multi_sequence> Sequence_factory::create_sequences(const std::shared_ptr<Symbol>& symbol,
    const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key, float angle, int pick_id,
    double offset_x, double offset_y, bool selected) const
{
    if (!symbol)
        // spelled as published; do not correct
        throw Common::Internal_error_exception("Uknown symbol type", Common::facility_map_rendering);
    // The type code is the only check before the static_casts below, so a symbol must report the
    // code of its own class; a mismatch would be undefined behaviour.
    switch (symbol->type()) {
    case Symbol_type::simple_marker:
    case Symbol_type::picture_marker:
        // The braces fill Anchor_call in field order. It refers to the geometry and key without
        // owning them and ends with this statement, so a builder must copy what it wants to keep.
        return create_marker_sequences(*symbol, { geometry, draw_key, angle, pick_id, offset_x, offset_y });
    case Symbol_type::simple_line:
        // Lines and fills get neither the angle nor the offsets.
        return create_simple_line_sequences(
            static_cast<const Simple_line_symbol&>(*symbol), { geometry, draw_key, pick_id, selected });
    case Symbol_type::simple_fill:
        return create_simple_fill_sequences(
            static_cast<const Simple_fill_symbol&>(*symbol), { geometry, draw_key, pick_id, selected });
    case Symbol_type::picture_fill:
        return create_picture_fill_sequences(
            static_cast<const Picture_fill_symbol&>(*symbol), { geometry, draw_key, pick_id, selected });
    case Symbol_type::cim:
        return create_cim_sequences(static_cast<CIM_symbol&>(*symbol), geometry, draw_key, angle, pick_id);
    case Symbol_type::text:
    case Symbol_type::texture_font:
        return create_text_sequences(
            static_cast<Text_symbol&>(*symbol), geometry, draw_key, angle, pick_id, offset_x, offset_y);
    default:
        // spelled as published; do not correct
        throw Common::Internal_error_exception("Uknown symbol type", Common::facility_map_rendering);
    }
}

std::shared_ptr<Multi_sequence> Sequence_factory::create_cim_sequences(const CIM_symbol& symbol,
    const std::shared_ptr<Geometry::Geometry>& geometry, const Sort_key& draw_key, float angle, int pick_id) const
{
    // Tested first, so a missing or empty geometry gives null without any entry being built.
    if (!geometry || geometry->is_empty())
        return nullptr;
    std::vector<CIM_sequence_builder::Entry> entries;
    entries.reserve(symbol.parts().size());
    // Entries keep the order of the symbol's parts.
    for (const auto& part : symbol.parts())
        entries.push_back({ part.id, part.symbol, part.overrides, 0, part.scale_factor });
    CIM_sequence_builder builder(build_all_);
    return builder.build(entries, *this, angle, draw_key, pick_id, frame_width_, resolution_, geometry);
}

std::shared_ptr<Textures_manager> Sequence_factory::textures_manager() const
{
    // A missing buffer or a missing owner gives null, so callers must be ready for it.
    const auto owner = buffer_ ? buffer_->owner_context() : nullptr;
    return owner ? owner->textures_manager() : nullptr;
}

} // namespace Vexa_runtimecore::Map_renderer
