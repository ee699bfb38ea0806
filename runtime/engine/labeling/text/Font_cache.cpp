#include "labeling/text/Font_cache.h"

#include "labeling/text/Skia_font.h"

#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Descriptions are equal when their flags and families are and their sizes
// differ by less than half a pixel. That tolerance is not transitive, so the
// sizes of one family and style are kept in the order they were first asked
// for and the first within reach wins, whatever the hash table's buckets.
struct Sized_font
{
    float size = 0;
    std::shared_ptr<Skia_font> font;
};

using Face_key = std::pair<std::string, std::int32_t>;

struct Face_hash
{
    std::size_t operator()(const Face_key& key) const
    {
        return std::hash<std::string>()(key.first) ^ static_cast<std::size_t>(key.second);
    }
};

struct Fonts
{
    std::mutex lock;
    std::unordered_map<Face_key, std::vector<Sized_font>, Face_hash> by_face;
};

Fonts& fonts()
{
    // Never destroyed: fonts are handed out until the process ends.
    static Fonts* const instance = new Fonts;
    return *instance;
}

} // namespace

std::shared_ptr<Skia_font> Font_cache::get(const Font_description& description)
{
    Fonts& cache = fonts();
    std::lock_guard<std::mutex> guard(cache.lock);
    std::vector<Sized_font>& sizes = cache.by_face[Face_key(description.family, description.flags)];
    for (const Sized_font& entry : sizes)
        if (std::fabs(entry.size - description.size) < 0.5f)
            return entry.font;
    auto font = Skia_font::create(description);
    sizes.push_back({ description.size, font });
    return font;
}

} // namespace Vexa_runtimecore::Map_renderer
