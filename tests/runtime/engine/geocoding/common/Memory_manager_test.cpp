#include "geocoding/common/Memory_manager_impl.h"

#include "geocoding/common/Memory_consumer.h"
#include "geocoding/common/Memory_consumer_proxy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace Memory_manager_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

constexpr std::uint64_t MiB = 1048576;

// A consumer with figures the test sets; it keeps every size it is offered
// up to its maximum and remembers the offers.
struct Test_consumer : Geocoding::Memory_consumer
{
    std::uint64_t fixed = 0;
    std::uint64_t max = 0;
    std::uint64_t min = 0;
    std::uint64_t cache = 0;
    std::vector<std::uint64_t> offers;
    std::uint32_t index = 99;
    Geocoding::Memory_manager* manager = nullptr;

    std::uint64_t get_fixed_size() override { return fixed; }
    std::uint64_t get_max_cache_size() override { return max; }
    std::uint64_t get_cache_size() override { return cache; }
    std::uint64_t get_min_cache_size() override { return min; }
    std::uint64_t set_cache_size(std::uint64_t bytes) override
    {
        offers.push_back(bytes);
        return cache = std::min(bytes, max);
    }
    void attach(std::uint32_t i, Geocoding::Memory_manager* m) override
    {
        index = i;
        manager = m;
    }
    void report(bool hit, int times)
    {
        for (int i = 0; i < times; ++i)
            manager->record_access(index, hit);
    }
};

std::shared_ptr<Test_consumer> add(Geocoding::Memory_manager_impl& manager, std::uint64_t fixed, std::uint64_t max)
{
    auto consumer = std::make_shared<Test_consumer>();
    consumer->fixed = fixed;
    consumer->max = max;
    manager.add_consumer("consumer", consumer);
    return consumer;
}

TEST(Memory_manager, a_new_manager_has_one_gibibyte_and_the_same_limit_changes_nothing)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    EXPECT_EQ(manager->limit(), 1073741824u);
    auto consumer = add(*manager, 0, 100 * MiB);
    manager->set_limit(1073741824);
    EXPECT_TRUE(consumer->offers.empty());
    EXPECT_EQ(consumer->index, 0u);
    EXPECT_EQ(consumer->manager, manager.get());
    EXPECT_EQ(add(*manager, 0, 0)->index, 1u);
}

// The limit keeps 20 MiB above the fixed memory; the budget above the fixed
// memory goes 80 % to the consumers in proportion to their maxima.
TEST(Memory_manager, set_limit_keeps_a_reserve_and_shares_in_proportion)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    add(*manager, 100 * MiB, 0);
    manager->set_limit(50 * MiB);
    EXPECT_EQ(manager->limit(), 120 * MiB);
    EXPECT_EQ(manager->free_bytes(), static_cast<std::int64_t>(20 * MiB));

    auto shared = Geocoding::Memory_manager_impl::create();
    auto first = add(*shared, 0, 300 * MiB);
    auto second = add(*shared, 0, 100 * MiB);
    auto no_cache = add(*shared, 0, 0);
    shared->set_limit(1000 * MiB); // share 2.0
    EXPECT_EQ(first->offers, std::vector<std::uint64_t> { 600 * MiB });
    EXPECT_EQ(second->offers, std::vector<std::uint64_t> { 200 * MiB });
    EXPECT_TRUE(no_cache->offers.empty());
    // What the consumers report taking (their maxima) leaves the budget.
    EXPECT_EQ(shared->free_bytes(), static_cast<std::int64_t>(600 * MiB));
}

// Budgets past 4 GiB neither wrap nor clamp.
TEST(Memory_manager, budgets_beyond_four_gibibytes_stay_whole)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    auto consumer = add(*manager, 5000 * MiB, 20000 * MiB);
    manager->set_limit(10000 * MiB);
    EXPECT_EQ(manager->limit(), 10000 * MiB);
    EXPECT_EQ(consumer->offers, std::vector<std::uint64_t> { 4000 * MiB });
    std::uint64_t min = 0, current = 0, max = 0, fixed = 0;
    manager->get_statistics(min, current, max, fixed);
    EXPECT_EQ(fixed, 5000 * MiB);
    EXPECT_EQ(min, 5000 * MiB);
    EXPECT_EQ(current, 9000 * MiB);
    EXPECT_EQ(max, 25000 * MiB);
    manager->set_limit(~std::uint64_t(0));
    EXPECT_EQ(manager->limit(), ~std::uint64_t(0));
    EXPECT_EQ(consumer->cache, 20000 * MiB);
}

TEST(Memory_manager, an_index_past_the_last_consumer_changes_nothing)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    auto consumer = add(*manager, 0, 10 * MiB);
    manager->record_access(1, false);
    manager->record_access(~0u, true);
    EXPECT_EQ(manager->access_count(), 0u);
    manager->record_access(0, true);
    EXPECT_EQ(manager->access_count(), 1u);
}

