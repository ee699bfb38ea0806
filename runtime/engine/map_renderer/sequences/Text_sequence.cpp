/*
 * Builds text sequences on top of Point_sequence and gives their glyph back to the textures
 * manager when the last user goes. The manager is reached through the texture source, so both the
 * glyph and the source must still be held when the destructor runs.
 */
#include "map_renderer/sequences/Text_sequence.h"

#include "map_renderer/textures/Texture_glyph.h"
#include "map_renderer/textures/Texture_mosaic.h"
#include "map_renderer/textures/Textures_manager.h"

namespace Vexa_runtimecore::Map_renderer {

Text_sequence::Text_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y,
    const Sort_key& key, std::uint32_t argb, int pick_id, int quad_count, double world_width)
    : Point_sequence(std::move(texture_source), origin_x, origin_y, key, argb, pick_id, quad_count, world_width)
{
    set_flag(flag_7, false);
}

std::shared_ptr<Text_sequence> Text_sequence::create(std::shared_ptr<Texture_mosaic> texture_source, double origin_x,
    double origin_y, const Sort_key& key, std::uint32_t argb, int pick_id, int quad_count, double world_width)
{
    // The constructor is protected, which std::make_shared could not call.
    return std::shared_ptr<Text_sequence>(
        new Text_sequence(std::move(texture_source), origin_x, origin_y, key, argb, pick_id, quad_count, world_width));
}

Text_sequence::~Text_sequence()
{
    if (!text_glyph_ || !texture_source())
        return;
    // The owner may be null, in which case there is no table to remove the glyph from.
    const auto manager = texture_source()->owner();
    // This sequence and the atlas table: nobody else shows the text.
    if (manager && text_glyph_.use_count() <= 2) {
        try {
            manager->remove_glyph(text_glyph_->key);
        } catch (...) {
            // remove_glyph only throws on lock misuse; a destructor must not.
        }
    }
}

bool is_label_text(const Sequence& sequence)
{
    // Gives null for any other kind of sequence, which then counts as not being label text.
    const auto* text = dynamic_cast<const Text_sequence*>(&sequence);
    return text != nullptr && text->label_text();
}

} // namespace Vexa_runtimecore::Map_renderer
