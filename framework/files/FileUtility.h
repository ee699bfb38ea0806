#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QString>
#include <QUrl>

// Paths, path variables and whole files, shared by every framework type that
// takes a path or URL from QML. Diagnostics go to "Terrix.Runtime.Utility".
//
// A path may begin with a path-variable reference: "~" for the home folder, or
// "$" followed by a variable's name. Variables live in dynamic properties of
// the application object; with fallbacks, the default settings store, the
// environment and the built-in "HOME" and "TEMP" are consulted too.
class FileUtility
{
public:
    // Where a variable is defined, as pathVariableSource reports it.
    enum PathVariableSource {
        SourceUndefined = 0,
        SourceApplicationProperty = 1,
        SourceSettings = 2,
        SourceEnvironment = 3,
    };

    static QString pathVariable(const QString& name, const QString& defaultValue = QString(), bool useFallbacks = true);
    // An empty value makes the variable undefined again.
    static void setPathVariable(const QString& name, const QString& value);
    static int pathVariableSource(const QString& name, bool useFallbacks = true);

    // The path with its leading "~" or "$NAME" reference expanded. A
    // reference that names no defined variable gives an empty text, never the
    // rest of the path on its own (which would point at the file-system root).
    static QString resolvedPath(const QString& path, bool useFallbacks = true);
    static QString resolvedUrlPath(const QUrl& url, bool useFallbacks = true);
    static QUrl resolvedUrl(const QString& path, bool useFallbacks = true);

    // A local-file URL, or "qrc:///..." for a resource path.
    static QUrl pathUrl(const QString& path);
    static QUrl resourceUrl(const QString& path);

    static QString homePathVariable();
    // Returns whether the path exists.
    static bool setHomePath(const QString& path);

    // True when the folder exists afterwards, creating it with its parents.
    static bool ensureFolder(const QDir& folder);
    static bool ensureFolder(const QString& path);

    // Files larger than this are not read whole: a form, a list or a text
    // from outside could otherwise exhaust memory. The setting
    // "Terrix/Runtime/maximumReadSize" (bytes) overrides the default of
    // 256 MB; setMaximumReadSize overrides both (0 returns to them).
    static constexpr qint64 defaultMaximumReadSize = Q_INT64_C(256) * 1024 * 1024;
    static qint64 maximumReadSize();
    static void setMaximumReadSize(qint64 bytes);

    // The whole content; empty when the file is missing, cannot be opened or
    // is larger than maximumReadSize (which is logged).
    static QByteArray readFile(const QString& path);

    // Replaces the file's content through a temporary file renamed into place,
    // so a crash or a kill leaves the old content or the new one, never a
    // mix (only in a folder where no file can be made is an existing file
    // written in place). True only when every byte was written and the
    // rename succeeded.
    static bool writeFile(const QString& path, const QByteArray& bytes);

    static QString readTextFile(const QString& path);
    static bool writeTextFile(const QString& path, const QString& text);

    static bool setDateTime(const QString& path, const QDateTime& accessTime, const QDateTime& modificationTime);
    static bool setHidden(const QString& path, bool hidden);
};
