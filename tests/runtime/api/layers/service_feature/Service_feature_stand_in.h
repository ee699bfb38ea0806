#pragma once

// Service feature layers against the portal stand-in's "Sites" feature
// service (tests/servers/portal/featureservices.json): layers with the
// capability variants, edit fields, ownership, types, templates, drawing and
// time info, a group layer and a layer without extent; rows the test stores;
// what crossed the wire; and a public map attached to a windowless view
// over a world base layer in WGS 84, whose frames the test ends itself.

#include "Attached_map.h"
#include "Fixture_layer.h"
#include "Query_stand_in.h"

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "geometry/Envelope.h"
#include "geometry/Point.h"
#include "layers/TerrixFeatureLayer.h"
#include "layers/Terrix_feature_layer_impl.h"
#include "symbology/Symbol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace service_feature {

using namespace query_stand_in;
using namespace VexaRuntimeQt;

inline const QString sites_path = QStringLiteral("/server/rest/services/Sites/FeatureServer");

inline QJsonObject site(double x, double y, const QString& name, int pop, const QString& state)
{
    return QJsonObject { { "attributes", QJsonObject { { "NAME", name }, { "POP", pop }, { "STATE", state } } },
        { "geometry",
            QJsonObject { { "x", x }, { "y", y }, { "spatialReference", QJsonObject { { "wkid", 4326 } } } } } };
}

inline Query where_query(const QString& clause)
{
    Query query;
    query.setWhere(clause);
    return query;
}

// A graphic as the layer draws one: a point with its object id.
inline Graphic* drawn_graphic(qint64 object_id, double x = 1, double y = 1)
{
    return new Graphic(
        Point(x, y, SpatialReference(4326)), Symbol(), QVariantMap { { QStringLiteral("OBJECTID"), object_id } });
}

inline QList<qint64> object_ids_of(const QList<Graphic*>& graphics)
{
    QList<qint64> ids;
    for (const Graphic* graphic : graphics)
        if (graphic)
            ids.append(graphic->attributeValue(QStringLiteral("OBJECTID")).toLongLong());
    std::sort(ids.begin(), ids.end());
    return ids;
}

inline QList<qint64> drawn_object_ids(TerrixFeatureLayer& layer)
{
    QList<Graphic*> graphics;
    for (const qint64 id : layer.graphicIds())
        graphics.append(layer.graphic(id));
    return object_ids_of(graphics);
}

inline QList<qint64> selected_object_ids(TerrixFeatureLayer& layer)
{
    return object_ids_of(layer.selectedFeatures());
}

// The object ids the sqlite3 tool selects from the stand-in's store.
inline QList<qint64> sqlite_ids(const QString& database, const QString& view_sql, const QString& where)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), { QStringLiteral("-readonly"), database });
    sqlite.waitForStarted();
    sqlite.write((view_sql + QStringLiteral(";\nSELECT _oid FROM layer_view WHERE ") + where
        + QStringLiteral(" ORDER BY _oid;\n"))
                     .toUtf8());
    sqlite.closeWriteChannel();
    EXPECT_TRUE(sqlite.waitForFinished(-1));
    EXPECT_EQ(sqlite.exitCode(), 0) << sqlite.readAllStandardError().toStdString();
    QList<qint64> ids;
    for (const QByteArray& line : sqlite.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            ids.append(line.trimmed().toLongLong());
    return ids;
}

class Service_feature_test : public Query_stand_in_test
{
public:
    QString sites_url(int layer) const
    {
        return server->httpUrl(sites_path + QStringLiteral("/%1").arg(layer)).toString();
    }

    void load_sites(int layer, const QJsonArray& features) const
    {
        feature_control(*server,
            QJsonObject {
                { "load", QJsonObject { { "service", "Sites" }, { "layer", layer }, { "features", features } } } });
    }

    // The requests of the Sites service whose path ends so, oldest first.
    QList<RecordedRequest> sites_requests(const QString& ending) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server->requests())
            if (request.path.contains(sites_path) && request.path.endsWith(ending))
                found.append(request);
        return found;
    }
    QList<RecordedRequest> queries() const { return sites_requests(QStringLiteral("/query")); }
    // Queries leave from pool threads: true when `count` arrived and no
    // more followed within a short while.
    bool sent_queries(int count) const
    {
        if (!wait_until([this, count] { return queries().size() >= count; }))
            return false;
        QTest::qWait(100);
        return queries().size() == count;
    }

    // A service layer read and initialised (no map).
    std::unique_ptr<TerrixFeatureLayer> initialised(int layer, QueryMode mode = QueryModeSnapshot) const
    {
        auto made = std::make_unique<TerrixFeatureLayer>(sites_url(layer));
        made->setOperationMode(mode);
        made->initialize();
        EXPECT_TRUE(made->isInitialized()) << layer;
        return made;
    }

    // Runs the event loop until the layer applied `count` results in all.
    static bool wait_for_results(QSignalSpy& progress, int count)
    {
        return wait_until([&progress, count] {
            int done = 0;
            for (const QList<QVariant>& arguments : progress)
                done += arguments.value(0).toInt() == 100 ? 1 : 0;
            return done >= count;
        });
    }
};

// A service feature layer test with a ready map over the world in WGS 84.
class Service_feature_map_test : public Service_feature_test
{
public:
    void SetUp() override
    {
        Service_feature_test::SetUp();
        attached = std::make_unique<test::Attached_map>();
        base.reset(test::fixture_layer(test::engine_graphics_layer(4326, -180, -90, 180, 90)));
        ASSERT_TRUE(attached->map.addLayer(base.get()));
        attached->step();
        ASSERT_TRUE(wait_until([this] { return attached->map.isMapReady(); }));
        show(Envelope(-100, -50, 0, 50, SpatialReference(4326)));
    }
    void TearDown() override
    {
        attached.reset();
        base.reset();
    }

    // The map shows the extent, and its frame ends (as a drawn frame does).
    void show(const Envelope& extent) const
    {
        attached->map.setExtent(extent);
        attached->map.implementation()->after_frame();
    }

    Map& map() const { return attached->map; }

    std::unique_ptr<test::Attached_map> attached;
    std::unique_ptr<Layer> base;
};

// The envelope a query asked for.
inline Envelope query_envelope(const RecordedRequest& request)
{
    const QJsonObject box = QJsonDocument::fromJson(item_value(request, QStringLiteral("geometry")).toUtf8()).object();
    return Envelope(box.value("xmin").toDouble(), box.value("ymin").toDouble(), box.value("xmax").toDouble(),
        box.value("ymax").toDouble());
}

} // namespace service_feature
