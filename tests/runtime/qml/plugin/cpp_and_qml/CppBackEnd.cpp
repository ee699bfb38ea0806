#include "CppBackEnd.h"

#include "StandInControl.h"

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "features/Query.h"
#include "geometry/Polygon.h"
#include "geometry/SpatialReference.h"
#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "query/QueryTask.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QQmlEngine>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace VexaRuntimeQt;

QString CppBackEnd::signIn(const QString& url, const QString& userName, const QString& password)
{
    // Parented to the back end and not to the local task, so that it outlives this call.
    auto* credentials = new UserCredentials(this);
    credentials->setUserAccount(userName, password);
    QueryTask task(url, credentials);
    QEventLoop loop;
    bool answered = false;
    // The handler deletes the feature set it receives. Only this path sets answered; an error or
    // the 30 second limit just ends the loop, and the result is then an empty string.
    connect(&task, &QueryTask::queryTaskComplete, &loop, [&](FeatureSet* featureSet) {
        delete featureSet;
        answered = true;
        loop.quit();
    });
    connect(&task, &QueryTask::queryTaskError, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    Query query;
    query.setWhere(QStringLiteral("1=1"));
    task.executeAsync(query);
    loop.exec();
    if (!answered || !IdentityManager::setCredential(credentials, QUrl(url)))
        return QString();
    return credentials->token();
}

void CppBackEnd::removeAllCredentials()
{
    IdentityManager::removeAllCredentials();
}

int CppBackEnd::featureCount(const QString& url)
{
    QueryTask task(url, nullptr);
    Query query;
    query.setWhere(QStringLiteral("1=1"));
    const std::unique_ptr<FeatureSet> set(task.execute(query));
    // -1 marks a failed query, as 0 is a valid count.
    return set ? set->features().size() : -1;
}

QObject* CppBackEnd::square(double xmin, double ymin, double xmax, double ymax, const QColor& colour)
{
    Polygon polygon;
    // For 0, 0, 10, 5 the corners are (0,0), (10,0), (10,5) and (0,5); closing the path adds the
    // last edge.
    polygon.startPath(xmin, ymin);
    polygon.lineTo(xmax, ymin);
    polygon.lineTo(xmax, ymax);
    polygon.lineTo(xmin, ymax);
    polygon.closeAllPaths();
    polygon.setSpatialReference(SpatialReference(3857));
    const SimpleFillSymbol fill(
        colour, SimpleFillSymbolStyleSolid, SimpleLineSymbol(colour, 1.0F, SimpleLineSymbolStyleSolid));
    auto* graphic = new Graphic(polygon, fill, this);
    // Returned to a script, an object would be the script engine's to delete.
    QQmlEngine::setObjectOwnership(graphic, QQmlEngine::CppOwnership);
    return graphic;
}

QVariantList CppBackEnd::requests(const QString& fragment) const
{
    const QByteArray reply = StandInControl::send(
        QUrl(qEnvironmentVariable("TF_PORTAL_URL") + QStringLiteral("/_server/requests")), "GET");
    QVariantList found;
    // A reply that is not a JSON array gives an empty list, and an empty fragment matches every
    // record.
    for (const QVariant& record : QJsonDocument::fromJson(reply).toVariant().toList()) {
        QVariantMap map = record.toMap();
        if (!map.value(QStringLiteral("path")).toString().contains(fragment))
            continue;
        // The stand-in records bodies in base64.
        map.insert(QStringLiteral("body"),
            QString::fromUtf8(QByteArray::fromBase64(map.value(QStringLiteral("body")).toString().toLatin1())));
        found << map;
    }
    return found;
}
