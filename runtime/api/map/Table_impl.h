#pragma once

#include <QString>

namespace VexaRuntimeQt {

// One table of a service: its id and name.
class Table_impl
{
public:
    // "id" (int32, 0 when not convertible) and "name".
    void from_json(const QString& json);
    // {"id": id, "name": name}.
    QString to_json() const;
    // "Tables [id=…, name=…]".
    QString to_string() const;

    int id = -1;
    QString name;
};

} // namespace VexaRuntimeQt
