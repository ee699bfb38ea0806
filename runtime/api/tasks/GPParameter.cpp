#include "tasks/GPParameter.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "tasks/GPBoolean.h"
#include "tasks/GPDataFile.h"
#include "tasks/GPDate.h"
#include "tasks/GPDouble.h"
#include "tasks/GPFeatureRecordSetLayer.h"
#include "tasks/GPLinearUnit.h"
#include "tasks/GPLong.h"
#include "tasks/GPRasterData.h"
#include "tasks/GPRasterDataLayer.h"
#include "tasks/GPRecordSet.h"
#include "tasks/GPString.h"
#include "tasks/GP_boolean_impl.h"
#include "tasks/GP_data_file_impl.h"
#include "tasks/GP_date_impl.h"
#include "tasks/GP_double_impl.h"
#include "tasks/GP_feature_record_set_layer_impl.h"
#include "tasks/GP_linear_unit_impl.h"
#include "tasks/GP_long_impl.h"
#include "tasks/GP_parameter_impl.h"
#include "tasks/GP_raster_data_impl.h"
#include "tasks/GP_raster_data_layer_impl.h"
#include "tasks/GP_record_set_impl.h"
#include "tasks/GP_string_impl.h"

#include <QVariantMap>

#include <functional>
#include <vector>
#include <utility>

namespace VexaRuntimeQt {

namespace {

// The kinds the factory knows, in the order it tries them; each makes its
// public object over a new implementation of its own or an adopted one.
using Kind_maker = std::function<GPParameter*(GP_parameter_impl* impl, QObject* parent)>;

template <typename Public, typename Impl>
std::pair<const char*, Kind_maker> kind(const char* name)
{
    return { name, [](GP_parameter_impl* impl, QObject* parent) -> GPParameter* {
                return new Public(impl ? static_cast<Impl*>(impl) : new Impl, parent);
            } };
}

const std::vector<std::pair<const char*, Kind_maker>>& kinds()
{
    static const std::vector<std::pair<const char*, Kind_maker>> table {
        kind<GPLong, GP_long_impl>("GPLong"),
        kind<GPBoolean, GP_boolean_impl>("GPBoolean"),
        kind<GPDouble, GP_double_impl>("GPDouble"),
        kind<GPString, GP_string_impl>("GPString"),
        kind<GPDataFile, GP_data_file_impl>("GPDataFile"),
        kind<GPDate, GP_date_impl>("GPDate"),
        kind<GPFeatureRecordSetLayer, GP_feature_record_set_layer_impl>("GPFeatureRecordSetLayer"),
        kind<GPLinearUnit, GP_linear_unit_impl>("GPLinearUnit"),
        kind<GPRasterData, GP_raster_data_impl>("GPRasterData"),
        kind<GPRasterDataLayer, GP_raster_data_layer_impl>("GPRasterDataLayer"),
        kind<GPRecordSet, GP_record_set_impl>("GPRecordSet"),
    };
    return table;
}

const Kind_maker* maker_of(const QString& data_type)
{
    for (const auto& entry : kinds()) {
        if (data_type == QLatin1String(entry.first))
            return &entry.second;
    }
    return nullptr;
}

} // namespace

GPParameter::GPParameter(GP_parameter_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl ? impl : new GP_parameter_impl)
{
    registerMetaTypes();
    m_impl->setParent(this);
}

void GPParameter::registerMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<GPParameter*>("GPParameter*");
        qRegisterMetaType<QList<GPParameter*>>("QList<VexaRuntimeQt::GPParameter*>");
        return true;
    }();
    (void)registered;
}

GPParameter::~GPParameter() = default;

GPParameter* GPParameter::fromJson(const QString& json, QObject* parent)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const QString data_type = map.value(QStringLiteral("dataType")).toString();
    if (data_type.isEmpty())
        return nullptr;
    const Kind_maker* maker = maker_of(data_type);
    if (!maker)
        return nullptr;
    GPParameter* parameter = (*maker)(nullptr, parent);
    parameter->setParamName(map.value(QStringLiteral("paramName")).toString());
    const QVariant value = map.value(QStringLiteral("value"));
    const QString text = value.type() == QVariant::Map || value.type() == QVariant::List ? QString() : value.toString();
    if (!text.isEmpty())
        parameter->fromJson(variant_map_to_json(QVariantMap { { QStringLiteral("value"), text } }));
    else if (value.type() == QVariant::Map && !value.toMap().isEmpty())
        parameter->fromJson(variant_map_to_json(value.toMap()));
    return parameter;
}

QString GPParameter::paramName() const
{
    return m_impl->param_name();
}

void GPParameter::setParamName(const QString& name)
{
    m_impl->set_param_name(name);
}

QString GPParameter::dataType() const
{
    return m_impl->data_type();
}

GPParameter* GPParameter::clone(QObject* parent) const
{
    GP_parameter_impl* copy = m_impl->clone();
    if (const Kind_maker* maker = maker_of(copy->data_type()))
        return (*maker)(copy, parent);
    // A route's layer has no data type name.
    if (auto* layer = qobject_cast<GP_feature_record_set_layer_impl*>(copy))
        return new GPFeatureRecordSetLayer(layer, parent);
    return new GPParameter(copy, parent);
}

QVariantMap GPParameter::generateRequestParams() const
{
    return m_impl->generateRequestParams();
}

QVariant GPParameter::generateValueParams() const
{
    return m_impl->generateValueParams();
}

void GPParameter::fromJson(const QString& json)
{
    m_impl->fromJson(json);
}

} // namespace VexaRuntimeQt
