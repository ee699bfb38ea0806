#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation;

// The transformation chosen last time for a pair of geographic codes (from
// the defaults file, the engine's search or none), by codes only: the last 64
// pairs, the oldest forgotten first. Without a defaults file it starts with
// 31 built-in pairs.
class Geog_tran_quick_ID_cache
{
public:
    static constexpr int capacity = 64;

    struct Geog_transform_key
    {
        Geog_transform_key()
            : Geog_transform_key(0, 0)
        { }
        Geog_transform_key(int a, int b);
        bool operator==(const Geog_transform_key& other) const
        {
            return smaller == other.smaller && larger == other.larger;
        }

        std::int32_t smaller;
        std::int32_t larger;
        std::int32_t hash;
    };

    // The path from the smaller code to the larger; code 0: no step.
    struct GeogTransformDescriptor
    {
        std::int32_t first_code = 0;
        std::int32_t second_code = 0;
        bool first_inverse = false;
        bool second_inverse = false;
    };

    // The first call reads the defaults; a malformed defaults file is passed
    // on once, with the built-in pairs in place.
    static std::shared_ptr<Geog_tran_quick_ID_cache> instance();

    // Null when the pair is not remembered; an empty chain when no shift
    // applies. Looks up without allocating.
    std::shared_ptr<Composite_geographic_transformation> find_transformation(int from, int to) const;
    // Remembers the first steps of a chain of at most two (an empty chain:
    // none applies); a pair already remembered is kept.
    void add_transformation(int from, int to, const Composite_geographic_transformation& chain);
    std::size_t size() const;

private:
    struct Key_hash
    {
        std::size_t operator()(const Geog_transform_key& key) const { return static_cast<std::size_t>(key.hash); }
    };

    void insert(const Geog_transform_key& key, const GeogTransformDescriptor& descriptor);

    mutable std::recursive_mutex mutex_;
    std::unordered_map<Geog_transform_key, GeogTransformDescriptor, Key_hash> table_;
    std::array<Geog_transform_key, capacity> ring_;
    std::array<bool, capacity> occupied_ {};
    int next_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
