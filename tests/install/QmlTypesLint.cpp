// Every type a module of the build registers with QML is described in the
// plugins.qmltypes beside its qmldir, which Qt Creator reads for completion:
// the module's plugin registers its types, and the names QML's type registry
// then holds for the module must all stand among the file's exports.
#include <QtQml/private/qhashedstring_p.h>
#include <QtQml/private/qqmlmetatype_p.h>

#include <QFile>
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

class QmlTypesLint : public testing::TestWithParam<const char*>
{
};

TEST_P(QmlTypesLint, every_registered_type_is_described)
{
    const QString uri = QString::fromLatin1(GetParam());
    const QString qmlDir = QString::fromUtf8(TALLYFORM_QML_DIR);
    const QString moduleDir = qmlDir + QLatin1Char('/') + QString(uri).replace(QLatin1Char('.'), QLatin1Char('/'));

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

INSTANTIATE_TEST_SUITE_P(Modules, QmlTypesLint,
    testing::Values("Terrix.Velkit", "Terrix.Velkit.Runtime", "Terrix.Loomcraft", "Terrix.Velkit.Networking",
        "Terrix.Velkit.WebView", "Terrix.Velkit.Multimedia", "Terrix.Velkit.Sensors", "Terrix.Velkit.Desktop",
        "Terrix.Velkit.Barcodes"),
    [](const testing::TestParamInfo<const char*>& info) {
        return QString::fromLatin1(info.param).replace(QLatin1Char('.'), QLatin1Char('_')).toStdString();
    });

} // namespace
