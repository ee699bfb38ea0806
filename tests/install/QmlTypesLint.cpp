// Every type a module of the build registers with QML is described in the
// plugins.qmltypes beside its qmldir, which Qt Creator reads for completion:
// the module's plugin registers its types, and the names QML's type registry
// then holds for the module must all stand among the file's exports. The
// file names Qt Quick among its dependencies and describes none of the
// classes Qt Quick's own file describes, which Qt Creator reads from there.
#include <QtQml/private/qhashedstring_p.h>
#include <QtQml/private/qqmlmetatype_p.h>

#include <QFile>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QQmlExtensionInterface>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QSet<QString> exportedNames(const QString& qmltypesPath)
{
    QFile file(qmltypesPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> names;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression exportsLine(QStringLiteral("exports: \\[([^\\]]*)\\]"));
    static const QRegularExpression exportName(QStringLiteral("\"(?:[\\w.]+/)?(\\w+) \\d+\\.\\d+\""));
    for (auto line = exportsLine.globalMatch(text); line.hasNext();)
        for (auto name = exportName.globalMatch(line.next().captured(1)); name.hasNext();)
            names.insert(name.next().captured(1));
    return names;
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The class names of the file's components ("Component { name: ..." on the
// component's line or among its first members).
QSet<QString> describedClasses(const QString& qmltypesPath)
{
    static const QRegularExpression componentName(
        QStringLiteral("^    Component \\{(?:[^\\n]*?| *\\n(?:        (?!name:)[^\\n]*\\n)*        )name: \"([\\w:]+)\""),
        QRegularExpression::MultilineOption);
    QSet<QString> names;
    for (auto match = componentName.globalMatch(fileText(qmltypesPath)); match.hasNext();)
        names.insert(match.next().captured(1));
    return names;
}

QString moduleFolder(const QString& uri)
{
    return QString::fromUtf8(TALLYFORM_QML_DIR) + QLatin1Char('/')
        + QString(uri).replace(QLatin1Char('.'), QLatin1Char('/'));
}

class QmlTypesLint : public testing::TestWithParam<const char*>
{
};

TEST_P(QmlTypesLint, every_registered_type_is_described)
{
    const QString uri = QString::fromLatin1(GetParam());
    const QString moduleDir = moduleFolder(uri);

    // The plugin registers its types as the engine would have it do on an
    // import, without the engine's start of what the module uses (Qt
    // WebEngine, for the web view).
    QFile qmldir(moduleDir + QStringLiteral("/qmldir"));
    ASSERT_TRUE(qmldir.open(QIODevice::ReadOnly)) << qmldir.fileName().toStdString();
    static const QRegularExpression pluginLine(QStringLiteral("^plugin (\\S+)$"), QRegularExpression::MultilineOption);
    const QString plugin = pluginLine.match(QString::fromUtf8(qmldir.readAll())).captured(1);
    ASSERT_FALSE(plugin.isEmpty()) << "no plugin in " << qmldir.fileName().toStdString();
    QPluginLoader loader(moduleDir + QStringLiteral("/lib") + plugin + QStringLiteral(".so"));
    auto* extension = qobject_cast<QQmlExtensionInterface*>(loader.instance());
    ASSERT_NE(extension, nullptr) << loader.errorString().toStdString();
    extension->registerTypes(uri.toUtf8().constData());

    const QSet<QString> described = exportedNames(moduleDir + QStringLiteral("/plugins.qmltypes"));
    ASSERT_FALSE(described.isEmpty()) << "no exports in " << moduleDir.toStdString() << "/plugins.qmltypes";
    int registered = 0;
    for (const QQmlType& type : QQmlMetaType::qmlTypes()) {
        if (type.module() != uri || type.elementName().isEmpty())
            continue;
        ++registered;
        EXPECT_TRUE(described.contains(type.elementName()))
            << uri.toStdString() << " registers " << type.elementName().toStdString()
            << ", which its plugins.qmltypes does not describe";
    }
    EXPECT_GT(registered, 0) << uri.toStdString() << " registered nothing";
}

TEST_P(QmlTypesLint, qt_quick_is_a_dependency_not_a_copy)
{
    const QString path = moduleFolder(QString::fromLatin1(GetParam())) + QStringLiteral("/plugins.qmltypes");
    static const QRegularExpression dependencies(
        QStringLiteral("^    dependencies: \\[([^\\]]*)\\]"), QRegularExpression::MultilineOption);
    const QString named = dependencies.match(fileText(path)).captured(1);
    EXPECT_TRUE(named.contains(QRegularExpression(QStringLiteral("\"QtQuick 2\\.\\d+\""))))
        << path.toStdString() << " names no Qt Quick among its dependencies: [" << named.toStdString() << "]";

    const QSet<QString> qtQuick = describedClasses(
        QLibraryInfo::location(QLibraryInfo::Qml2ImportsPath) + QStringLiteral("/QtQuick.2/plugins.qmltypes"));
    ASSERT_TRUE(qtQuick.contains(QStringLiteral("QQuickItem"))) << "Qt Quick's own plugins.qmltypes was not read";
    const QSet<QString> described = describedClasses(path);
    ASSERT_FALSE(described.isEmpty()) << "no components in " << path.toStdString();
    for (const QString& name : described)
        EXPECT_FALSE(qtQuick.contains(name)) << path.toStdString() << " describes Qt Quick's " << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modules, QmlTypesLint,
    testing::Values("Terrix.Velkit", "Terrix.Velkit.Runtime", "Terrix.Loomcraft", "Terrix.Velkit.Networking",
        "Terrix.Velkit.WebView", "Terrix.Velkit.Multimedia", "Terrix.Velkit.Sensors", "Terrix.Velkit.Desktop",
        "Terrix.Velkit.Barcodes"),
    [](const testing::TestParamInfo<const char*>& info) {
        return QString::fromLatin1(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

} // namespace
