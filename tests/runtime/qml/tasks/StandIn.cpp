/*
 * Gives test scripts a handle on a test server over HTTP, and three independent engines (SQLite,
 * GEOS, Python) whose answers they can compare with their own. Traffic to the server goes through
 * control(), which turns a value into JSON and the JSON reply back into a value; requests(),
 * clearRequests() and sqlite() are built on it. The engines are set up and torn down within one
 * call, so calls leave no engine state behind. Failures come back as null, false or empty values.
 */
#include "StandIn.h"

#include "StandInControl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJSValue>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <geos_c.h>

QString StandIn::url() const
{
    return qEnvironmentVariable("TF_PORTAL_URL");
}

QString StandIn::untrustedUrl() const
{
    return qEnvironmentVariable("TF_UNTRUSTED_URL");
}

bool StandIn::writeFile(const QString& path, const QString& text)
{
    // Opening a file for writing does not create missing folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Latin-1 gives one byte per QChar, so the bytes written can be compared with the text's
    // length: "abc" succeeds when 3 bytes go out.
    return file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) == text.size();
}

QVariant StandIn::fileText(const QString& path)
{
    QFile file(path);
    // An invalid value marks an unreadable file; an empty file gives an empty string instead.
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return QString::fromLatin1(file.readAll());
}

QVariant StandIn::control(const QString& method, const QString& path, const QVariant& body)
{
    // Script objects arrive as script values.
    const QVariant value = body.userType() == qMetaTypeId<QJSValue>() ? body.value<QJSValue>().toVariant() : body;
    // An invalid value, the default argument, sends an empty body. Anything else must be a map or
    // a list, the forms fromVariant() can make a document of.
    const QByteArray sent
        = value.isValid() ? QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact) : QByteArray();
    const QByteArray reply = StandInControl::send(QUrl(url() + path), method.toLatin1(), sent);
    // A reply that is not JSON parses to a null document and so to an invalid value; callers that
    // use toMap() or toList() on it get empty containers.
    return QJsonDocument::fromJson(reply).toVariant();
}

QVariantList StandIn::requests(const QString& fragment)
{
    QVariantList found;
    const QVariantList all = control(QStringLiteral("GET"), QStringLiteral("/_server/requests")).toList();
    for (const QVariant& record : all) {
        QVariantMap map = record.toMap();
        // The match is a case-sensitive substring test on the path alone, not on the query.
        if (!fragment.isEmpty() && !map.value(QStringLiteral("path")).toString().contains(fragment))
            continue;
        // The stand-in records bodies in base64; the tests read forms.
        map.insert(QStringLiteral("body"),
            QString::fromUtf8(QByteArray::fromBase64(map.value(QStringLiteral("body")).toString().toLatin1())));
        found << map;
    }
    return found;
}

void StandIn::clearRequests()
{
    control(QStringLiteral("DELETE"), QStringLiteral("/_server/requests"));
}

