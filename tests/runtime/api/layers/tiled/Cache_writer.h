#pragma once

// Tile caches for the tests, written by the engine tests' compact-cache
// writer (tests/runtime/engine/map_renderer/tiles/tools): a cache folder
// with two levels (resolutions 2 and 1, web mercator), its tile package,
// and a package that also carries a legend of its own.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace VexaRuntimeQt::test {

inline bool run_tool(const QString& program, const QStringList& arguments, const QString& folder = QString())
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Writes the cache of `kind` (full5, tpk_stored, tpk_zip64, ...) into out:
// out/tree/Layers is the cache folder, out/cache.tpk the package.
inline bool write_cache(const QString& out, const QString& kind)
{
    return run_tool(QStandardPaths::findExecutable(QStringLiteral("python3")),
        { QStringLiteral(TF_SOURCE_DIR "/tests/runtime/engine/map_renderer/tiles/tools/compact_cache_writer.py"), out,
            kind });
}

inline QString cache_folder(const QString& out)
{
    return out + QStringLiteral("/tree/Layers");
}

// The legend of the package that has one: two sub-layers.
inline QByteArray package_legend()
{
    return R"({"layers":[{"layerId":0,"layerName":"Roads","layerType":"Feature Layer","minScale":0,"maxScale":0,)"
           R"("legend":[{"label":"Road","url":"r","imageData":"","contentType":"image/png","height":20,"width":20}]},)"
           R"({"layerId":1,"layerName":"Rivers","layerType":"Feature Layer","minScale":50000,"maxScale":0,)"
           R"("legend":[{"label":"River","url":"w","imageData":"","contentType":"image/png","height":20,"width":20}]}]})";
}

// The cache folder packed as out/legend.tpk with a "mapserver.json" that
// holds package_legend().
inline bool write_package_with_legend(const QString& out)
{
    if (!write_cache(out, QStringLiteral("full5")))
        return false;
    QFile description(cache_folder(out) + QStringLiteral("/mapserver.json"));
    if (!description.open(QIODevice::WriteOnly))
        return false;
    description.write(R"({"contents":{},"resources":[{"name":"legend","contents":)" + package_legend() + "}]}");
    description.close();
    return run_tool(QStandardPaths::findExecutable(QStringLiteral("zip")),
        { QStringLiteral("-0"), QStringLiteral("-r"), QStringLiteral("-q"), out + QStringLiteral("/legend.tpk"),
            QStringLiteral("Layers") },
        out + QStringLiteral("/tree"));
}

} // namespace VexaRuntimeQt::test
