// The first search of a process opens the databases and installs the
// synonym lookups once, whichever of eight threads gets there first. Each
// scenario runs in a fresh process of its own.

#include "projection/database/pe_factory.h"
#include "projection/objects/pe_object_ops.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace pe_factory_thread_test {

TEST(Database_threads, first_searches_from_eight_threads)
{
    if (run_in_fresh_process())
        return;
    constexpr int thread_count = 8;
    std::atomic<int> ready { 0 };
    std::atomic<int> built { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&ready, &built, t] {
            ++ready;
            while (ready.load() < thread_count)
                std::this_thread::yield();
            for (int i = 0; i < 20; ++i) {
                pe_factory_record record;
                struct Request
                {
                    int kind;
                    int code;
                };
                constexpr Request requests[] = { { 1, 4326 }, { 2, 32633 }, { 2, 3857 }, { 0, 102100 } };
                const Request& request = requests[(t + i) % 4];
                pe_object* object = pe_factory_by_type_errext(request.kind, request.code, nullptr);
                if (object != nullptr)
                    ++built;
                pe_object_free(object);
                if (pe_factory_find_by_name(PE_TYPE_PROJCS, "WGS 84 / UTM zone 33N", &record) == PE_TYPE_PROJCS
                    && record.code == 32633)
                    ++built;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_GT(built.load(), thread_count * 20);
}

// The thread that sets the databases up resolves the names of the user's
// lines on its own; the others wait for it and then find the user's objects.
TEST(Database_threads, first_searches_while_the_set_up_resolves_names)
{
    if (run_in_fresh_process())
        return;
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr ? base : "/tmp") + "/objedit_threads.XXXXXX";
    ASSERT_NE(::mkdtemp(&folder[0]), nullptr);
    std::ofstream(folder + "/gcs.txt")
        << "GEOGCS, 204003, \"Threads_GCS\", PE_D_WGS_1984, PE_PM_GREENWICH, PE_U_DEGREE\n";
    ::setenv("PEOBJEDITHOME", folder.c_str(), 1);
    constexpr int thread_count = 8;
    std::atomic<int> ready { 0 };
    std::atomic<int> found { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&ready, &found] {
            ++ready;
            while (ready.load() < thread_count)
                std::this_thread::yield();
            pe_object* object = pe_factory_by_type_errext(PE_TYPE_GEOGCS, 204003, nullptr);
            if (object != nullptr && std::string(object->name) == "Threads_GCS")
                ++found;
            pe_object_free(object);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(found.load(), thread_count);
}

} // namespace pe_factory_thread_test
