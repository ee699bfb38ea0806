#pragma once

#include <tuple>

namespace Vexa_runtimecore::Map_renderer {

// The draw order inside a graphic buffer, compared field by field, ascending.
struct Sort_key
{
    int order = 0;
    int owner_id = 0;
    short sub_order = 0;

    friend bool operator<(const Sort_key& a, const Sort_key& b)
    {
        return std::tie(a.order, a.owner_id, a.sub_order) < std::tie(b.order, b.owner_id, b.sub_order);
    }
    friend bool operator==(const Sort_key& a, const Sort_key& b)
    {
        return a.order == b.order && a.owner_id == b.owner_id && a.sub_order == b.sub_order;
    }
    friend bool operator!=(const Sort_key& a, const Sort_key& b) { return !(a == b); }
};

} // namespace Vexa_runtimecore::Map_renderer
