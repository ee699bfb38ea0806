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
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) == text.size();
}

QVariant StandIn::fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return QString::fromLatin1(file.readAll());
}

QVariant StandIn::control(const QString& method, const QString& path, const QVariant& body)
{
    // Script objects arrive as script values.
    const QVariant value = body.userType() == qMetaTypeId<QJSValue>() ? body.value<QJSValue>().toVariant() : body;
    const QByteArray sent
        = value.isValid() ? QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact) : QByteArray();
    const QByteArray reply = StandInControl::send(QUrl(url() + path), method.toLatin1(), sent);
    return QJsonDocument::fromJson(reply).toVariant();
}

QVariantList StandIn::requests(const QString& fragment)
{
    QVariantList found;
    const QVariantList all = control(QStringLiteral("GET"), QStringLiteral("/_server/requests")).toList();
    for (const QVariant& record : all) {
        QVariantMap map = record.toMap();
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
    const QString view = summary.value(QStringLiteral("views")).toMap().value(serviceLayer).toString();
    QVariantList rows;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("oracle"));
        database.setDatabaseName(summary.value(QStringLiteral("database")).toString());
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!database.open()) {
            qWarning() << "oracle:" << database.lastError().text();
        } else {
            QSqlQuery query(database);
            if (!query.exec(view) || !query.exec(select))
                qWarning() << "oracle:" << query.lastError().text() << select;
            while (query.next()) {
                QVariantMap row;
                const QSqlRecord record = query.record();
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
    python.closeWriteChannel();
    python.waitForFinished(30000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).toVariant().toMap();
}
