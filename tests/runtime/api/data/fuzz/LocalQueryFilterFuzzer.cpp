// Fuzz target of the local query translation: the input is cut at line
// breaks into a where clause, out fields (comma separated), group-by fields,
// a statistic (type, field, output name) and an order field, with flag
// bits from the first byte; the query is translated for a small table of
// five rows and run. Whatever the text, the run returns or fails with an
// error; it never yields an id the table does not hold and never changes
// the table.

#include "data/local_query.h"
#include "features/OutStatistics.h"
#include "features/Query.h"

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace VexaRuntimeQt;
namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

const char* const layer = R"({"id":0,"name":"Points","type":"Feature Layer","geometryType":"vexaGeometryPoint",
"objectIdField":"OBJECTID","capabilities":"Query,Editing",
"extent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,"spatialReference":{"wkid":4326}},"fields":[
{"name":"OBJECTID","alias":"OBJECTID","type":"vexaFieldTypeOID"},
{"name":"NAME","alias":"NAME","type":"vexaFieldTypeString","length":50},
{"name":"POP","alias":"POP","type":"vexaFieldTypeInteger"}]})";

struct Fixture
{
    Fixture()
    {
        cache = Mr::Feature_cache::create(QDir(folder.path()).filePath("fuzz.geodatabase").toStdString(), false);
        source = cache->add_feature_source(std::make_shared<Vexa_runtimecore::Common::JSON_object>(layer), 0);
        for (int i = 1; i <= 5; ++i)
            source->add_row({ { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(i, i)) },
                                { "NAME", Gdb::Row_value(std::string("n") + std::to_string(i)) },
                                { "POP", Gdb::Row_value(std::int32_t(i * 10)) } },
                true);
    }
    QTemporaryDir folder;
    std::shared_ptr<Mr::Feature_cache> cache;
    std::shared_ptr<Mr::Feature_cache::Feature_source> source;
};

Fixture& fixture()
{
    static Fixture* made = new Fixture();
    return *made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t flags = data[0];
    const QStringList parts = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1)).split('\n');
    const auto part = [&](int i) { return i < parts.size() ? parts.at(i) : QString(); };
    Query query;
    query.setWhere(part(0));
    if (!part(1).isEmpty())
        query.setOutFields(part(1).split(','));
    query.setReturnGeometry(flags & 1);
    query.setReturnDistinctValues(flags & 2);
    query.setReturnIdsOnly(flags & 4);
    if (flags & 8)
        query.setObjectIds({ 1, 3, 9223372036854775807LL });
    if (flags & 16) {
        OutStatistics statistic;
        statistic.setStatisticsType(StatisticsType(flags >> 5));
        statistic.setOnStatisticField(part(3));
        statistic.setOutStatisticFieldName(part(4));
        query.setOutStatistics({ statistic });
        if (!part(2).isEmpty())
            query.setGroupByFieldsForStatistics(part(2).split(','));
    }
    if (!part(5).isEmpty())
        query.setOrderByFields({ { part(5), OrderByFields(flags >> 7) } });
    Fixture& tables = fixture();
    try {
        for (qint64 id : query_local_object_ids(*tables.source, query)) {
            if (id < 1 || id > 5)
                std::abort();
        }
    } catch (...) {
        // Refused or failed: an error, as the table reports it.
    }
    try {
        (void)query_local_statistics_json(*tables.source, query);
    } catch (...) { }
    if (tables.source->table()->row_count() != 5)
        std::abort();
    return 0;
}
