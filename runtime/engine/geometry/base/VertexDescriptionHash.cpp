/*
 * Interns vertex descriptions by their 8-bit mask and derives new descriptions by combining masks.
 * Masks 1 and 3 are answered from permanent objects; the others go through a table of uncounted
 * pointers under a mutex, while a short queue of counted references keeps recent ones alive. A
 * description whose count reaches zero calls back into destroy(), which takes the same mutex, so
 * no reference may be released while it is held. The free functions hand out a reference even when
 * they return their own argument, so callers release every result alike.
 */
#include "geometry/base/VertexDescriptionHash.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

VertexDescriptionHash& VertexDescriptionHash::instance()
{
    static VertexDescriptionHash& registry = *new VertexDescriptionHash;
    return registry;
}

VertexDescriptionHash::VertexDescriptionHash()
    : xy_(make_permanent(1))
    , xyz_(make_permanent(3))
{
    live_[1] = xy_;
    live_[3] = xyz_;
}

const Vertex_description* VertexDescriptionHash::make_permanent(int mask)
{
    auto* d = new Vertex_description(mask);
    d->registered_ = true;
    d->permanent_ = true;
    d->references_.store(std::numeric_limits<int>::max(), std::memory_order_relaxed);
    return d;
}

const Vertex_description* VertexDescriptionHash::make(int mask)
{
    auto* d = new Vertex_description(mask);
    d->registered_ = true;
    return d;
}

const Vertex_description* VertexDescriptionHash::get(int mask)
{
    mask &= 0xFF;
    if (mask == 1) {
        xy_->add_reference();
        return xy_;
    }
    if (mask == 3) {
        xyz_->add_reference();
        return xyz_;
    }
    const Vertex_description* dropped = nullptr;
    const Vertex_description* d = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const Vertex_description* entry = live_[mask];
        // The last release lowers the count before destroy() gets the mutex, so a dead object can
        // still be found here; try_add_reference refuses it and a new one takes its place.
        if (entry && entry->try_add_reference())
            return entry;
        live_[mask] = nullptr; // expired
        d = make(mask); // the caller's reference
        // If push_back throws, the table slot is already null and d has not been published, so it
        // can be deleted directly, whatever its count.
        try {
            d->add_reference(); // the recent list's
            recent_.push_back(d);
        } catch (...) {
            delete d;
            throw;
        }
        live_[mask] = d;
        if (int(recent_.size()) > recent_capacity) {
            dropped = recent_.front();
            recent_.pop_front();
        }
    }
    // Outside the lock: reaching zero comes back to destroy().
    if (dropped)
        dropped->release();
    return d;
}

void VertexDescriptionHash::destroy(const Vertex_description* d)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const int mask = d->get_mask();
        if (live_[mask] == d)
            live_[mask] = nullptr;
    }
    delete d;
}

const Vertex_description* get_default_vertex_description()
{
    return VertexDescriptionHash::instance().get(1);
}

const Vertex_description* get_default_vertex_description_3D()
{
    return VertexDescriptionHash::instance().get(3);
}

const Vertex_description* get_vertex_description(int mask)
{
    return VertexDescriptionHash::instance().get(mask);
}

const Vertex_description* merge_vertex_descriptions(const Vertex_description* a, const Vertex_description* b)
{
    const int ma = a->get_mask();
    const int mb = b->get_mask();
    // With a = 7 and b = 3 no bit of b is missing from a, so a itself serves and the registry is
    // not asked.
    if ((mb & ~ma) == 0) {
        a->add_reference();
        return a;
    }
    if ((ma & ~mb) == 0) {
        b->add_reference();
        return b;
    }
    return get_vertex_description(ma | mb);
}

const Vertex_description* add_semantics_to_description(const Vertex_description* d, int semantics)
{
    if (d->has_attribute(semantics)) {
        d->add_reference();
        return d;
    }
    return get_vertex_description(d->get_mask() | 1 << semantics);
}

const Vertex_description* remove_semantics_from_description(const Vertex_description* d, int semantics)
{
    if (!d->has_attribute(semantics)) {
        d->add_reference();
        return d;
    }
    return get_vertex_description(d->get_mask() & ~(1 << semantics));
}

void release_vertex_description(const Vertex_description* d)
{
    if (d)
        d->release();
}

} // namespace Vexa_runtimecore::Geometry
