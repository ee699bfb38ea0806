#include "tasks/Identify_task_impl.h"

#include "core/TimeExtent.h"
#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/LayerInfo.h"
#include "features/LayerTimeOptions.h"
#include "geometry/geometry_json.h"
#include "geometry/geometry_type_names.h"
#include "network/Network_manager.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "tasks/IdentifyResult.h"
#include "tasks/Identify_result_impl.h"
#include "tasks/Identify_parameters_impl.h"
#include "tasks/Result_element.h"
#include "tasks/Result_reply_reader.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace VexaRuntimeQt {

namespace {

QString identify_flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

Identify_task_impl::Identify_task_impl(QObject* parent)
    : Object_impl(parent)
    , credentials_(new UserCredentials(this))
{ }

UserCredentials* Identify_task_impl::credentials() const
{
    return credentials_.data();
}

void Identify_task_impl::set_credentials(UserCredentials* credentials)
{
    credentials_ = credentials;
}

Identify_task_impl::~Identify_task_impl()
{
    // A request on the wire would hold the wait for as long as its server takes.
    requests_.abort_all();
    futures_.wait_for_finished();
}

void Identify_task_impl::execute_async(const IdentifyParameters& parameters)
{
    const QUrl url = identify_url(parameters);
    UserCredentials* credentials = credentials_.data();
    run_online_task(
        futures_, [this, url, credentials]() { run_identify(url, credentials, true); },
        [this](const ServiceError& error) { emit identify_task_error(error); });
}

QList<IdentifyResult*> Identify_task_impl::run_identify(const QUrl& url, UserCredentials* credentials, bool move_result)
{
    // One walk over the reply, the one that classifies it, finds its error
    // and reads its results.
    Result_reply_reader reader;
    Network_manager* manager = requests_.start();
    const QByteArray reply = fetch_service_body(*manager, url, credentials, QString(), reader);
    requests_.finish(manager);
    Result_reply read = reader.take(reply);
    if (!read.error.isEmpty()) {
        emit identify_task_error(read.error);
        return {};
    }
    if (read.over_limit) {
        emit identify_task_error(too_many_results_error());
        return {};
    }
    std::vector<Result_element>& elements = read.elements;
    QList<IdentifyResult*> results;
    results.reserve(static_cast<int>(elements.size()));
    for (Result_element& element : elements) {
        auto* result = new IdentifyResult(nullptr);
        result->get_impl()->read_element(element);
        results.append(hand_over_result(result, this, move_result));
    }
    emit identify_task_complete(results);
    return results;
}

QString Identify_task_impl::spatial_reference_item(const SpatialReference& spatialReference)
{
    if (spatialReference.wkid() > 0)
        return QString::number(spatialReference.wkid());
    if (spatialReference.latestWkid() > 0)
        return QString::number(spatialReference.latestWkid());
    if (!spatialReference.wkt().isEmpty())
        return spatialReference.toJson();
    return QString();
}

int Identify_task_impl::screen_dpi()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    if (!screen)
        return 96;
    return int(float(screen->logicalDotsPerInch()) * float(screen->devicePixelRatio()));
}

QUrl Identify_task_impl::identify_url(const IdentifyParameters& parameters) const
{
    const Identify_parameters_impl& p = *parameters.get_impl();
    QString path = url_;
    if (!path.endsWith(QLatin1String("/identify")))
        path += QStringLiteral("/identify");
    QList<QPair<QString, QString>> items;
    items.append({ QStringLiteral("geometryType"),
        p.geometry.isEmpty() ? QString() : geometry_type_to_string(p.geometry.geometryType()) });
    items.append({ QStringLiteral("geometry"), p.geometry.isEmpty() ? QString() : geometry_to_json(p.geometry) });
    items.append({ QStringLiteral("tolerance"), QString::number(p.tolerance) });
    items.append({ QStringLiteral("mapExtent"),
        QStringLiteral("%1,%2,%3,%4")
            .arg(QString::number(p.map_extent.xMin(), 'f', 6), QString::number(p.map_extent.yMin(), 'f', 6),
                QString::number(p.map_extent.xMax(), 'f', 6), QString::number(p.map_extent.yMax(), 'f', 6)) });
    items.append({ QStringLiteral("imageDisplay"),
        QStringLiteral("%1,%2,%3").arg(QString::number(p.map_width), QString::number(p.map_height),
            QString::number(screen_dpi())) });
    QString layers = Identify_parameters_impl::layer_mode_word(p.layer_mode);
    if (!p.layers.isEmpty()) {
        QStringList ids;
        for (const int id : p.layers)
            ids.append(QString::number(id));
        layers += QLatin1Char(':') + ids.join(QLatin1Char(','));
    }
    items.append({ QStringLiteral("layers"), layers });
    const QString sr = spatial_reference_item(p.map_extent.spatialReference());
    if (!sr.isEmpty())
        items.append({ QStringLiteral("sr"), sr });
    items.append({ QStringLiteral("returnGeometry"), identify_flag(p.return_geometry) });
    items.append({ QStringLiteral("returnZ"), identify_flag(p.return_z) });
    items.append({ QStringLiteral("returnM"), identify_flag(p.return_m) });
    if (!p.layer_definitions.isEmpty()) {
        QVariantMap definitions;
        for (auto entry = p.layer_definitions.constBegin(); entry != p.layer_definitions.constEnd(); ++entry)
            definitions.insert(QString::number(entry.key()), entry.value());
        items.append({ QStringLiteral("layerDefs"), variant_map_to_json(definitions) });
    }
    if (p.time_extent)
        items.append({ QStringLiteral("time"), p.time_extent->toString() });
    QStringList options;
    for (const LayerTimeOptions* entry : p.layer_time_options)
        if (entry)
            options.append(entry->toJson());
    if (!options.isEmpty())
        items.append({ QStringLiteral("layerTimeOptions"), options.join(QLatin1Char(',')) });
    QVariantList dynamic;
    for (const LayerInfo* info : p.dynamic_layers) {
        if (!info)
            continue;
        QVariantMap object;
        json_to_variant_map(object, info->toJson());
        dynamic.append(object);
    }
    if (!dynamic.isEmpty())
        items.append({ QStringLiteral("dynamicLayers"), variant_list_to_json(dynamic) });
    if (p.geometry_precision != -1)
        items.append({ QStringLiteral("geometryPrecision"), QString::number(p.geometry_precision) });
    if (!p.geodatabase_version.isEmpty())
        items.append({ QStringLiteral("gdbVersion"), p.geodatabase_version });
    return url_with_rest_items(QUrl(path, QUrl::TolerantMode), items);
}

} // namespace VexaRuntimeQt
