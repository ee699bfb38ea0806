#pragma once

#include <QVariantMap>

class QWindow;

// How the main window opens: the show option of the command line and the
// "display"/"desktop" settings of the application information.
class WindowSettings
{
public:
    enum class ShowMode { Default, Minimized, Maximized, Normal, FullScreen };

    static WindowSettings fromAppInfo(const QVariantMap& appInfo);

    // The show option decides, lowered; "fullScreen" turns every other value
    // into full screen, but not minimized, maximized or normal.
    ShowMode showMode(const QString& showOption) const;

    void apply(QWindow& window, const QString& showOption) const;

    int minimumWidth = 0;
    int minimumHeight = 0;
    bool fullScreen = false;
};
