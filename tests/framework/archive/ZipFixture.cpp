#include "ZipFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

const char* const kWriter = R"(
import base64, json, sys, zipfile
layout = json.load(sys.stdin)
with zipfile.ZipFile(layout["path"], "w") as archive:
    for entry in layout["entries"]:
        info = zipfile.ZipInfo(entry["name"], tuple(entry["date"]))
        info.compress_type = zipfile.ZIP_STORED if entry["stored"] else zipfile.ZIP_DEFLATED
        if entry["name"].endswith("/"):
            info.external_attr = (0o40755 << 16) | 0x10
        archive.writestr(info, base64.b64decode(entry["data"]))
)";

} // namespace

bool ZipFixture::write(const QString& path, const QList<ZipFixtureEntry>& entries)
{
    QJsonArray list;
    for (const ZipFixtureEntry& entry : entries) {
        const QDate d = entry.date.date();
        const QTime t = entry.date.time();
        list.append(QJsonObject {
            { QStringLiteral("name"), entry.name },
            { QStringLiteral("data"), QString::fromLatin1(entry.data.toBase64()) },
            { QStringLiteral("stored"), entry.stored },
            { QStringLiteral("date"), QJsonArray { d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() } },
        });
    }
    const QJsonObject layout { { QStringLiteral("path"), path }, { QStringLiteral("entries"), list } };

    QProcess python;
    python.start(QStringLiteral(TALLYFORM_PYTHON3), { QStringLiteral("-c"), QString::fromUtf8(kWriter) });
    if (!python.waitForStarted()) {
        ADD_FAILURE() << "python3 did not start";
        return false;
    }
    python.write(QJsonDocument(layout).toJson());
    python.closeWriteChannel();
    python.waitForFinished();
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        ADD_FAILURE() << "zip fixture failed: " << python.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

bool ZipFixture::patch(const QString& path, const QByteArray& from, const QByteArray& to)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return false;
    }
    QByteArray bytes = file.readAll();
    const int at = bytes.indexOf(from);
    if (at < 0 || from.size() != to.size()) {
        ADD_FAILURE() << "patch does not apply to " << path.toStdString();
        return false;
    }
    bytes.replace(at, from.size(), to);
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

bool ZipFixture::prepend(const QString& path, const QByteArray& stub)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return false;
    }
    const QByteArray bytes = stub + file.readAll();
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

QByteArray ZipFixture::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
