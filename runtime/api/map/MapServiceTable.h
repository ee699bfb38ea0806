#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Table_impl;

// One table of a map service. Copies are deep.
class MapServiceTable
{
public:
    MapServiceTable();
    MapServiceTable(const MapServiceTable& other);
    MapServiceTable& operator=(const MapServiceTable& other);
    ~MapServiceTable();

    void fromJson(const QString& json);
    QString toJson() const;
    QString toString() const;

    int id() const;
    QString name() const;

private:
    std::shared_ptr<Table_impl> m_impl;
};

} // namespace VexaRuntimeQt
