#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// What a database hands out by name and keeps in its item caches: tables (2),
// domains (3), relationship classes (6) and transportation networks (7).
class Item
{
public:
    virtual ~Item() = default;
    virtual std::int32_t item_type() const = 0;
    // Told when the database's owner name changed; items that stamp edits
    // with it take the new one.
    virtual void refresh_owner_name() { }

protected:
    Item() = default;
    Item(const Item&) = default;
    Item& operator=(const Item&) = default;
};

} // namespace Vexa_runtimecore::Geodatabase
