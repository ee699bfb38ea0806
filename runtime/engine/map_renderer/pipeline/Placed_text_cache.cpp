/*
 * Finds a text through a hash map of iterators into a list kept in order of use. A miss lays the
 * text out unlocked, then locks again to store it. The map, the list and the glyph total describe
 * the same entries, so they must change together under the mutex.
 */
#include "map_renderer/pipeline/Placed_text_cache.h"

namespace Vexa_runtimecore::Map_renderer {

std::size_t Placed_text::glyph_count() const
{
    std::size_t count = 0;
    for (const auto& line : lines)
        count += line.size();
    return count;
}

Placed_text_cache& Placed_text_cache::instance()
{
    static Placed_text_cache cache;
    return cache;
}

std::shared_ptr<const Placed_text> Placed_text_cache::find_or_make(const std::string& key, const Make& make)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        const auto found = by_key_.find(key);
        if (found != by_key_.end()) {
            // `splice` relinks the node without copying it, so the iterator held in the map stays
            // valid.
            recent_.splice(recent_.begin(), recent_, found->second);
            return found->second->text;
        }
    }
    auto made = std::make_shared<const Placed_text>(make());
    std::lock_guard<std::mutex> guard(mutex_);
    ++layouts_made_;
    // Another thread may have stored the key meanwhile; its text is returned and this one dropped,
    // though the layout was counted.
    const auto found = by_key_.find(key);
    if (found != by_key_.end())
        return found->second->text;
    recent_.push_front({ key, made });
    by_key_.emplace(key, recent_.begin());
    glyphs_ += made->glyph_count();
    evict_beyond_limit();
    return made;
}

void Placed_text_cache::evict_beyond_limit()
{
    while (glyphs_ > max_glyphs && recent_.size() > 1) {
        const Entry& oldest = recent_.back();
        glyphs_ -= oldest.text->glyph_count();
        by_key_.erase(oldest.key);
        // Comes last because `oldest` refers into this node.
        recent_.pop_back();
    }
}

std::uint64_t Placed_text_cache::layouts_made() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return layouts_made_;
}

std::size_t Placed_text_cache::size() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return recent_.size();
}

} // namespace Vexa_runtimecore::Map_renderer
