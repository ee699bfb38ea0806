#pragma once

#include "geocoding/common/Memory_manager.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Shares the budget among the consumers in proportion to what each could
// use, then every 10000 reported accesses moves memory from consumers that
// hit well to those that miss. No lock: a locator serialises its requests.
class Memory_manager_impl : public Memory_manager
{
public:
    static constexpr std::uint64_t default_limit = 1073741824; // 1 GiB
    static constexpr std::uint32_t accesses_per_rebalancing = 10000;

    static std::shared_ptr<Memory_manager_impl> create();
    ~Memory_manager_impl() override;

    void record_access(std::uint32_t consumer_index, bool hit) override;
    void add_consumer(std::string name, std::shared_ptr<Memory_consumer> consumer) override;
    void remove_consumer(const std::shared_ptr<Memory_consumer>& consumer) override;
    void set_limit(std::uint64_t bytes) override;
    void get_statistics(std::uint64_t& min_total, std::uint64_t& current_total, std::uint64_t& max_total,
        std::uint64_t& fixed_total) override;

    std::uint64_t limit() const { return limit_; }
    std::int64_t free_bytes() const { return free_; }
    std::uint32_t access_count() const { return access_count_; }

private:
    struct Entry
    {
        std::string name;
        std::shared_ptr<Memory_consumer> consumer;
        std::uint32_t hits = 0;
        std::uint32_t misses = 0;
        std::uint32_t last_hits = 0;
        std::uint32_t last_misses = 0;
    };

    Memory_manager_impl() = default;
    void rebalance();
    void give_spare_memory(std::size_t caching);
    void move_memory_by_hit_rate();

    std::vector<Entry> consumers_;
    std::vector<double> ratios_;
    std::uint32_t access_count_ = 0;
    std::int64_t free_ = 0;
    std::uint64_t limit_ = default_limit;
};

} // namespace Vexa_runtimecore::Geocoding
