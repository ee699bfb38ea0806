#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reading and writing shared by the framework's file, settings and
// JSON helpers. Diagnostics go to "Terrix.Runtime.Utility".
class FileUtility
{
public:
    // The whole content; empty when the file is missing or cannot be opened.
    static QByteArray readFile(const QString& path);

    // Replaces the file's content; true only when every byte was written.
    static bool writeFile(const QString& path, const QByteArray& bytes);

    static QString readTextFile(const QString& path);
    static bool writeTextFile(const QString& path, const QString& text);
};
