#pragma once

#include "geodatabase/database/Item.h"
#include "geodatabase/names/name_ordering.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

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
// identifiers (quotes removed, letter case ignored). T need not be an Item
// (domains are item definitions only); the visit then passes it by.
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
        std::shared_ptr<T> item = std::static_pointer_cast<T>(found->second.object.lock());
        if (!item)
            entries_.erase(found);
        return item;
    }

    // A live entry of an equal name stays; a dead one is replaced, so the new
    // object is found from now on.
    void insert(const std::string& name, const std::shared_ptr<T>& item)
    {
        Entry entry { item, nullptr };
        if constexpr (std::is_convertible_v<T*, Item*>)
            entry.item = item.get();
        const auto found = entries_.find(name);
        if (found == entries_.end())
            entries_.emplace(name, std::move(entry));
        else if (found->second.object.expired())
            found->second = std::move(entry);
    }

    void erase(const std::string& name) { entries_.erase(name); }

    void visit_live_items(const std::function<void(Item&)>& visit) override
    {
        for (const auto& entry : entries_) {
            const std::shared_ptr<void> alive = entry.second.object.lock();
            if (alive && entry.second.item != nullptr)
                visit(*entry.second.item);
        }
    }
    std::size_t size() const { return entries_.size(); }

private:
    // The object untyped, so the cache can be visited where T is not
    // complete; item is its Item part (null for another kind of object),
    // valid while object is alive.
    struct Entry
    {
        std::weak_ptr<void> object;
        Item* item;
    };
    std::map<std::string, Entry, Identifier_less> entries_;
};

} // namespace Vexa_runtimecore::Geodatabase
