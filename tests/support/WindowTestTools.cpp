/*
 * Starts child programs, hands out a scratch folder and compares images for QML tests. Both
 * program runs block the caller for up to two minutes and pass the child's output through to the
 * runner's own. renderCase leaves its JSON beside the PNG, and compareImages can then take that
 * PNG as one of its two files.
 */
#include "WindowTestTools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>

int WindowTestTools::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    // A program that cannot be started also ends here, since waitForFinished then returns false,
    // and so does one that crashed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

QString WindowTestTools::environment(const QString& name) const
{
    return qEnvironmentVariable(qPrintable(name));
}

QString WindowTestTools::scratchFolder()
{
    const QString kept = qEnvironmentVariable("TALLYFORM_WINDOW_FRAMES");
    if (!kept.isEmpty() && QDir().mkpath(kept))
        return kept;
    // Created on the first call that gets this far, then shared by later calls and removed when
    // the process destroys its statics.
    static QTemporaryDir folder;
    return folder.path();
}

bool WindowTestTools::renderCase(const QVariantMap& renderCase, const QString& png)
{
    const QString program = qEnvironmentVariable("TALLYFORM_RENDER_CASE");
    if (program.isEmpty())
        return false;
    const QString json = png + QStringLiteral(".case.json");
    QFile file(json);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject::fromVariantMap(renderCase)).toJson());
    // Closed before the child starts, so that the buffered JSON is on disk when it is read.
    file.close();
    // The engine draws offscreen on its own EGL display, away from the
    // window's X server.
    QProcess render;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("EGL_PLATFORM"), QStringLiteral("surfaceless"));
    environment.remove(QStringLiteral("DISPLAY"));
    render.setProcessEnvironment(environment);
    render.setProcessChannelMode(QProcess::ForwardedChannels);
    render.start(program, { json, png });
    return render.waitForFinished(120000) && render.exitStatus() == QProcess::NormalExit && render.exitCode() == 0;
}

QVariantMap WindowTestTools::compareImages(
    const QString& first, const QString& second, int tolerance, const QRect& region)
{
    const QImage a = QImage(first).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(second).convertToFormat(QImage::Format_ARGB32);
    // An unreadable second file is caught by the size test: a null image is 0 by 0, and the first
    // is not null by then.
    if (a.isNull() || a.size() != b.size())
        return { { QStringLiteral("size"), -1 } };
    const QRect compared = region.isNull() ? a.rect() : region.intersected(a.rect());
    int differing = 0;
    int worst = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        for (int x = compared.left(); x <= compared.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Channels 10, 20, 30, 255 against 12, 20, 25, 255 give 5: counted as differing at
            // tolerance 4, not at 5.
            const int d = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
            differing += d > tolerance ? 1 : 0;
            worst = std::max(worst, d);
        }
    }
    return { { QStringLiteral("size"), compared.width() * compared.height() },
        { QStringLiteral("differing"), differing }, { QStringLiteral("worst"), worst } };
}
