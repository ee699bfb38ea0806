#pragma once

#include <atomic>
#include <memory>

namespace Vexa_runtimecore::Geometry {

// The immutable set of per-vertex attributes (semantics) a geometry carries.
// Descriptions are interned per mask by the registry
// (vertex_description_registry.h), so two descriptions are equal exactly when
// they are the same object. The count is intrusive and atomic: geometries hold
// one reference each. The (x,y) and (x,y,z) descriptions, which the registry
// keeps for good, are not counted: nearly every geometry holds one of them,
// and one counter shared by every thread's points and lines would cost each
// of them two atomic updates on a contended cache line.
class Vertex_description
{
public:
    // Bits above 7 are ignored; the count starts at 1.
    explicit Vertex_description(int mask);
    Vertex_description(const Vertex_description&) = delete;
    Vertex_description& operator=(const Vertex_description&) = delete;

    int get_mask() const { return mask_; }
    int get_attribute_count() const { return attribute_count_; }
    int get_total_component_count() const { return total_component_count_; }
    int get_semantics(int index) const { return semantics_[index]; }
    // -1 when absent.
    int get_attribute_index(int semantics) const { return attribute_index_[semantics]; }
    int get_component_offset(int index) const { return component_offsets_[index]; }
    // One value per component, each its semantics' default.
    const double* get_default_values() const { return default_values_; }
    bool has_attribute(int semantics) const { return (mask_ >> semantics & 1) != 0; }

    static int get_component_count(int semantics);
    static int get_persistence(int semantics);
    static int get_interpolation(int semantics);
    static double get_default_value(int semantics);

    void add_reference() const
    {
        if (!permanent_)
            references_.fetch_add(1, std::memory_order_relaxed);
    }
    // Adds a reference unless the count has already reached zero.
    bool try_add_reference() const;
    // At zero the description is destroyed (through the registry when it was
    // registered, so a look-up never meets it half-dead).
    void release() const
    {
        if (!permanent_)
            release_counted();
    }
    // A description kept for good reads as the largest count.
    int reference_count() const { return references_.load(std::memory_order_relaxed); }

private:
    friend class VertexDescriptionHash;
    ~Vertex_description() = default;
    void release_counted() const;

    mutable std::atomic<int> references_ { 1 };
    bool registered_ = false; // set once by the registry before it is shared
    // Set once by the registry, before it is shared, on the descriptions it
    // keeps for good: the count is then neither raised nor lowered.
    bool permanent_ = false;
    int mask_ = 0;
    int attribute_count_ = 0;
    int total_component_count_ = 0;
    int semantics_[8] = {};
    int attribute_index_[8] = {};
    int component_offsets_[8] = {};
    double default_values_[14] = {}; // every semantics present: 2 + 1 + 1 + 1 + 3 + 1 + 2 + 3
};

// A shared pointer owning one reference of d (d itself when null).
std::shared_ptr<const Vertex_description> share_description(const Vertex_description* d);

} // namespace Vexa_runtimecore::Geometry
