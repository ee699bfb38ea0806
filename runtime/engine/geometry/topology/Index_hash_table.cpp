#include "geometry/topology/Index_hash_table.h"

#include "geometry/errors/geometry_errors.h"

namespace Vexa_runtimecore::Geometry {

Index_hash_table::Index_hash_table(int bucket_count, std::shared_ptr<Hash_function> hash_function)
    : bits_(std::size_t((10 * std::int64_t(bucket_count) + 31) / 32), 0u)
    , buckets_(std::size_t(bucket_count), -1)
    , hash_function_(std::move(hash_function))
{
    if (bucket_count <= 0)
        throw_invalid_argument();
}

int Index_hash_table::add_element(int element, int hash)
{
    const int bit = bit_of(hash);
    bits_[std::size_t(bit >> 5)] |= 1u << (bit & 31);
    int& list = buckets_[std::size_t(get_bucket(hash))];
    if (list == -1)
        list = lists_.create_list();
    return lists_.add_element(list, element);
}

void Index_hash_table::delete_element(int element, int hash)
{
    const int bucket = get_bucket(hash);
    const int list = buckets_[std::size_t(bucket)];
    if (list == -1)
        throw_invalid_argument();
    int prev = -1;
    for (int node = lists_.get_first_element(list); node != -1;) {
        const int next = lists_.get_next_element(node);
        if (lists_.get_element_value(node) == element) {
            unlink(bucket, prev, node);
            if (buckets_[std::size_t(bucket)] == -1)
                return;
        } else {
            prev = node;
        }
        node = next;
    }
}

void Index_hash_table::delete_node(int node)
{
    const int bucket = get_bucket(hash_function_->get_element_hash(get_element(node)));
    const int list = buckets_[std::size_t(bucket)];
    if (list == -1)
        throw_invalid_argument();
    int prev = -1;
    for (int n = lists_.get_first_element(list); n != node; n = lists_.get_next_element(n)) {
        if (n == -1)
            throw_invalid_argument();
        prev = n;
    }
    unlink(bucket, prev, node);
}

void Index_hash_table::unlink(int bucket, int prev, int node)
{
    int& list = buckets_[std::size_t(bucket)];
    lists_.delete_element(list, prev, node);
    if (lists_.get_first_element(list) == -1) {
        lists_.delete_list(list);
        list = -1;
    }
}

int Index_hash_table::get_first_in_bucket(int hash) const
{
    const int bit = bit_of(hash);
    if ((bits_[std::size_t(bit >> 5)] & (1u << (bit & 31))) == 0)
        return -1;
    const int list = buckets_[std::size_t(get_bucket(hash))];
    return list == -1 ? -1 : lists_.get_first_element(list);
}

} // namespace Vexa_runtimecore::Geometry
