// Nested bound writes, item(key).item("b").setString, 10^4 of them on a
// value of 1,000 keys: first as the plain write-through would make them
// (each level's map taken as a copy, changed and stored back, so every
// write copies the 1,000-key map), then as PortalRestValue makes them (in
// place), beside the same writes on a plain QVariantMap (the aim: map time /
// ours near 1, far above the copy-through's). Then a 1 MB search reply read
// into a task's response value and rewritten by a response hook that gives
// every result its thumbnail URL.

#include "portal/Portal.h"
#include "portal/PortalItemInfo.h"
#include "portal/PortalRestValue.h"
#include "portal/Portal_task_impl.h"

#include "core/variant_to_json.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>
#include <QVariantList>

using namespace VexaRuntimeQt;

namespace {

// Runs one write pattern against three kinds of nested map, and separately a parse-and-rewrite
// pass over a large reply. The write loops cycle through the keys, so each key is written ten
// times: the first write adds "b" beside "a" and the other nine replace it. All three build their
// starting map inside the timed loop, so that cost is a common part of their times. Items
// processed are single writes, which makes their rates comparable.
constexpr int key_count = 1000;
constexpr int write_count = 10000;

// Zero padding to four digits (key0000 to key0999) makes the map's sorted order the same as the
// index order.
const QStringList& keys()
{
    static const QStringList list = [] {
        QStringList k;
        for (int i = 0; i < key_count; ++i)
            k.append(QStringLiteral("key%1").arg(i, 4, 10, QLatin1Char('0')));
        return k;
    }();
    return list;
}

QVariantMap thousand_keys()
{
    QVariantMap map;
    for (const QString& key : keys())
        map.insert(key, QVariantMap { { QStringLiteral("a"), 1 } });
    return map;
}

const QString b_key = QStringLiteral("b");

void bound_writes_copy_through(benchmark::State& state)
{
    for (auto _ : state) {
        PortalRestValue value(thousand_keys());
        for (int i = 0; i < write_count; ++i) {
            const QString& key = keys().at(i % key_count);
            // QVariantMap is implicitly shared, so taking it out is cheap in itself; the cost
            // falls on top.insert, which must detach and copy all 1,000 entries while `value`
            // still holds the same data.
            QVariantMap top = value.toMap();
            QVariantMap inner = top.value(key).toMap();
            inner.insert(b_key, QStringLiteral("v"));
            top.insert(key, inner);
            value.setMap(top);
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * write_count);
}

void bound_writes(benchmark::State& state)
{
    for (auto _ : state) {
        PortalRestValue value(thousand_keys());
        // The results of item() are temporaries, so the string reaches `value` only because each
        // stays bound to its parent's storage.
        for (int i = 0; i < write_count; ++i)
            value.item(keys().at(i % key_count)).item(b_key).setString(QStringLiteral("v"));
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * write_count);
}

void plain_map_writes(benchmark::State& state)
{
    for (auto _ : state) {
        QVariantMap map = thousand_keys();
        for (int i = 0; i < write_count; ++i) {
            // The key already exists, so this refers to the stored value and inserts nothing.
            // `inner` still shares its data with the slot, so the insert copies that small map of
            // one or two entries, never the outer one. The reference stays valid because the outer
            // map is not changed before the assignment.
            QVariant& slot = map[keys().at(i % key_count)];
            QVariantMap inner = slot.toMap();
            inner.insert(b_key, QStringLiteral("v"));
            slot = inner;
        }
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * write_count);
}

const QString& search_reply()
{
    static const QString text = [] {
        QVariantList results;
        int size = 0;
        // Items are added until their own JSON lengths reach 1,048,576; separators and the outer
        // object are not counted, so the finished text is slightly longer.
        for (int i = 0; size < 1024 * 1024; ++i) {
            QVariantMap item { { QStringLiteral("id"), QStringLiteral("item%1").arg(i) },
                { QStringLiteral("title"), QStringLiteral("Survey area %1").arg(i) },
                { QStringLiteral("type"), QStringLiteral("Feature Service") },
                { QStringLiteral("owner"), QStringLiteral("surveyor") },
                { QStringLiteral("thumbnail"), QStringLiteral("thumbnail/ago_downloaded.png") },
                { QStringLiteral("tags"), QVariantList { QStringLiteral("survey"), QStringLiteral("field") } },
                { QStringLiteral("extent"),
                    QVariantList { QVariantList { -120.5, 35.1 }, QVariantList { -120.1, 35.6 } } },
                { QStringLiteral("created"), qlonglong(1700000000000LL + i) }, { QStringLiteral("numViews"), i } };
            size += variant_map_to_json(item).size();
            results.append(item);
        }
        return variant_map_to_json(
            QVariantMap { { QStringLiteral("total"), results.size() }, { QStringLiteral("results"), results } });
    }();
    return text;
}

void search_reply_hook(benchmark::State& state)
{
    // Declared outside the loop because the items are given its address and it has to outlive
    // them.
    Portal portal { QUrl(QStringLiteral("https://portal.test")) };
    Portal_task_impl task;
    for (auto _ : state) {
        // Sets the original reply again on every iteration, so the rewriting never starts from
        // results already rewritten.
        task.set_response_json(search_reply());
        // The hook: every result gets its thumbnail URL.
        PortalRestValue results = task.response_value.item(QStringLiteral("results"));
        QVariantList rewritten;
        // Taken by value, since setPortal changes the item and the change is wanted only in the
        // rewritten list.
        for (PortalItemInfo item : results.toItemInfoList()) {
            item.setPortal(&portal);
            rewritten.append(item.toVariant());
        }
        // Stored once, after the walk, through the value bound to the task's response, so
        // response_value itself ends up with the rewritten list.
        results.setValue(rewritten);
        benchmark::DoNotOptimize(task.response_value);
    }
    state.SetBytesProcessed(state.iterations() * search_reply().toUtf8().size());
}

} // namespace

BENCHMARK(bound_writes_copy_through)->Unit(benchmark::kMillisecond);
BENCHMARK(bound_writes)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_map_writes)->Unit(benchmark::kMillisecond);
BENCHMARK(search_reply_hook)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The benchmark calls search_reply() inside its timed loop, so the text is built here to keep
    // that cost out of the first iteration.
    search_reply();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "bound_writes", "bound_writes_copy_through" },
            { "bound_writes", "plain_map_writes" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
