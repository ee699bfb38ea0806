#include "AppletsPlayer.h"

#include "AppletsPlayerSettings.h"

AppletsPlayer::AppletsPlayer(QObject* parent)
    : VelkitObject(parent)
{ }

void AppletsPlayer::syncSettings()
{
    if (AppletsPlayerSettings* playerSettings = settings())
        playerSettings->synchronize();
    emit settingsChanged();
}

void AppletsPlayer::onSettingsChanged() { }
