#pragma once

#include "geodatabase/names/name_ordering.h"

#include <map>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

// The common base of a database's caches, one per kind of item, so the
// database can own them side by side.
class Item_cache
{
public:
    virtual ~Item_cache() = default;
};

// Live items of one kind by name. Entries are weak: the cache finds an item
// while somebody holds it and never keeps one alive. Names compare as
// identifiers (quotes removed, letter case ignored).
template <typename T>
class Cache : public Item_cache
{
public:
    // A dead entry is erased on the way.
    std::shared_ptr<T> find(const std::string& name)
    {
        const auto found = entries_.find(name);
        if (found == entries_.end())
            return {};
        std::shared_ptr<T> item = found->second.lock();
        if (!item)
            entries_.erase(found);
        return item;
    }

    // A live entry of an equal name stays; a dead one is replaced, so the new
    // object is found from now on.
    void insert(const std::string& name, const std::shared_ptr<T>& item)
    {
        const auto found = entries_.find(name);
        if (found == entries_.end())
            entries_.emplace(name, item);
        else if (found->second.expired())
            found->second = item;
    }

    void erase(const std::string& name) { entries_.erase(name); }
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, std::weak_ptr<T>, Identifier_less> entries_;
};

} // namespace Vexa_runtimecore::Geodatabase
