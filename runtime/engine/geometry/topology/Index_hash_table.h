#pragma once

#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// A hash table of integer elements under caller-computed hashes, with
// chained buckets: each bucket keeps its first and last node, so elements
// are walked in the order they were added. Nodes live in one flat array and
// are not recycled (the table is filled once and emptied, so a free list
// would buy nothing); a bucket and its nodes are then two memory reads away
// instead of the several a pooled list needs. A bit set remembers which
// hashes were ever added, so a lookup of a hash never seen skips the bucket;
// bits are never cleared.
class Index_hash_table
{
public:
    class Hash_function
    {
    public:
        virtual ~Hash_function() = default;
        virtual int get_hash(int key) const = 0;
        virtual bool equals(int element_1, int element_2) const = 0;
        virtual bool match(const Point_2D& point, int element) const = 0;
    };

    Index_hash_table(int bucket_count, std::shared_ptr<Hash_function> hash_function);

    // Room for n nodes without growing.
    void reserve(int n) { nodes_.reserve(std::size_t(n)); }

    // Returns the node holding the element.
    int add_element(int element, int hash);
    // Removes every node of the element under the hash. Invalid_argument
    // when the hash's bucket is empty.
    void delete_element(int element, int hash);
    void delete_node(int node);

    // The first node under the hash's bucket, -1 when the hash was never
    // added or the bucket is empty.
    int get_first_in_bucket(int hash) const;
    int get_next_in_bucket(int node) const { return nodes_[std::size_t(node)].next; }
    int get_element(int node) const { return nodes_[std::size_t(node)].element; }
    // The hash the node's element was added under.
    int get_node_hash(int node) const { return nodes_[std::size_t(node)].hash; }
    int get_bucket(int hash) const { return int(std::uint32_t(hash) % std::uint32_t(buckets_.size())); }
    const Hash_function& get_hash_function() const { return *hash_function_; }

private:
    int bit_of(int hash) const { return int(std::uint32_t(hash) % std::uint32_t(bits_.size() * 32)); }
    void unlink(int bucket, int prev, int node);

    struct Bucket
    {
        int first = -1;
        int last = -1;
    };
    struct Node
    {
        int element;
        int next;
        int hash;
    };

    std::vector<std::uint32_t> bits_;
    std::vector<Bucket> buckets_;
    std::vector<Node> nodes_;
    std::shared_ptr<Hash_function> hash_function_;
};

} // namespace Vexa_runtimecore::Geometry
