#pragma once

#include "geodatabase/database/Item.h"
#include "geodatabase/names/name_ordering.h"

#include <functional>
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
    // Each item still alive, in the cache's order.
    virtual void visit_live_items(const std::function<void(Item&)>&) { }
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
        std::shared_ptr<T> item = std::static_pointer_cast<T>(found->second.lock());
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
            entries_.emplace(name, std::static_pointer_cast<Item>(item));
        else if (found->second.expired())
            found->second = std::static_pointer_cast<Item>(item);
    }

    void erase(const std::string& name) { entries_.erase(name); }

    void visit_live_items(const std::function<void(Item&)>& visit) override
    {
        for (const auto& entry : entries_)
            if (std::shared_ptr<Item> item = entry.second.lock())
                visit(*item);
    }
    std::size_t size() const { return entries_.size(); }

private:
    // Kept as items, so the cache can be visited where T is not complete.
    std::map<std::string, std::weak_ptr<Item>, Identifier_less> entries_;
};

} // namespace Vexa_runtimecore::Geodatabase
