#pragma once

// Tile packages for the map and layer tests, written by
// tests/runtime/qml/tools/tile_package_writer.py: three levels of 256-pixel
// tiles over a square of 4 x 4 tiles at level 0, each tile one colour.

#include <QColor>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace TilePackage {

// Level-0 resolution: map units a pixel.
inline double baseResolution(int wkid)
{
    return wkid == 4326 ? 0.001 : 100.0;
}

// The side of the package's square in map units.
inline double side(int wkid)
{
    return baseResolution(wkid) * 256 * 4;
}

// The writer's colour of a tile.
inline QColor tileColour(int level, int row, int column)
{
    return QColor(40 + 60 * level, 8 + 16 * row, 8 + 16 * column);
}

// Writes the package; truncateTo > 0 keeps only that many bytes.
inline bool write(const QString& path, int wkid, qint64 truncateTo = 0)
{
    QStringList arguments { QStringLiteral(TF_SOURCE_DIR "/tests/runtime/qml/tools/tile_package_writer.py"), path,
        QString::number(wkid) };
    if (truncateTo > 0)
        arguments << QStringLiteral("--truncate") << QString::number(truncateTo);
    // The writer runs without whatever the test runs under (a preloaded
    // leak checker, say).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("LD_PRELOAD"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStandardPaths::findExecutable(QStringLiteral("python3")), arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace TilePackage
