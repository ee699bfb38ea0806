// The zip types as QML code uses them: through the built plugin.

#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <QJSValue>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <memory>

namespace {

TEST(ZipReaderQml, ExtractsWithSignalsAndDescribesEntries)
{
    QTemporaryDir temp;
    const QString path = temp.filePath(QStringLiteral("survey.zip"));
    ZipFixture::write(
        path, { { QStringLiteral("forms/"), "" }, { QStringLiteral("forms/a.json"), R"({"title":"Trees"})" } });

    QQmlEngine engine;
    // The import path has to be set before setData, which compiles the source and resolves its
    // imports.
    engine.addImportPath(QStringLiteral(TALLYFORM_QML_DIR));
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml 2.15
import Terrix.Velkit 1.0
QtObject {
    property var events: []
    property ZipReader reader: ZipReader {
        onProgress: events.push("progress " + fileName + " " + percent)
        onCompleted: events.push("completed")
        onError: events.push("error " + fileName + " " + result)
    }
    property ZipFileInfo empty: ZipFileInfo {}
    function run(path, out) {
        reader.path = path
        var info = reader.fileInfo("forms/a.json")
        return {
            ok: reader.extractAll(out),
            size: info.size,
            name: info.fileName,
            folder: info.path,
            title: reader.readJsonFile("forms/a.json").title,
            files: reader.fileNames,
            folders: reader.folderNames,
            emptyName: empty.filePath,
            crcError: ZipReader.CrcError,
            events: events
        }
    }
})",
        QUrl());
    // create() returns null when the source did not compile or an import was not found; the
    // component then holds the reason.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();

    QVariant result;
    // Parameters and results of an untyped QML function are QVariant, so the call has to use
    // exactly that type to find the function.
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "run", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, path),
        Q_ARG(QVariant, temp.filePath(QStringLiteral("out")))));
    // The returned JavaScript object arrives as a QJSValue inside the QVariant and needs
    // toVariant() before it can be read as a map.
    const QVariantMap map = result.value<QJSValue>().toVariant().toMap();
    EXPECT_TRUE(map.value(QStringLiteral("ok")).toBool());
    // {"title":"Trees"} is 17 bytes: two quoted words of 7, two braces and a colon.
    EXPECT_EQ(map.value(QStringLiteral("size")).toInt(), 17);
    EXPECT_EQ(map.value(QStringLiteral("name")).toString(), QStringLiteral("a.json"));
    EXPECT_EQ(map.value(QStringLiteral("folder")).toString(), QStringLiteral("forms"));
    EXPECT_EQ(map.value(QStringLiteral("title")).toString(), QStringLiteral("Trees"));
    EXPECT_EQ(map.value(QStringLiteral("files")).toStringList(), QStringList { "forms/a.json" });
    // No "." is listed, since no file lies at the top level of this archive.
    EXPECT_EQ(map.value(QStringLiteral("folders")).toStringList(), QStringList { "forms" });
    EXPECT_EQ(map.value(QStringLiteral("emptyName")).toString(), QString());
    EXPECT_EQ(map.value(QStringLiteral("crcError")).toInt(), -105);
    // The 17 bytes fit in one chunk, giving just 0 and 100. The folder entry reports no progress,
    // and neither does readJsonFile, which runs after extractAll but before the events are
    // returned.
    EXPECT_EQ(map.value(QStringLiteral("events")).toStringList(),
        QStringList({ "progress forms/a.json 0", "progress forms/a.json 100", "completed" }));
}

} // namespace
