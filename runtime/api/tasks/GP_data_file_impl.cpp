#include "tasks/GP_data_file_impl.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

GP_data_file_impl::GP_data_file_impl(QObject* parent)
    : GP_parameter_impl(QStringLiteral("GPDataFile"), parent)
{ }

GP_data_file_impl::~GP_data_file_impl() = default;

void GP_data_file_impl::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const QString url = map.value(QStringLiteral("url")).toString();
    if (!url.isEmpty())
        set_url(url);
}

QVariant GP_data_file_impl::generateValueParams() const
{
    if (url_.isEmpty())
        return QVariant();
    return url_.toString();
}

GP_parameter_impl* GP_data_file_impl::clone() const
{
    auto* copy = new GP_data_file_impl;
    copy_common_to(*copy);
    copy->url_ = url_;
    return copy;
}

} // namespace VexaRuntimeQt
