/*
 * Passes both constructors straight to QSettings and lets script trigger QSettings::sync through
 * synchronize.
 */
#include "SettingsBase.h"

SettingsBase::SettingsBase(QObject* parent)
    : QSettings(parent)
{ }

SettingsBase::SettingsBase(const QString& fileName, QSettings::Format format, QObject* parent)
    : QSettings(fileName, format, parent)
{ }

void SettingsBase::synchronize()
{
    sync();
}
