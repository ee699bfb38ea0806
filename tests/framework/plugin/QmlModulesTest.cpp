// Every QML module the build makes, loaded together into one engine the way a
// program with many plugins does: no registration may warn, and each plugin
// may export nothing but its entry points.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStringList>
#include <QVersionNumber>
#include <memory>

namespace {

const QString kQmlDir = QStringLiteral(TALLYFORM_QML_DIR);

struct Module
{
    QString uri;
    QString version;
    QStringList pluginFiles;
};

// The modules below the import folder: each folder with a qmldir, its lowest
// type version (1.0 for modules whose types a plugin registers) and the
// plugin libraries it names.
QList<Module> builtModules()
{
    QList<Module> modules;
    QDirIterator it(kQmlDir, { QStringLiteral("qmldir") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        Module module;
        QVersionNumber lowest;
        const QString folder = QFileInfo(path).absolutePath();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() >= 2 && words[0] == QLatin1String("module")) {
                module.uri = words[1];
            } else if (words.size() >= 2 && words[0] == QLatin1String("plugin")) {
                module.pluginFiles << QDir(folder).filePath(QStringLiteral("lib%1.so").arg(words[1]));
            } else if (words.size() == 3 && words[0].at(0).isUpper()) {
                const QVersionNumber version = QVersionNumber::fromString(words[1]);
                if (!version.isNull() && (lowest.isNull() || version < lowest))
                    lowest = version;
            }
        }
        module.version = lowest.isNull() ? QStringLiteral("1.0") : lowest.toString();
        if (!module.uri.isEmpty())
            modules << module;
    }
    return modules;
}

QStringList warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << message;
}

TEST(QmlModules, AllLoadIntoOneEngineWithoutWarnings)
{
    const QList<Module> modules = builtModules();
    ASSERT_FALSE(modules.isEmpty());

    QString source = QStringLiteral("import QtQml 2.15\n");
    for (int i = 0; i < modules.size(); ++i) {
        // Qt WebView's library starts Qt WebEngine as it loads, which a
        // process must set up before its application object exists; the
        // web view module has its own runner that does (tests/plugins/webview).
        if (modules[i].uri == QLatin1String("Terrix.Velkit.WebView"))
            continue;
        source += QStringLiteral("import %1 %2 as M%3\n").arg(modules[i].uri, modules[i].version).arg(i);
    }
    source += QStringLiteral("QtObject {}\n");

    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    {
        QQmlEngine engine;
        engine.addImportPath(kQmlDir);
        QQmlComponent component(&engine);
        component.setData(source.toUtf8(), QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString() << source.toStdString();
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST(QmlModules, PluginsExportOnlyTheirEntryPoints)
{
    const QStringList entryPoints { QStringLiteral("qt_plugin_instance"), QStringLiteral("qt_plugin_query_metadata") };
    int plugins = 0;
    for (const Module& module : builtModules()) {
        for (const QString& path : module.pluginFiles) {
            ++plugins;
            QProcess nm;
            nm.start(QStringLiteral("nm"), { QStringLiteral("-D"), QStringLiteral("--defined-only"), path });
            ASSERT_TRUE(nm.waitForFinished(60000)) << path.toStdString();
            ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
            QStringList exported;
            const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'));
            for (const QString& line : lines) {
                const QStringList words = line.simplified().split(QLatin1Char(' '));
                // Version definitions (type A) name no symbol.
                if (words.size() == 3 && words[1] != QLatin1String("A"))
                    exported << words[2].section(QLatin1Char('@'), 0, 0);
            }
            exported.sort();
            EXPECT_EQ(exported, entryPoints) << path.toStdString();
        }
    }
    EXPECT_GT(plugins, 0);
}

} // namespace
