#pragma once

#include "geometry/spatial_reference/Projection_transformation_impl.h"

#include <array>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Vexa_runtimecore::Geometry {

// The last ten default transformations: a map from key to transformation and
// a ring of the keys, the oldest forgotten first. Used under its mutex.
class Projection_transformation_cache
{
public:
    using Key = std::shared_ptr<Projection_transformation_impl::Proj_transform_key>;

    static constexpr int slots = 10;

    // The process's cache, made once after the engine is started.
    static Projection_transformation_cache& instance();
    std::mutex& mutex() { return mutex_; }

    std::shared_ptr<Projection_transformation> lookup(const Key& key) const;
    void add(const Key& key, std::shared_ptr<Projection_transformation> value);
    void clear();
    std::size_t size() const { return map_.size(); }

private:
    struct Key_hash
    {
        std::size_t operator()(const Key& key) const { return static_cast<std::size_t>(key->hash); }
    };
    struct Key_equal
    {
        bool operator()(const Key& a, const Key& b) const { return *a == *b; }
    };

    std::mutex mutex_;
    std::unordered_map<Key, std::shared_ptr<Projection_transformation>, Key_hash, Key_equal> map_;
    std::array<Key, slots> ring_ {};
    int next_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
