#pragma once

#include "geometry/multi_vertex/Multi_path.h"

#include <memory>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

// The geometry whose paths a path-by-path cursor hands to its effect or
// placement one at a time, and the path at hand: the part the effect and
// placement cursors share.
class Path_sequence
{
public:
    // Null between geometries.
    const std::shared_ptr<Geometry::Multi_path>& geometry() const { return current_; }
    int path_index() const { return path_index_; }

    // Before the first path of `geometry`.
    void start(std::shared_ptr<Geometry::Multi_path> geometry)
    {
        current_ = std::move(geometry);
        path_count_ = current_->get_path_count();
        path_index_ = -1;
    }

    // On to the next path, or on the same one again with `repeat`; false,
    // with the geometry released, once no path is left.
    bool advance(bool repeat)
    {
        if (!repeat) {
            if (path_index_ >= path_count_ - 1) {
                finish();
                return false;
            }
            ++path_index_;
        }
        return true;
    }

    // Releases the geometry, whatever paths it has left.
    void finish()
    {
        current_.reset();
        path_count_ = -1;
        path_index_ = -1;
    }

private:
    std::shared_ptr<Geometry::Multi_path> current_;
    int path_count_ = -1;
    int path_index_ = -1;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
