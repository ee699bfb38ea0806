#pragma once

#include "base/VelkitObject.h"

class AppletsPlayerSettings;

// The interface of a program that plays apps, as apps reach it from QML
// through the framework singleton's player: its settings and its report of
// an app that cannot be played. A player implements settings().
class AppletsPlayer : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(AppletsPlayerSettings* settings READ settings NOTIFY settingsChanged)

public:
    explicit AppletsPlayer(QObject* parent = nullptr);

    virtual AppletsPlayerSettings* settings() const = 0;

    // Writes pending changes and reads those made by others, then tells
    // everything bound to the settings to read them again.
    Q_INVOKABLE void syncSettings();

signals:
    void settingsChanged();
    void playError(const QString& error);

public slots:
    virtual void onSettingsChanged();
};
