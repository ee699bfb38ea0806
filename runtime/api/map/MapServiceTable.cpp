#include "map/MapServiceTable.h"

#include "map/Table_impl.h"

namespace VexaRuntimeQt {

MapServiceTable::MapServiceTable()
    : m_impl(std::make_shared<Table_impl>())
{ }

MapServiceTable::MapServiceTable(const MapServiceTable& other)
    : m_impl(std::make_shared<Table_impl>(*other.m_impl))
{ }

MapServiceTable& MapServiceTable::operator=(const MapServiceTable& other)
{
    if (this != &other)
        m_impl = std::make_shared<Table_impl>(*other.m_impl);
    return *this;
}

MapServiceTable::~MapServiceTable() = default;

void MapServiceTable::fromJson(const QString& json)
{
    m_impl->from_json(json);
}

QString MapServiceTable::toJson() const
{
    return m_impl->to_json();
}

QString MapServiceTable::toString() const
{
    return m_impl->to_string();
}

int MapServiceTable::id() const
{
    return m_impl->id;
}

QString MapServiceTable::name() const
{
    return m_impl->name;
}

} // namespace VexaRuntimeQt
