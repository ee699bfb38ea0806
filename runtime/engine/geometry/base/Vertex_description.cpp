/*
 * Lays out a vertex's components from an attribute mask and runs the description's reference
 * count. The constructor walks the semantics in ascending order, taking each one's size and
 * defaults from a single table, so attributes and components are stored in that order. The last
 * release deletes the object, through the registry when it was registered there and directly
 * otherwise.
 */
#include "geometry/base/Vertex_description.h"

#include "geometry/base/VertexDescriptionHash.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

struct Semantics_properties
{
    int components;
    int persistence;
    int interpolation;
    double default_value;
};

constexpr Semantics_properties semantics_table[8] = {
    { 2, 1, 1, 0.0 }, // position: float64, linear
    { 1, 1, 1, 0.0 }, // z
    { 1, 1, 1, std::numeric_limits<double>::quiet_NaN() }, // m
    { 1, 2, 0, 0.0 }, // id: int32, nearest end
    { 3, 0, 2, 0.0 }, // extra_4: float32, not interpolated
    { 1, 0, 1, 0.0 }, // extra_5
    { 2, 0, 1, 0.0 }, // extra_6
    { 3, 0, 1, 0.0 }, // extra_7
};

} // namespace

Vertex_description::Vertex_description(int mask)
    : mask_(mask & 0xFF)
{
    // Mask 11 (semantics 0, 1 and 3) gives component offsets 0, 2, 3 and a total of 4; the
    // attribute index of semantics 2 stays -1.
    for (int s = 0; s < 8; ++s) {
        attribute_index_[s] = -1;
        if (!has_attribute(s))
            continue;
        semantics_[attribute_count_] = s;
        attribute_index_[s] = attribute_count_;
        component_offsets_[attribute_count_] = total_component_count_;
        for (int k = 0; k < semantics_table[s].components; ++k)
            default_values_[total_component_count_ + k] = semantics_table[s].default_value;
        total_component_count_ += semantics_table[s].components;
        ++attribute_count_;
    }
}

int Vertex_description::get_component_count(int semantics)
{
    return semantics_table[semantics].components;
}

int Vertex_description::get_persistence(int semantics)
{
    return semantics_table[semantics].persistence;
}

int Vertex_description::get_interpolation(int semantics)
{
    return semantics_table[semantics].interpolation;
}

double Vertex_description::get_default_value(int semantics)
{
    return semantics_table[semantics].default_value;
}

bool Vertex_description::try_add_reference() const
{
    if (permanent_)
        return true;
    int count = references_.load(std::memory_order_relaxed);
    // A failed exchange reloads count, so the loop gives up as soon as another thread has brought
    // it to zero; a plain increment could revive an object already on its way to deletion.
    while (count > 0) {
        if (references_.compare_exchange_weak(count, count + 1, std::memory_order_relaxed))
            return true;
    }
    return false;
}

void Vertex_description::release_counted() const
{
    // fetch_sub returns the old value, so 1 means the last reference; acquire-release order puts
    // the other threads' earlier use of the object before its deletion.
    if (references_.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (registered_)
        VertexDescriptionHash::instance().destroy(this);
    else
        delete this;
}

std::shared_ptr<const Vertex_description> share_description(const Vertex_description* d)
{
    if (!d)
        return {};
    d->add_reference();
    // If the control block cannot be allocated, shared_ptr calls the deleter itself, so the
    // reference just added is given back.
    return std::shared_ptr<const Vertex_description>(d, [](const Vertex_description* p) { p->release(); });
}

} // namespace Vexa_runtimecore::Geometry
