/*
 * Turns an entry's name into a relative path and decides whether that path may be written under a
 * folder. cleanedName and isSafeRelative work on the text alone, and isSafeRelative expects what
 * cleanedName returns; staysInside asks the disk.
 */
#include "ZipEntryPath.h"

#include <QDir>
#include <QFileInfo>

QString ZipEntryPath::cleanedName(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QDir::cleanPath(path);
    if (path == QLatin1String("."))
        return QString();
    return path;
}

bool ZipEntryPath::isSafeRelative(const QString& cleanedName)
{
    if (cleanedName.startsWith(QLatin1Char('/')))
        return false;
    // cleanPath leaves ".." steps only at the front of a relative path, so the start is all that
    // needs testing: "a/../../b" arrives as "../b".
    if (cleanedName == QLatin1String("..") || cleanedName.startsWith(QLatin1String("../")))
        return false;
    // "C:" and "C:/..." name another drive wherever the archive is opened on
    // Windows; refuse them everywhere so archives behave alike.
    if (cleanedName.size() >= 2 && cleanedName.at(1) == QLatin1Char(':') && cleanedName.at(0).isLetter()
        && cleanedName.at(0).unicode() < 128)
        return false;
    return true;
}

bool ZipEntryPath::staysInside(const QString& canonicalRoot, const QString& path)
{
    if (canonicalRoot.isEmpty())
        return false;
    const QString prefix = canonicalRoot.endsWith(QLatin1Char('/')) ? canonicalRoot : canonicalRoot + QLatin1Char('/');
    QString current = QDir::cleanPath(path);
    for (;;) {
        const QFileInfo info(current);
        // exists() follows links and is false for a dangling one, so isSymLink() stops the climb
        // there; its canonical path is then empty.
        if (info.isSymLink() || info.exists()) {
            const QString resolved = info.canonicalFilePath();
            if (resolved.isEmpty())
                return false;
            return resolved == canonicalRoot || resolved.startsWith(prefix);
        }
        const QString parent = info.path();
        if (parent == current)
            return false;
        current = parent;
    }
}
