/*
 * Runs an outside program on a file and turns its standard output into values a test can compare;
 * a program that fails or overruns its minute counts as having printed nothing, which gives an
 * empty result.
 */
#include "ImageOracle.h"

#include <QJsonDocument>
#include <QProcess>

namespace ImageOracle {

namespace {

QByteArray runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

} // namespace

QList<Frame> identify(const QString& path)
{
    QList<Frame> frames;
    // The doubled backslash hands identify the two characters \n, which it prints as a line break
    // after each frame, so "16 16 True PNG" is one opaque frame of 16 by 16.
    const QString output = QString::fromUtf8(runTool(QStringLiteral(IMAGE_ORACLE_IDENTIFY),
        { QStringLiteral("-format"), QStringLiteral("%w %h %[opaque] %m\\n"), path }));
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() != 4)
            continue;
        frames.append({ words[0].toInt(), words[1].toInt(),
            words[2].compare(QLatin1String("true"), Qt::CaseInsensitive) == 0, words[3] });
    }
    return frames;
}

QJsonObject contentsJson(const QString& path)
{
    return QJsonDocument::fromJson(
        runTool(QStringLiteral(IMAGE_ORACLE_PYTHON), { QStringLiteral(IMAGE_ORACLE_CONTENTS_SCRIPT), path }))
        .object();
}

} // namespace ImageOracle
