#pragma once

#include <QIODevice>
#include <QSettings>

// The settings store's reader and writer for JSON settings files: one flat
// object whose member names are the full keys ("Camera/captureResolution" is
// one member), written indented in UTF-8 with the members in name order.
class JsonSettingsFormat
{
public:
    // A file that is not a JSON object reads as empty settings; it is first
    // renamed aside (".unreadable", then a number), so the next write cannot
    // replace the user's settings with nothing.
    static bool read(QIODevice& device, QSettings::SettingsMap& map);
    static bool write(QIODevice& device, const QSettings::SettingsMap& map);

    static QString keepAside(const QString& fileName);
};
