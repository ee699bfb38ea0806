#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/index/Index_forward_list_set.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// A hash table of integer elements under caller-computed hashes, with
// chained buckets kept as index lists. A bit set remembers which hashes were
// ever added, so a lookup of a hash never seen skips the bucket; bits are
// never cleared.
class Index_hash_table
{
public:
    class Hash_function
    {
    public:
        virtual ~Hash_function() = default;
        virtual int get_hash(int key) const = 0;
        // The hash an element was stored under.
        virtual int get_element_hash(int element) const = 0;
        virtual bool equals(int element_1, int element_2) const = 0;
        virtual bool match(const Point_2D& point, int element) const = 0;
    };

    Index_hash_table(int bucket_count, std::shared_ptr<Hash_function> hash_function);

    // Returns the node holding the element.
    int add_element(int element, int hash);
    // Removes every node of the element under the hash. Invalid_argument
    // when the hash's bucket is empty.
    void delete_element(int element, int hash);
    void delete_node(int node);

    // The first node under the hash's bucket, -1 when the hash was never
    // added or the bucket is empty.
    int get_first_in_bucket(int hash) const;
    int get_next_in_bucket(int node) const { return lists_.get_next_element(node); }
    int get_element(int node) const { return lists_.get_element_value(node); }
    int get_bucket(int hash) const { return int(std::uint32_t(hash) % std::uint32_t(buckets_.size())); }
    const Hash_function& get_hash_function() const { return *hash_function_; }

private:
    int bit_of(int hash) const { return int(std::uint32_t(hash) % std::uint32_t(bits_.size() * 32)); }
    void unlink(int bucket, int prev, int node);

    std::vector<std::uint32_t> bits_;
    std::vector<int> buckets_;
    Index_forward_list_set lists_ { false };
    std::shared_ptr<Hash_function> hash_function_;
};

} // namespace Vexa_runtimecore::Geometry
