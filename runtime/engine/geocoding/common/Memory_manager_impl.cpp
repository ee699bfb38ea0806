#include "geocoding/common/Memory_manager_impl.h"

#include "geocoding/common/Memory_consumer.h"

#include <algorithm>
#include <limits>

namespace Vexa_runtimecore::Geocoding {

namespace {

constexpr std::uint64_t mebibyte = 1048576;
// Every budget keeps this much above the consumers' fixed memory.
constexpr std::uint64_t reserve_above_fixed = 20 * mebibyte;
// A consumer hitting this many times per miss or more gives memory away.
constexpr double good_hit_ratio = 5;
// The ratio of a consumer with too few accesses to judge.
constexpr double unjudged_ratio = 1e100;
constexpr std::uint64_t min_judged_accesses = 100;

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b)
{
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::int64_t to_signed(std::uint64_t bytes)
{
    return static_cast<std::int64_t>(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
}

// Growth (or, negative, shrinkage) of a consumer from `before` to `after`.
std::int64_t growth(std::uint64_t before, std::uint64_t after)
{
    return after >= before ? to_signed(after - before) : -to_signed(before - after);
}

std::uint64_t to_size(double bytes)
{
    constexpr double largest = 18446744073709549568.0; // the largest double below 2^64
    return bytes <= 0      ? 0
        : bytes >= largest ? std::numeric_limits<std::uint64_t>::max()
                           : static_cast<std::uint64_t>(bytes);
}

} // namespace

std::shared_ptr<Memory_manager_impl> Memory_manager_impl::create()
{
    return std::shared_ptr<Memory_manager_impl>(new Memory_manager_impl);
}

Memory_manager_impl::~Memory_manager_impl()
{
    for (Entry& entry : consumers_)
        entry.consumer->attach(0, nullptr);
}

void Memory_manager_impl::add_consumer(std::string name, std::shared_ptr<Memory_consumer> consumer)
{
    consumer->attach(static_cast<std::uint32_t>(consumers_.size()), this);
    consumers_.push_back(Entry { std::move(name), std::move(consumer) });
    ratios_.push_back(0);
}

void Memory_manager_impl::remove_consumer(const std::shared_ptr<Memory_consumer>& consumer)
{
    for (std::size_t i = 0; i < consumers_.size(); ++i) {
        if (consumers_[i].consumer != consumer)
            continue;
        consumer->attach(0, nullptr);
        consumers_.erase(consumers_.begin() + i);
        ratios_.erase(ratios_.begin() + i);
        for (std::size_t j = i; j < consumers_.size(); ++j)
            consumers_[j].consumer->attach(static_cast<std::uint32_t>(j), this);
        return;
    }
}

void Memory_manager_impl::record_access(std::uint32_t consumer_index, bool hit)
{
    if (consumer_index >= consumers_.size())
        return;
    Entry& entry = consumers_[consumer_index];
    ++(hit ? entry.hits : entry.misses);
    if (++access_count_ % accesses_per_rebalancing == 0)
        rebalance();
}

void Memory_manager_impl::set_limit(std::uint64_t bytes)
{
    if (bytes == limit_)
        return;
    std::uint64_t fixed = 0;
    std::uint64_t max = 0;
    for (Entry& entry : consumers_) {
        fixed = saturating_add(fixed, entry.consumer->get_fixed_size());
        max = saturating_add(max, entry.consumer->get_max_cache_size());
    }
    limit_ = std::max(bytes, saturating_add(fixed, reserve_above_fixed));
    free_ = to_signed(limit_ - fixed);
    if (max == 0)
        return;
    const double share = static_cast<double>(to_size(static_cast<double>(free_) * 0.8)) / static_cast<double>(max);
    for (Entry& entry : consumers_) {
        const std::uint64_t size = to_size(static_cast<double>(entry.consumer->get_max_cache_size()) * share);
        if (size != 0)
            free_ -= to_signed(entry.consumer->set_cache_size(size));
    }
}

void Memory_manager_impl::get_statistics(
    std::uint64_t& min_total, std::uint64_t& current_total, std::uint64_t& max_total, std::uint64_t& fixed_total)
{
    min_total = current_total = max_total = fixed_total = 0;
    for (Entry& entry : consumers_) {
        Memory_consumer& consumer = *entry.consumer;
        const std::uint64_t fixed = consumer.get_fixed_size();
        min_total = saturating_add(min_total, saturating_add(fixed, consumer.get_min_cache_size()));
        current_total = saturating_add(current_total, saturating_add(fixed, consumer.get_cache_size()));
        max_total = saturating_add(max_total, saturating_add(fixed, consumer.get_max_cache_size()));
        fixed_total = saturating_add(fixed_total, fixed);
    }
}

void Memory_manager_impl::rebalance()
{
    std::uint64_t needed = 0;
    std::size_t caching = 0;
    for (Entry& entry : consumers_) {
        Memory_consumer& consumer = *entry.consumer;
        needed = saturating_add(needed, consumer.get_fixed_size());
        if (consumer.get_max_cache_size() != 0) {
            needed = saturating_add(needed, consumer.get_min_cache_size());
            ++caching;
        }
    }
    free_ = growth(needed, limit_);
    if (free_ <= 0) {
        // Over budget: count the consumers held below their minimum at what
        // they really hold.
        for (Entry& entry : consumers_) {
            Memory_consumer& consumer = *entry.consumer;
            const std::uint64_t present = consumer.get_cache_size();
            const std::uint64_t minimum = consumer.get_min_cache_size();
            if (consumer.get_max_cache_size() != 0 && present < minimum)
                free_ += growth(consumer.set_cache_size(present), minimum);
        }
    }
    if (free_ > 0)
        give_spare_memory(caching);
    else
        move_memory_by_hit_rate();
    for (Entry& entry : consumers_) {
        entry.last_hits = entry.hits;
        entry.last_misses = entry.misses;
    }
}

// Grows the consumers that have missed, a step at a time.
void Memory_manager_impl::give_spare_memory(std::size_t caching)
{
    if (caching == 0)
        return;
    const std::uint64_t step = std::max<std::uint64_t>(static_cast<std::uint64_t>(free_) / (2 * caching), mebibyte);
    for (Entry& entry : consumers_) {
        if (free_ <= 0)
            break;
        Memory_consumer& consumer = *entry.consumer;
        const std::uint64_t present = consumer.get_cache_size();
        if (entry.misses != 0 && present >= consumer.get_min_cache_size() && present < consumer.get_max_cache_size())
            free_ -= growth(present, consumer.set_cache_size(saturating_add(present, step)));
    }
}

void Memory_manager_impl::move_memory_by_hit_rate()
{
    std::size_t needy = 0;
    for (std::size_t i = 0; i < consumers_.size(); ++i) {
        const Entry& entry = consumers_[i];
        const std::uint64_t hits = static_cast<std::uint32_t>(entry.hits - entry.last_hits);
        const std::uint64_t misses = static_cast<std::uint32_t>(entry.misses - entry.last_misses);
        ratios_[i]
            = misses != 0 && hits + misses > min_judged_accesses ? static_cast<double>(hits) / misses : unjudged_ratio;
        needy += ratios_[i] < good_hit_ratio;
    }
    if (needy == 0)
        return;
    for (std::size_t i = 0; i < consumers_.size(); ++i) {
        Memory_consumer& consumer = *consumers_[i].consumer;
        const std::uint64_t present = consumer.get_cache_size();
        if (ratios_[i] >= good_hit_ratio && consumer.get_max_cache_size() != 0 && present > mebibyte)
            free_ -= growth(present, consumer.set_cache_size(present - mebibyte));
    }
    if (free_ <= 0)
        return;
    const std::uint64_t portion = static_cast<std::uint64_t>(free_) / needy;
    for (std::size_t i = 0; i < consumers_.size(); ++i) {
        if (ratios_[i] >= good_hit_ratio)
            continue;
        Memory_consumer& consumer = *consumers_[i].consumer;
        const std::uint64_t present = consumer.get_cache_size();
        free_ -= growth(present, consumer.set_cache_size(saturating_add(present, portion)));
    }
}

} // namespace Vexa_runtimecore::Geocoding
