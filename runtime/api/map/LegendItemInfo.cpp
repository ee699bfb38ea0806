#include "map/LegendItemInfo.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "map/Legend_item_info_impl.h"

namespace VexaRuntimeQt {

LegendItemInfo::LegendItemInfo()
    : m_impl(std::make_unique<Legend_item_info_impl>())
{ }

LegendItemInfo::LegendItemInfo(const LegendItemInfo& other)
    : m_impl(std::make_unique<Legend_item_info_impl>(*other.m_impl))
{ }

LegendItemInfo& LegendItemInfo::operator=(const LegendItemInfo& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

LegendItemInfo::~LegendItemInfo() = default;

void LegendItemInfo::fromJson(const QString& json)
{
    QVariantMap map;
    if (!json_to_variant_map(map, json))
        map.clear();
    m_impl->read(map);
}

QString LegendItemInfo::toJson() const
{
    return variant_map_to_json(m_impl->to_variant_map());
}

bool LegendItemInfo::isEmpty() const
{
    return m_impl->is_empty();
}

QString LegendItemInfo::contentType() const
{
    return m_impl->content_type;
}

QString LegendItemInfo::url() const
{
    return m_impl->url;
}

QString LegendItemInfo::label() const
{
    return m_impl->label;
}

QImage LegendItemInfo::image() const
{
    return m_impl->image.copy();
}

QStringList LegendItemInfo::values() const
{
    QStringList texts;
    texts.reserve(m_impl->values.size());
    for (const QVariant& value : qAsConst(m_impl->values))
        texts.append(value.toString());
    return texts;
}

void LegendItemInfo::read(const QVariantMap& map)
{
    m_impl->read(map);
}

QVariantMap LegendItemInfo::to_variant_map() const
{
    return m_impl->to_variant_map();
}

} // namespace VexaRuntimeQt
