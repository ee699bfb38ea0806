#pragma once

#include <memory>

namespace Vexa_runtimecore::Geocoding {

// A forward iterator over a private, ordered copy of search hits or match
// results; it can be rewound and cloned, each clone with its own cursor.
template <typename T>
class Results_browser
{
public:
    virtual ~Results_browser() = default;

    virtual void reset() = 0;
    // False at the end; else copies the current item into `item` and advances.
    virtual bool next(T& item) = 0;
    // Whether the browser holds anything, wherever its cursor stands.
    virtual bool has_items() const = 0;
    // A browser of the same class over a copy of the items, already reset.
    virtual void clone(std::shared_ptr<Results_browser<T>>& out) const = 0;
};

} // namespace Vexa_runtimecore::Geocoding
