/*
 * Chains nodes by index through one flat array, with a bit set in front that filters lookups.
 * Adding sets the hash's bit and appends at the bucket's tail; both deletions find a node's
 * predecessor by walking the chain, then share one unlinking step.
 */
#include "geometry/topology/Index_hash_table.h"

#include "geometry/errors/geometry_errors.h"

namespace Vexa_runtimecore::Geometry {

// At least ten filter bits per bucket, rounded up to whole words: 7 buckets need 70 bits, so 3
// words. The 64-bit product keeps large counts from overflowing.
Index_hash_table::Index_hash_table(int bucket_count, std::shared_ptr<Hash_function> hash_function)
    : bits_(std::size_t((10 * std::int64_t(bucket_count) + 31) / 32), 0u)
    , buckets_(std::size_t(bucket_count))
    , hash_function_(std::move(hash_function))
{
    if (bucket_count <= 0)
        throw_invalid_argument();
}

int Index_hash_table::add_element(int element, int hash)
{
    const int bit = bit_of(hash);
    bits_[std::size_t(bit >> 5)] |= 1u << (bit & 31);
    Bucket& bucket = buckets_[std::size_t(get_bucket(hash))];
    const int node = int(nodes_.size());
    nodes_.push_back({ element, -1, hash });
    if (bucket.last != -1)
        nodes_[std::size_t(bucket.last)].next = node;
    else
        bucket.first = node;
    bucket.last = node;
    return node;
}

void Index_hash_table::delete_element(int element, int hash)
{
    const int bucket = get_bucket(hash);
    if (buckets_[std::size_t(bucket)].first == -1)
        throw_invalid_argument();
    int prev = -1;
    for (int node = buckets_[std::size_t(bucket)].first; node != -1;) {
        // Read before unlink, which resets the node's link to -1.
        const int next = nodes_[std::size_t(node)].next;
        if (nodes_[std::size_t(node)].element == element)
            unlink(bucket, prev, node);
        else
            prev = node;
        node = next;
    }
}

void Index_hash_table::delete_node(int node)
{
    const int bucket = get_bucket(get_node_hash(node));
    int prev = -1;
    for (int n = buckets_[std::size_t(bucket)].first; n != node; n = nodes_[std::size_t(n)].next) {
        // Reached when the chain ends without the node, before -1 can index the array.
        if (n == -1)
            throw_invalid_argument();
        prev = n;
    }
    unlink(bucket, prev, node);
}

void Index_hash_table::unlink(int bucket, int prev, int node)
{
    Bucket& b = buckets_[std::size_t(bucket)];
    const int next = nodes_[std::size_t(node)].next;
    if (prev != -1)
        nodes_[std::size_t(prev)].next = next;
    else
        b.first = next;
    // Removing a sole node leaves both ends at -1, which add_element takes as empty.
    if (b.last == node)
        b.last = prev;
    nodes_[std::size_t(node)].next = -1;
}

int Index_hash_table::get_first_in_bucket(int hash) const
{
    const int bit = bit_of(hash);
    // A set bit proves nothing: different hashes can share it.
    if ((bits_[std::size_t(bit >> 5)] & (1u << (bit & 31))) == 0)
        return -1;
    return buckets_[std::size_t(get_bucket(hash))].first;
}

} // namespace Vexa_runtimecore::Geometry
