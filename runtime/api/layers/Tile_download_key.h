#pragma once

#include <QHash>
#include <QString>

namespace VexaRuntimeQt {

// A tile the application named by URL, while its download runs.
struct Tile_download_key
{
    int kind = -1;
    int level = 0;
    int row = 0;
    int col = 0;

    bool operator==(const Tile_download_key& other) const
    {
        return kind == other.kind && level == other.level && row == other.row && col == other.col;
    }
};

inline uint qHash(const Tile_download_key& key, uint seed = 0)
{
    Q_UNUSED(seed)
    return qHash(QStringLiteral("%1,%2,%3").arg(key.level).arg(key.row).arg(key.col), 0);
}

} // namespace VexaRuntimeQt
