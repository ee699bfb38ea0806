/*
 * Combines the "desktop" settings with the command line's show option and opens the window
 * accordingly. fromAppInfo() fills the fields, showMode() picks the mode without touching a
 * window, and apply() acts on both.
 */
#include "WindowSettings.h"

#include <QWindow>

WindowSettings WindowSettings::fromAppInfo(const QVariantMap& appInfo)
{
    // A missing level converts to an empty map, so the defaults below apply wherever the chain
    // breaks off.
    const QVariantMap desktop
        = appInfo.value(QStringLiteral("display")).toMap().value(QStringLiteral("desktop")).toMap();
    WindowSettings settings;
    settings.minimumWidth = desktop.value(QStringLiteral("minimumWidth"), 0).toInt();
    settings.minimumHeight = desktop.value(QStringLiteral("minimumHeight"), 0).toInt();
    settings.fullScreen = desktop.value(QStringLiteral("fullScreen"), false).toBool();
    return settings;
}

WindowSettings::ShowMode WindowSettings::showMode(const QString& showOption) const
{
    const QString option = showOption.toLower();
    if (option == QLatin1String("minimized"))
        return ShowMode::Minimized;
    if (option == QLatin1String("maximized"))
        return ShowMode::Maximized;
    if (option == QLatin1String("normal"))
        return ShowMode::Normal;
    // Reached by options not matched above: with fullScreen set, "default" or a misspelt word
    // opens full screen, while "Normal" has already returned.
    if (option == QLatin1String("fullscreen") || fullScreen)
        return ShowMode::FullScreen;
    return ShowMode::Default;
}

void WindowSettings::apply(QWindow& window, const QString& showOption) const
{
    // Zero or less leaves the window's own minimum alone. The minimums are set before the window
    // is shown, so it opens with them in force.
    if (minimumWidth > 0)
        window.setMinimumWidth(minimumWidth);
    if (minimumHeight > 0)
        window.setMinimumHeight(minimumHeight);

    switch (showMode(showOption)) {
    case ShowMode::Minimized:
        window.showMinimized();
        break;
    case ShowMode::Maximized:
        window.showMaximized();
        break;
    case ShowMode::Normal:
        window.showNormal();
        break;
    case ShowMode::FullScreen:
        window.showFullScreen();
        break;
    case ShowMode::Default:
        // On a desktop platform show() keeps the window state already set, so the maximised state
        // from WindowPlacement::applyTo() survives here; showNormal() would clear it.
        window.show();
        break;
    }
}
