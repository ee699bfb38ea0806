/*
 * Checks state and constants shared by the whole process: the layer id counter, the QML creation
 * lists, message templates, defaults and the named mutexes. The counter and the mutexes are live
 * objects, so a test changes what later code in the same process sees; the other tests only read.
 */
#include "vocabulary/process_defaults.h"
#include "vocabulary/process_locks.h"
#include "vocabulary/qml_creation_lists.h"
#include "vocabulary/shared_messages.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <algorithm>
#include <thread>
#include <vector>

using namespace VexaRuntimeQt;

// Runs in a process of its own (one CTest test per case): nothing has taken an
// id before it.
TEST(LayerIdCounter, StartsAtZeroAndCountsUp)
{
    // Each call uses up the id it returns, so these three lines depend on their order.
    EXPECT_EQ(next_layer_id(), 0);
    EXPECT_EQ(next_layer_id(), 1);
    EXPECT_EQ(next_layer_id(), 2);
}

TEST(LayerIdCounter, ThreadsNeverShareAnId)
{
    constexpr int threads = 8;
    constexpr int per_thread = 1000;
    // Sized before the threads start and never resized, so each thread appends to its own inner
    // vector without a lock.
    std::vector<std::vector<int>> taken(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&taken, t] {
            for (int i = 0; i < per_thread; ++i)
                taken[t].push_back(next_layer_id());
        });
    }
    // The vectors may be read only after every worker has finished.
    for (std::thread& worker : workers)
        worker.join();

    std::vector<int> all;
    for (const std::vector<int>& ids : taken)
        all.insert(all.end(), ids.begin(), ids.end());
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), std::size_t(threads * per_thread));
    // After sorting, equal ids would be neighbours, so finding no such pair proves that all are
    // distinct.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    // With 8000 distinct ids, a span of 7999 leaves no gaps. It is measured from the smallest id,
    // so the counter need not start at zero here.
    EXPECT_EQ(all.back() - all.front(), threads * per_thread - 1);
}

TEST(QmlCreationLists, ImportsRendererNamesAndLayerProperties)
{
    EXPECT_EQ(qml_import_list(), QStringList({ "QtQuick 2.2", "Terrix.Velkit.Runtime 1.0" }));
    EXPECT_EQ(renderer_type_names(), QStringList({ "Renderer" }));
    EXPECT_EQ(layer_initial_property_names(),
        QStringList({ "name", "description", "copyrightText", "opacity", "visible", "minScale", "maxScale",
            "serviceDescription" }));
}

TEST(SharedMessages, FillTheirPlaceholder)
{
    EXPECT_EQ(QString(json_property_not_set_message).arg("url"),
        "The url property must be set before accessing the json WRITE property for this object.");
    EXPECT_EQ(QString(json_property_not_set_message).arg("jsonGeodatabase"),
        "The jsonGeodatabase property must be set before accessing the json WRITE property for this object.");
    EXPECT_EQ(QString(empty_spatial_reference_message), "Spatial Reference cannot be empty");
}

TEST(ProcessDefaults, IdentityManagerAndSymbolColour)
{
    EXPECT_TRUE(default_auto_cache_credentials);
    EXPECT_EQ(default_challenge_timeout_seconds, 60);
    const QColor color = default_symbol_color();
    // An invalid QColor also reports opaque black through rgba, so the spec is checked to show
    // that the colour was really set.
    EXPECT_EQ(color.spec(), QColor::Rgb);
    EXPECT_EQ(color.rgba(), qRgba(0, 0, 0, 255));
}

TEST(ProcessLocks, TenSeparateLocksThatStayThePerProcessObject)
{
    QMutex* const locks[] = {
        &qml_wrapper_registry_lock(),
        &geometry_engine_error_lock(),
        &coordinate_conversion_error_lock(),
        &time_unit_map_lock(),
        &layer_status_lock(),
        &map_level_lock(),
        &feature_layer_request_lock(),
        &feature_service_table_request_lock(),
        &renderer_lock(),
        &locator_proxy_lock(),
    };
    QSet<QMutex*> distinct;
    for (QMutex* lock : locks)
        distinct.insert(lock);
    // The set merges equal addresses, so ten remain only if no two functions return the same
    // mutex.
    EXPECT_EQ(distinct.size(), 10);
    EXPECT_EQ(&layer_status_lock(), locks[4]);

    // Holding one leaves every other free: each guards its own state.
    QMutexLocker held(&layer_status_lock());
    for (QMutex* lock : locks) {
        if (lock == &layer_status_lock())
            continue;
        // Each lock is released at once, so the loop leaves only the held one taken.
        ASSERT_TRUE(lock->tryLock());
        lock->unlock();
    }
    // The lock is refused even to the thread that holds it, so it is not recursive: code that
    // holds it must not take it again.
    EXPECT_FALSE(layer_status_lock().tryLock());
}
