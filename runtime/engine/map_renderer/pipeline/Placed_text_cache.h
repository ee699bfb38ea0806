#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A text laid out for glyph-by-glyph drawing: every glyph's pen point on
// its baseline in pixels from the box's bottom-left corner (y up), line by
// line, and the box's size. Straight text only: a label along a line
// places its glyphs one by one through its own layout.
struct Placed_text
{
    struct Glyph
    {
        std::uint32_t id = 0;
        float x = 0;
        float y = 0;
    };
    std::vector<std::vector<Glyph>> lines;
    float width = 0;
    float height = 0;

    std::size_t glyph_count() const;
};

// Placed texts by the key of everything their layout depends on (text,
// font, border, alignments), so that a text drawn again lays nothing out.
// The least recently used are dropped once the texts hold more than
// max_glyphs glyphs together; the one just made always stays. Any thread.
class Placed_text_cache
{
public:
    static constexpr std::size_t max_glyphs = std::size_t { 1 } << 20;

    using Make = std::function<Placed_text()>;

    // The process-wide cache.
    static Placed_text_cache& instance();

    // The text of the key, laid out by `make` on a miss (outside the lock:
    // two threads may both make it, the first stored wins).
    std::shared_ptr<const Placed_text> find_or_make(const std::string& key, const Make& make);

    // How many texts `make` has laid out since the cache was made.
    std::uint64_t layouts_made() const;
    std::size_t size() const;

private:
    struct Entry
    {
        std::string key;
        std::shared_ptr<const Placed_text> text;
    };

    void evict_beyond_limit();

    mutable std::mutex mutex_;
    std::list<Entry> recent_; // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> by_key_;
    std::size_t glyphs_ = 0;
    std::uint64_t layouts_made_ = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