// Spare memory goes a step at a time to consumers that have missed, and only
// on every 10000th access.
TEST(Memory_manager, rebalancing_runs_every_ten_thousandth_access_and_grows_missing_consumers)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    auto missing = add(*manager, 0, 800 * MiB);
    auto hitting = add(*manager, 0, 800 * MiB);
    missing->report(false, 1);
    hitting->report(true, 9998);
    EXPECT_TRUE(missing->offers.empty());
    hitting->report(true, 1);
    // free 1 GiB over two caching consumers: a step of 256 MiB.
    EXPECT_EQ(missing->offers, std::vector<std::uint64_t> { 256 * MiB });
    EXPECT_TRUE(hitting->offers.empty());
    hitting->report(true, 9999);
    EXPECT_EQ(missing->offers.size(), 1u);
    hitting->report(true, 1);
    EXPECT_EQ(missing->offers.size(), 2u);
    EXPECT_EQ(missing->offers.back(), 512 * MiB);
}

// Over budget, memory moves by hit rate: a consumer with too few accesses to
// judge (ratio 10^100) counts as hitting well and gives 1 MiB, one of exactly
// 1 MiB gives nothing, and the needy consumer takes what was freed.
TEST(Memory_manager, over_budget_memory_moves_from_hitting_to_missing_consumers)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    auto unjudged = add(*manager, 0, 100 * MiB);
    auto small = add(*manager, 0, 100 * MiB);
    auto needy = add(*manager, 0, 100 * MiB);
    auto floor = add(*manager, 0, 0);
    unjudged->cache = 3 * MiB;
    small->cache = MiB;
    needy->cache = 2 * MiB;
    needy->min = 2 * MiB;
    floor->fixed = manager->limit() - 2 * MiB; // consumers need exactly the limit: no spare memory
    unjudged->report(true, 50);
    unjudged->report(false, 40);
    small->report(true, 500);
    needy->report(true, 100);
    needy->report(false, 100);
    floor->report(true, 10000 - 790);
    EXPECT_EQ(unjudged->offers, std::vector<std::uint64_t> { 2 * MiB });
    EXPECT_TRUE(small->offers.empty());
    EXPECT_EQ(needy->offers, std::vector<std::uint64_t> { 3 * MiB });
    EXPECT_EQ(manager->free_bytes(), 0);
}

// Consumers held below their minimum count at what they hold, and nobody is
// grown while the consumers need more than the limit.
TEST(Memory_manager, consumers_needing_more_than_the_limit_get_nothing_more)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    const auto limit = static_cast<std::int64_t>(manager->limit());
    auto starved = add(*manager, 0, 100 * MiB);
    starved->min = 10 * MiB;
    starved->cache = 4 * MiB;
    auto missing = add(*manager, 0, 100 * MiB);
    add(*manager, 2 * manager->limit(), 0);
    missing->report(false, 10000);
    // Step 3 re-sets it at what it holds; then, unjudged, it gives 1 MiB to
    // the needy one, which still gets nothing: the budget stays overdrawn.
    EXPECT_EQ(starved->offers, (std::vector<std::uint64_t> { 4 * MiB, 3 * MiB }));
    EXPECT_TRUE(missing->offers.empty());
    EXPECT_EQ(manager->free_bytes(), -limit - static_cast<std::int64_t>(10 * MiB - 6 * MiB - MiB));
}

TEST(Memory_manager, destruction_detaches_every_consumer)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    auto first = add(*manager, 0, 1);
    auto second = add(*manager, 0, 0);
    manager.reset();
    EXPECT_EQ(first->manager, nullptr);
    EXPECT_EQ(first->index, 0u);
    EXPECT_EQ(second->manager, nullptr);
    EXPECT_EQ(second->index, 0u);
}

TEST(Memory_manager, a_removed_consumer_is_detached_and_the_later_ones_renumbered)
{
    auto manager = Geocoding::Memory_manager_impl::create();
    auto first = add(*manager, 0, 1);
    auto second = add(*manager, 0, 1);
    auto third = add(*manager, 0, 1);
    manager->remove_consumer(second);
    EXPECT_EQ(second->manager, nullptr);
    EXPECT_EQ(first->index, 0u);
    EXPECT_EQ(third->index, 1u);
    EXPECT_EQ(third->manager, manager.get());
    manager->remove_consumer(second); // no longer known: nothing happens
    EXPECT_EQ(third->index, 1u);
    manager.reset();
    EXPECT_EQ(third->manager, nullptr);
}

// The proxy adds its own size to the inner consumer's fixed size and
// forwards the rest; without an inner consumer it answers 0.
TEST(Memory_consumer_proxy, forwards_to_the_inner_consumer)
{
    struct Proxy : Geocoding::Memory_consumer_proxy
    {
        Test_consumer* inner = nullptr;
        Geocoding::Memory_consumer* get_inner_consumer() override { return inner; }
        std::uint64_t get_own_size() override { return 80; }
    } proxy;
    EXPECT_EQ(proxy.get_fixed_size(), 80u);
    EXPECT_EQ(proxy.set_cache_size(5), 0u);
    EXPECT_EQ(proxy.get_max_cache_size(), 0u);
    Test_consumer inner;
    inner.fixed = 20;
    inner.max = 1000;
    proxy.inner = &inner;
    EXPECT_EQ(proxy.get_fixed_size(), 100u);
    EXPECT_EQ(proxy.set_cache_size(500), 500u);
    EXPECT_EQ(proxy.get_cache_size(), 500u);
    EXPECT_EQ(proxy.get_max_cache_size(), 1000u);
    proxy.attach(7, nullptr);
    EXPECT_EQ(inner.index, 7u);
}

} // namespace Memory_manager_test
