#include "core/LayerSyncInfo.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "vocabulary/latin1_literal.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String id_key { "id"_latin1 };
constexpr QLatin1String server_gen_key { "serverGen"_latin1 };
constexpr QLatin1String client_gen_key { "clientGen"_latin1 };
constexpr QLatin1String sync_direction_key { "syncDirection"_latin1 };

} // namespace

struct LayerSyncInfo::Record
{
    qint32 id = -1;
    qint64 server_gen = 0;
    qint32 client_gen = 0;
    // What the reader makes of a direction it does not know.
    SyncDirection sync_direction = SyncDirectionBidirectional;
};

LayerSyncInfo::LayerSyncInfo()
    : m_record(std::make_unique<Record>())
{ }

LayerSyncInfo::LayerSyncInfo(const LayerSyncInfo& other)
    : m_record(std::make_unique<Record>(*other.m_record))
{ }

LayerSyncInfo& LayerSyncInfo::operator=(const LayerSyncInfo& other)
{
    *m_record = *other.m_record;
    return *this;
}

LayerSyncInfo::~LayerSyncInfo() = default;

int LayerSyncInfo::layerId() const
{
    return m_record->id;
}

void LayerSyncInfo::setLayerId(int id)
{
    m_record->id = id;
}

SyncDirection LayerSyncInfo::syncDirection() const
{
    return m_record->sync_direction;
}

void LayerSyncInfo::setSyncDirection(SyncDirection direction)
{
    m_record->sync_direction = direction;
}

qint64 LayerSyncInfo::serverGen() const
{
    return m_record->server_gen;
}

void LayerSyncInfo::setServerGen(qint64 generation)
{
    m_record->server_gen = generation;
}

bool LayerSyncInfo::isEmpty() const
{
    return m_record->id == -1 && m_record->server_gen == 0 && m_record->client_gen == 0;
}

QString LayerSyncInfo::toJson() const
{
    return variant_map_to_json({
        { id_key, m_record->id },
        { server_gen_key, qlonglong(m_record->server_gen) },
        { client_gen_key, m_record->client_gen },
        { sync_direction_key, sync_direction_to_string(m_record->sync_direction) },
    });
}

void LayerSyncInfo::setJson(const QString& json)
{
    QVariantMap info;
    // Members read before a syntax error are used.
    json_to_variant_map(info, json);
    m_record->id = variant_to_int32(info.value(id_key));
    m_record->server_gen = variant_to_int64(info.value(server_gen_key));
    m_record->client_gen = variant_to_int32(info.value(client_gen_key));
    const QString direction = info.value(sync_direction_key).toString();
    if (!direction.isEmpty())
        m_record->sync_direction = sync_direction_from_string(direction);
}

} // namespace VexaRuntimeQt
