// One public entry point made first in a fresh process, before any map or
// task: the test that starts this probe gives the case and reads what it
// writes, one "key value" line per result.
//   geodatabase <file>   opens the file, counts the ids of "Sites", deletes
//                        feature 2 and adds an attachment to feature 1
//   start-up <entry>     makes the entry and tells whether the runtime's
//                        installation folder reached the engine

#include "common/environment/Runtime_environment.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseAttachment.h"
#include "data/GeodatabaseFeatureServiceTable.h"
#include "data/GeodatabaseFeatureTable.h"
#include "features/Query.h"
#include "layers/GraphicsLayer.h"
#include "routing/LocalRouteTask.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

int probe_geodatabase(const QString& path)
{
    Geodatabase geodatabase(path);
    GeodatabaseFeatureTable* sites = geodatabase.geodatabaseFeatureTable(QStringLiteral("Sites"));
    if (!sites) {
        out() << "table missing\n";
        return 1;
    }
    Query all;
    all.setWhere(QStringLiteral("1=1"));
    out() << "ids " << sites->queryIdsNow(all).size() << "\n";
    out() << "deleted " << (sites->deleteFeature(2) ? "true" : "false") << "\n";

    QBuffer buffer;
    buffer.setData(QByteArrayLiteral("\x89PNG first call"));
    GeodatabaseAttachment attachment(&buffer, QStringLiteral("a.png"), QStringLiteral("image/png"));
    QEventLoop loop;
    QObject::connect(sites, &GeodatabaseFeatureTable::addAttachmentComplete, &loop,
        [&loop](const AttachmentEditResult& result) {
            out() << "attachment " << (result.isSuccess() ? QStringLiteral("added") : result.error().description())
                  << "\n";
            loop.quit();
        });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    sites->addAttachment(1, &attachment);
    loop.exec();
    out().flush();
    return 0;
}

int probe_start_up(const QString& entry)
{
    const std::map<QString, std::function<std::unique_ptr<QObject>()>> entries {
        { QStringLiteral("geodatabase"), [] { return std::make_unique<Geodatabase>(); } },
        { QStringLiteral("service-table"), [] { return std::make_unique<GeodatabaseFeatureServiceTable>(); } },
        { QStringLiteral("graphics-layer"), [] { return std::make_unique<GraphicsLayer>(); } },
        { QStringLiteral("local-route-task"), [] { return std::make_unique<LocalRouteTask>(); } },
    };
    const auto found = entries.find(entry);
    if (found == entries.end()) {
        out() << "unknown entry\n";
        return 2;
    }
    const std::unique_ptr<QObject> made = found->second();
    const auto environment = Vexa_runtimecore::Common::Runtime_environment::instance();
    out() << "install-folder " << (environment && !environment->install_folder().empty() ? "set" : "unset") << "\n";
    out().flush();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    if (arguments.at(1) == QLatin1String("geodatabase"))
        return probe_geodatabase(arguments.at(2));
    if (arguments.at(1) == QLatin1String("start-up"))
        return probe_start_up(arguments.at(2));
    return 2;
}
