#pragma once

#include <QSet>
#include <QString>

// The folder one extraction writes into: where each entry goes, and the
// folders made for the entries. Entry names come from outside, so each
// target is checked as ZipEntryPath says before anything is made for it.
// Archives hold thousands of entries in a few folders: a folder made and
// found inside is remembered, and an entry in it is checked again only when
// its own name is a symbolic link (resolving every entry's path anew cost
// some ten system calls per entry).
class ZipOutputFolder
{
public:
    enum class Target {
        Ready, // the entry's folder exists and the target lies inside
        Outside, // the name or an existing link leads out: nothing made
        NoFolder, // its folder could not be made
    };

    // Makes the folder (with its parents); false when it cannot be made.
    bool make(const QString& folder);
    const QString& path() const { return m_path; }

    // The path an entry of that cleaned name extracts to, under path().
    QString targetPath(const QString& cleanedName) const { return m_path + QLatin1Char('/') + cleanedName; }

    // Checks the target of a cleaned entry name and makes its folder (the
    // entry's own, for a folder entry).
    Target prepare(const QString& cleanedName, bool isFolder);

private:
    QString m_path;
    QString m_canonicalRoot;
    QSet<QString> m_ready; // folders made and found inside during this extraction
};
