/*
 * Looks up a font table by face and tag in one locked, process-wide store, loading it on a miss.
 * Entries are only added, which is why the pointers and references handed out can be used after
 * the lock is released.
 */
#include "labeling/text/Font_table_cache.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Face_key = std::pair<std::string, std::int32_t>;
using Face_tables = std::vector<std::unique_ptr<Layout_engine_font::Font_table>>;

struct Tables
{
    std::mutex lock;
    std::map<Face_key, Face_tables> faces;
};

Tables& tables()
{
    // Made on first use and never destroyed: layout engines may hold table
    // pointers until the process ends.
    static Tables* const instance = new Tables;
    return *instance;
}

} // namespace

const void* Font_table_cache::get(
    const Layout_engine_font::Font_table_factory& loader, const Font_description& face, std::uint32_t tag)
{
    const Layout_engine_font::Font_table& found = table(loader, face, tag);
    return found.bytes.empty() ? nullptr : found.bytes.data();
}

const Layout_engine_font::Font_table& Font_table_cache::table(
    const Layout_engine_font::Font_table_factory& loader, const Font_description& face, std::uint32_t tag)
{
    Tables& cache = tables();
    // Held while the loader runs, so a loader must not call back into this cache: the mutex is not
    // recursive. If the loader throws, no table is stored and the next request tries again.
    std::lock_guard<std::mutex> guard(cache.lock);
    Face_tables& list = cache.faces[Face_key(face.family, face.flags)];
    const Layout_engine_font::Font_table* table = nullptr;
    for (const auto& entry : list)
        if (entry->tag == tag)
            table = entry.get();
    if (table == nullptr) {
        std::unique_ptr<Layout_engine_font::Font_table> loaded = loader ? loader(tag) : nullptr;
        if (!loaded)
            loaded = std::make_unique<Layout_engine_font::Font_table>();
        loaded->tag = tag;
        table = loaded.get();
        // The list owns tables through pointers, so its growth moves the pointers but not the
        // tables, and `table` stays valid.
        list.push_back(std::move(loaded));
    }
    return *table;
}

} // namespace Vexa_runtimecore::Map_renderer
