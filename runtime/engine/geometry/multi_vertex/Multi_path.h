#pragma once

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Paths of connected segments: the public handle over a Multi_path_impl,
// shared by Polyline and Polygon. A handle only ever holds the implementation
// of its own kind.
class Multi_path : public Multi_vertex_geometry
{
public:
    ~Multi_path() override;

    // The destination must be a multipath of the same type.
    void copy_to(Geometry& destination) const override;
    // Only a public geometry of the same type can be equal; an implementation
    // object never is, not even this handle's own.
    bool equals(const Geometry& other, double tolerance) const override;
    bool equals(const Geometry& other) const override;
    // Exchanges the implementations with a public multipath of the same type;
    // anything else throws Invalid_argument and exchanges nothing.
    void swap(Geometry& other) override;
    Multi_vertex_geometry_impl* get_impl() override;
    const Multi_vertex_geometry_impl* get_impl() const override;
    void reserve(int n) override;

    // The implementation's cached xy envelope as copied on this handle,
    // read without the implementation: null unless the copy is current,
    // which it is once the implementation has cached the finite envelope of
    // a non-empty geometry and until the next change.
    const Envelope_2D* get_mirrored_envelope_2D() const
    {
        return mirror_.current.load(std::memory_order_acquire) ? &mirror_.xy : nullptr;
    }
    // The copy's coordinate reach (see Envelope_mirror): read only once
    // get_mirrored_envelope_2D answered a copy.
    float get_mirrored_reach() const { return mirror_.reach; }

    // Paths.
    int get_path_count() const;
    int get_path_start(int p) const;
    int get_path_end(int p) const;
    int get_path_size(int p) const;
    int get_path_segment_count(int p) const;
    int get_path_index_from_point_index(int vertex) const;
    bool has_closed_flag(int p) const;
    double calculate_ring_area_2D(int p) const;

    // Building.
    void start_path(double x, double y);
    void start_path(const Point& p);
    void line_to(double x, double y);
    void line_to(const Point& p);
    // Closes the last path; an empty geometry throws Empty_geometry.
    void close_path_with_line();
    void close_all_paths();
    void add_envelope(const Envelope& envelope, bool reverse);

    // Editing, with the implementation's rules (curves stay on their
    // segments). `add` appends every path of src, reversed or not.
    void add(const Multi_path& src, bool reversed);
    void add_path(const Multi_path& src, int src_path, bool forward);
    void add_path_vertices(const Multi_path& src, int src_path, int count, bool start_new_path);
    void insert_path(int before, const Multi_path& src, int src_path, bool forward);
    void insert_points(int p, int before, const Multi_path& src, int src_path, int src_first, int count, bool forward);
    void insert_point(int p, int before, const Point& point);
    void remove_point(int p, int i);
    void remove_path(int p);
    void reverse_path(int p);
    void reverse_all_paths();
    // The m values from the first vertex up to `vertex` by distance; a
    // geometry without m throws Invalid_argument.
    void interpolate_m_to_vertex(int vertex);

    // Walks over the segments; the geometry must outlive the walk and not
    // change during it.
    std::shared_ptr<Multi_path_impl::Segment_iterator_impl> query_segment_iterator() const;
    std::shared_ptr<Multi_path_impl::Segment_iterator_impl> query_segment_iterator_at_vertex(int vertex) const;

protected:
    explicit Multi_path(std::unique_ptr<Multi_path_impl> impl);

private:
    // The copy first, right behind the object's vtable pointer: a relation
    // that the envelopes decide reads these 48 bytes of the handle, more
    // often within one cache line than with the implementation's pointer
    // between them. It also outlives the implementation, which points at it.
    Envelope_mirror mirror_;
    std::unique_ptr<Multi_path_impl> impl_;
};

} // namespace Vexa_runtimecore::Geometry
