// Every property of 1,000 item informations read through the accessors the
// property table makes (each read converts a value form: text, integer with
// default, date-time, list, access and type names, extent), beside look-ups
// of the same keys in QJsonObject with the plain conversions of QJsonValue
// (reported: peer time / ours). And the results of a 100-item search as a
// list view's delegates read them (each reads the count and its element's
// title) after a new response, beside one QJsonDocument pass over the same
// response text: the list is converted once per response, so the delegates
// cost a few passes, not one per delegate.

#include "portal/QmlPortalItemInfo.h"
#include "portal/QmlPortalSearchItems.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

#include <memory>
#include <vector>

namespace {

const char* const item_json = R"({
  "id": "0123456789abcdef", "owner": "surveyor", "ownerFolder": "f1", "title": "Roads of the valley",
  "snippet": "Roads", "description": "All roads surveyed in spring.", "type": "Feature Service",
  "typeKeywords": ["Data", "Service", "Hosted Service"], "tags": ["roads", "survey", "spring"],
  "created": 1700000000000, "modified": 1700000500000, "access": "shared", "accessInformation": "Survey team",
  "licenseInfo": "Internal", "culture": "en-gb", "name": "roads", "file": "roads.csv", "url": "https://h/rest/x",
  "thumbnail": "thumbnail/roads.png", "size": 3221225472, "numViews": 1200, "numComments": 3, "numRatings": 4,
  "avgRating": 4, "commentsEnabled": true, "thumbnailUrl": "https://h/sharing/rest/content/items/x/info/t.png",
  "extent": [[-117.2, 34.0], [-116.9, 34.3]], "spatialReference": {"wkid": 4326}
})";

std::vector<std::unique_ptr<QmlPortalItemInfo>>* items = nullptr;
QmlPortalSearchItems* search = nullptr;
QVariantMap* searchResponse = nullptr;
QByteArray* searchText = nullptr;
std::vector<QJsonObject>* objects = nullptr;

template <typename T>
void consume(T&& value)
{
    benchmark::DoNotOptimize(value);
}

template <typename T>
void consume(T* object)
{
    benchmark::DoNotOptimize(object);
    delete object;
}

void tableAccessors(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& item : *items) {
#define TF_READ(Type, name, setter, Form) consume(item->name());
            TF_QML_PORTAL_ITEM_INFO_PROPERTIES(TF_READ)
#undef TF_READ
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(items->size()));
}

// The same without the two geometry rows, whose reads build envelope and
// spatial reference wrappers through the geometry engine.
void tableAccessorsWithoutGeometry(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& item : *items) {
#define TF_READ_Same(name) consume(item->name());
#define TF_READ_DateTime(name) consume(item->name());
#define TF_READ_Access(name) consume(item->name());
#define TF_READ_ItemType(name) consume(item->name());
#define TF_READ_AttachmentPath(name) consume(item->name());
#define TF_READ_Custom(name)
#define TF_READ(Type, name, setter, Form) TF_READ_##Form(name)
            TF_QML_PORTAL_ITEM_INFO_PROPERTIES(TF_READ)
#undef TF_READ
#undef TF_READ_Same
#undef TF_READ_DateTime
#undef TF_READ_Access
#undef TF_READ_ItemType
#undef TF_READ_AttachmentPath
#undef TF_READ_Custom
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(items->size()));
}

void jsonObjectLookups(benchmark::State& state)
{
    static const QString texts[] = { QStringLiteral("access"), QStringLiteral("accessInformation"),
        QStringLiteral("culture"), QStringLiteral("description"), QStringLiteral("file"), QStringLiteral("id"),
        QStringLiteral("type"), QStringLiteral("licenseInfo"), QStringLiteral("name"), QStringLiteral("owner"),
        QStringLiteral("ownerFolder"), QStringLiteral("snippet"), QStringLiteral("thumbnail"), QStringLiteral("title"),
        QStringLiteral("url"), QStringLiteral("thumbnailUrl") };
    static const QString numbers[] = { QStringLiteral("avgRating"), QStringLiteral("numComments"),
        QStringLiteral("numRatings"), QStringLiteral("numViews"), QStringLiteral("size"), QStringLiteral("created"),
        QStringLiteral("modified") };
    static const QString lists[] = { QStringLiteral("tags"), QStringLiteral("typeKeywords"), QStringLiteral("extent") };
    for (auto _ : state) {
        for (const QJsonObject& object : *objects) {
            for (const QString& key : texts)
                consume(object.value(key).toString());
            for (const QString& key : numbers)
                consume(object.value(key).toDouble(-1));
            for (const QString& key : lists)
                consume(object.value(key).toArray());
            consume(object.value(QStringLiteral("commentsEnabled")).toBool(true));
            consume(object.value(QStringLiteral("spatialReference")).toObject());
            consume(object.value(QStringLiteral("fileContentPath")).toString());
            consume(object.value(QStringLiteral("fileContentText")).toString());
            consume(object.value(QStringLiteral("thumbnailContentPath")).toString());
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(objects->size()));
}

// The delegates alone: a new response (untimed) drops the converted list.
void searchDelegates(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        search->setJson(*searchResponse);
        state.ResumeTiming();
        QQmlListProperty<QmlPortalItemInfo> results = search->results();
        for (int i = 0; i < results.count(&results); ++i) {
            std::unique_ptr<QmlPortalItemInfo> element(results.at(&results, i));
            consume(element->title());
        }
    }
}

void searchTextParse(benchmark::State& state)
{
    for (auto _ : state)
        consume(QJsonDocument::fromJson(*searchText));
}

} // namespace

BENCHMARK(tableAccessors)->Unit(benchmark::kMillisecond);
BENCHMARK(tableAccessorsWithoutGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(jsonObjectLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(searchDelegates)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchTextParse)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime*=false\n*.debug=false"));

    const QJsonObject object = QJsonDocument::fromJson(item_json).object();
    std::vector<std::unique_ptr<QmlPortalItemInfo>> itemList;
    std::vector<QJsonObject> objectList;
    for (int i = 0; i < 1000; ++i) {
        QJsonObject own = object;
        own.insert(QStringLiteral("id"), QString::number(i));
        objectList.push_back(own);
        itemList.push_back(std::make_unique<QmlPortalItemInfo>());
        itemList.back()->setJson(own.toVariantMap());
    }
    items = &itemList;
    objects = &objectList;

    QJsonArray results;
    for (int i = 0; i < 100; ++i)
        results.append(objectList[size_t(i)]);
    const QJsonObject page { { QStringLiteral("results"), results }, { QStringLiteral("total"), 100 },
        { QStringLiteral("start"), 1 }, { QStringLiteral("num"), 100 }, { QStringLiteral("nextStart"), -1 } };
    QVariantMap response = page.toVariantMap();
    QByteArray text = QJsonDocument(page).toJson(QJsonDocument::Compact);
    QmlPortalSearchItems searchItems;
    search = &searchItems;
    searchResponse = &response;
    searchText = &text;

    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        { { "tableAccessors", "jsonObjectLookups" }, { "tableAccessorsWithoutGeometry", "jsonObjectLookups" },
            { "searchDelegates", "searchTextParse" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
