#pragma once

#include "geometry/base/Vertex_description.h"

#include <deque>
#include <mutex>

namespace Vexa_runtimecore::Geometry {

// The process-wide registry that interns vertex descriptions: one live object
// per mask. It keeps the (x,y) and (x,y,z) descriptions for good and strong
// references to the 16 descriptions it made most recently, so a mask that
// comes and goes is not rebuilt each time. Made on first use, never destroyed
// (worker threads may still release descriptions while the process exits).
class VertexDescriptionHash
{
public:
    static VertexDescriptionHash& instance();

    // One reference added. Masks 1 and 3 are answered without the lock.
    const Vertex_description* get(int mask);
    // Called once a registered description's count has reached zero.
    void destroy(const Vertex_description* d);

    static constexpr int recent_capacity = 16;

private:
    VertexDescriptionHash();
    const Vertex_description* make(int mask);
    // Kept for good and not counted (the (x,y) and (x,y,z) descriptions).
    const Vertex_description* make_permanent(int mask);

    const Vertex_description* xy_;
    const Vertex_description* xyz_;
    std::mutex mutex_;
    // Not counted: an entry whose count has reached zero is dead and is
    // replaced on the next look-up; its destroyer clears it only while it is
    // still the entry.
    const Vertex_description* live_[256] = {};
    std::deque<const Vertex_description*> recent_; // counted, oldest first
};

// Each returns a description with one reference added, for the caller to
// release with release_vertex_description.
const Vertex_description* get_default_vertex_description();
const Vertex_description* get_default_vertex_description_3D();
const Vertex_description* get_vertex_description(int mask);
const Vertex_description* merge_vertex_descriptions(const Vertex_description* a, const Vertex_description* b);
const Vertex_description* add_semantics_to_description(const Vertex_description* d, int semantics);
const Vertex_description* remove_semantics_from_description(const Vertex_description* d, int semantics);
// Null is ignored.
void release_vertex_description(const Vertex_description* d);

} // namespace Vexa_runtimecore::Geometry