QVariantList StandIn::sqlite(const QString& serviceLayer, const QString& select)
{
    const QVariantMap summary
        = control(QStringLiteral("POST"), QStringLiteral("/_server/featureservice"), QVariantMap { { "summary", "brief" } })
              .toMap();
    // This is SQL text to be executed, not a view's name. An unknown layer gives an empty string,
    // which exec() refuses, so the result is a warning and no rows.
    const QString view = summary.value(QStringLiteral("views")).toMap().value(serviceLayer).toString();
    QVariantList rows;
    {
        // The inner block makes the query and the database handle go out of scope before
        // removeDatabase(), which would otherwise warn that the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("oracle"));
        database.setDatabaseName(summary.value(QStringLiteral("database")).toString());
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!database.open()) {
            qWarning() << "oracle:" << database.lastError().text();
        } else {
            QSqlQuery query(database);
            // Both statements run on one connection, in this order, because the select reads the
            // view. If either fails, next() returns false and no rows are added.
            if (!query.exec(view) || !query.exec(select))
                qWarning() << "oracle:" << query.lastError().text() << select;
            while (query.next()) {
                QVariantMap row;
                const QSqlRecord record = query.record();
                // A NULL column becomes an invalid value instead of a typed null. Rows are keyed
                // by column name, so of two columns with one name the later wins; an alias keeps
                // both.
                for (int i = 0; i < record.count(); ++i)
                    row.insert(record.fieldName(i), query.isNull(i) ? QVariant() : query.value(i));
                rows << row;
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("oracle"));
    return rows;
}

namespace {

// WKT of a service point ({x, y}) or polygon ({rings}); empty otherwise.
QString wktOf(const QVariantMap& geometry)
{
    // Seventeen significant digits carry a double through text unchanged.
    auto point = [](const QVariant& pair) {
        const QVariantList xy = pair.toList();
        return xy.size() < 2
            ? QString()
            : QStringLiteral("%1 %2").arg(xy[0].toDouble(), 0, 'g', 17).arg(xy[1].toDouble(), 0, 'g', 17);
    };
    if (geometry.contains(QStringLiteral("x")) && geometry.contains(QStringLiteral("y")))
        return QStringLiteral("POINT (%1)").arg(point(QVariantList { geometry.value("x"), geometry.value("y") }));
    QStringList rings;
    for (const QVariant& ring : geometry.value(QStringLiteral("rings")).toList()) {
        QStringList points;
        for (const QVariant& pair : ring.toList())
            points << point(pair);
        // The ring [[0,0],[0,1],[1,1],[0,0]] alone ends up as POLYGON ((0 0, 0 1, 1 1, 0 0)).
        rings << QStringLiteral("(%1)").arg(points.join(QStringLiteral(", ")));
    }
    return rings.isEmpty() ? QString() : QStringLiteral("POLYGON (%1)").arg(rings.join(QStringLiteral(", ")));
}

} // namespace

bool StandIn::geosIntersects(const QString& geometryJson, double xmin, double ymin, double xmax, double ymax)
{
    const QString wkt = wktOf(QJsonDocument::fromJson(geometryJson.toUtf8()).toVariant().toMap());
    if (wkt.isEmpty())
        return false;
    const GEOSContextHandle_t context = GEOS_init_r();
    GEOSWKTReader* reader = GEOSWKTReader_create_r(context);
    // The ring returns to its first corner, as WKT polygons must be closed: 0, 0, 2, 1 gives
    // POLYGON ((0 0, 2 0, 2 1, 0 1, 0 0)).
    const QString box = QStringLiteral("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))")
                            .arg(xmin, 0, 'g', 17)
                            .arg(ymin, 0, 'g', 17)
                            .arg(xmax, 0, 'g', 17)
                            .arg(ymax, 0, 'g', 17);
    GEOSGeometry* geometry = GEOSWKTReader_read_r(context, reader, wkt.toUtf8().constData());
    GEOSGeometry* square = GEOSWKTReader_read_r(context, reader, box.toUtf8().constData());
    // The reader returns null for text it cannot parse, and GEOSIntersects_r returns 2 on an
    // exception, so only 1 counts as true. Shapes that merely touch do intersect.
    const bool meets = geometry && square && GEOSIntersects_r(context, geometry, square) == 1;
    if (geometry)
        GEOSGeom_destroy_r(context, geometry);
    if (square)
        GEOSGeom_destroy_r(context, square);
    // The reader and geometries belong to the context and have to go before it is finished.
    GEOSWKTReader_destroy_r(context, reader);
    GEOS_finish_r(context);
    return meets;
}

QVariantMap StandIn::pythonStatistics(const QVariantList& values)
{
    QProcess python;
    python.start(QStringLiteral(TF_PYTHON3),
        { QStringLiteral("-c"),
            QStringLiteral("import json, statistics, sys\n"
                           "v = json.load(sys.stdin)\n"
                           "many = len(v) > 1\n"
                           "print(json.dumps({'mean': statistics.mean(v) if v else None,\n"
                           "    'stdev': statistics.stdev(v) if many else None,\n"
                           "    'variance': statistics.variance(v) if many else None}))\n") });
    python.write(QJsonDocument::fromVariant(values).toJson(QJsonDocument::Compact));
    // json.load reads to the end of its input, so the script prints nothing until this channel
    // closes.
    python.closeWriteChannel();
    python.waitForFinished(30000);
    // For [1, 2, 3] the map holds mean 2, stdev 1 and variance 1; for [5] only the mean is not
    // null. Without parsable output the map is empty.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).toVariant().toMap();
}
