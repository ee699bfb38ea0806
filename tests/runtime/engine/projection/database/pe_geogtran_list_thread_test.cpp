// The transformations for an area from eight threads at once, starting with
// a cold cache, each list handed to whichever thread frees it next (the
// parts of one copy share memory that their last free gives back).

#include "projection/database/pe_factory.h"
#include "projection/database/pe_geogtran_list.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Radians in one degree, the unit given as the last value of the area.
constexpr double degree = 0.017453292519943295;
constexpr double conus[6] = { -124.79, 24.41, -66.91, 49.38, 0.0, degree };

struct Request
{
    // Codes of the systems to go from and to.
    int first;
    int second;
    // Null asks without an area.
    const double* area;
};
// The first and last requests are the same pair in opposite directions over the same area, so both
// directions are asked for at the same time.
constexpr Request requests[] = { { 4326, 4267, conus }, { 4267, 4269, nullptr }, { 4267, 4326, conus } };

// The paths as their steps' codes and directions, with their figures.
std::string described(const pe_geogtran_path* list, int count)
{
    // Transformations appear by name, and the accuracy is left out. A count of 0 gives an empty
    // text without touching the list.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(list[i].overlap) + ":" + std::to_string(list[i].coverage) + ":";
        for (int s = 0; s < list[i].steps; ++s)
            text += std::to_string(list[i].step[s].direction) + "/" + list[i].step[s].transformation->name + " ";
        text += "\n";
    }
    return text;
}

pe_geogtran_path* listed(const Request& request, int& count)
{
    pe_geogcs* first = pe_factory_geogcs(request.first);
    pe_geogcs* second = pe_factory_geogcs(request.second);
    count = 0;
    pe_geogtran_path* list = pe_geogtran_list_for_area(
        reinterpret_cast<const pe_object*>(first), reinterpret_cast<const pe_object*>(second), request.area, &count);
    // Both systems are freed before the list is used, so the list must not lean on them.
    pe_geogcs_free(first);
    pe_geogcs_free(second);
    return list;
}

} // namespace

TEST(Geogtran_list_threads, eight_threads_list_alike_and_free_each_others_lists)
{
    constexpr int thread_count = 8;
    constexpr int rounds = 6;
    constexpr int request_count = sizeof requests / sizeof requests[0];
    std::atomic<int> ready { 0 };
    std::mutex lock;
    std::deque<pe_geogtran_path*> unfreed;
    // Sized in full before the threads start. Each thread writes only its own row, so the rows
    // need no lock.
    std::vector<std::vector<std::string>> seen(thread_count, std::vector<std::string>(request_count));
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            ++ready;
            // Holds each thread until all eight have started, so that their first requests meet in
            // the cache while it is being built.
            while (ready.load() < thread_count)
                std::this_thread::yield();
            for (int i = 0; i < rounds; ++i) {
                // Neighbouring threads start on different requests: thread 0 takes 0, 1, 2, 0, 1,
                // 2 and thread 1 takes 1, 2, 0, 1, 2, 0. Six rounds over three requests give each
                // thread every request twice.
                const int r = (t + i) % request_count;
                int count = 0;
                pe_geogtran_path* list = listed(requests[r], count);
                const std::string text = described(list, count);
                // The first answer becomes the thread's reference, and the later round of the same
                // request must repeat it.
                if (seen[t][r].empty())
                    seen[t][r] = text;
                else
                    EXPECT_EQ(text, seen[t][r]);
                pe_geogtran_path* other = nullptr;
                {
                    const std::lock_guard<std::mutex> hold(lock);
                    unfreed.push_back(list);
                    other = unfreed.front();
                    unfreed.pop_front();
                }
                pe_geogtran_list_free(other);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (pe_geogtran_path* list : unfreed)
        pe_geogtran_list_free(list);

    for (int r = 0; r < request_count; ++r) {
        // Asked again with the other threads gone, so the answer is made without any contention
        // and can serve as the measure for what they saw.
        int count = 0;
        pe_geogtran_path* list = listed(requests[r], count);
        EXPECT_GT(count, 0) << r;
        const std::string expected = described(list, count);
        pe_geogtran_list_free(list);
        for (int t = 0; t < thread_count; ++t) {
            if (!seen[t][r].empty()) {
                EXPECT_EQ(seen[t][r], expected) << "thread " << t << " request " << r;
            }
        }
    }
}
