// A child for the kill tests: writes one file over and over through a
// framework path until it is killed. After the first complete write it prints
// "ready" so the parent kills it while it is writing, not while it starts.
//
//   tallyform_kill_child text|json|appinfo <target>
//   tallyform_kill_child extract <output folder> <archive> <archive>
//
// Every write n holds content the parent can check as a whole: text is
// kPayloadSize times one letter, JSON carries that payload beside its number.

#include "archive/ZipReader.h"
#include "files/FileFolder.h"
#include "apps/AppInfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QVariantMap>

#include <cstdio>

namespace {

constexpr int kPayloadSize = 256 * 1024;

QString payload(int n)
{
    return QString(kPayloadSize, QChar(QLatin1Char(char('a' + n % 26))));
}

QVariantMap jsonContent(int n)
{
    return { { QStringLiteral("n"), n }, { QStringLiteral("payload"), payload(n) } };
}

bool writeOnce(const QStringList& args, int n)
{
    const QString mode = args.value(1);
    const QFileInfo target(args.value(2));
    FileFolder folder(target.absolutePath());
    if (mode == QLatin1String("text"))
        return folder.writeTextFile(target.fileName(), payload(n));
    if (mode == QLatin1String("json"))
        return folder.writeJsonFile(target.fileName(), jsonContent(n));
    if (mode == QLatin1String("appinfo")) {
        AppInfo info(args.value(2), nullptr);
        info.setItemInfo(jsonContent(n));
        return info.write();
    }
    if (mode == QLatin1String("extract")) {
        ZipReader reader;
        reader.setPath(args.value(3 + n % 2));
        return reader.extractAll(args.value(2));
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    for (int n = 0;; ++n) {
        if (!writeOnce(args, n))
            return 1;
        if (n == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
