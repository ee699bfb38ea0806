import QtQuick 2.3

import "../Portal"

// The portal's sign-in page as the program's stack shows it. Pushed by its
// file from the application root, whose ids (app, mainStackView) it reaches.
PortalSignInView {
    property bool isPortalSignInView: true

    portal: app.portal
    settings: app.settings
    bannerColor: app.titleBarBackgroundColor

    onAccepted: {
    }

    onRejected: {
        portal.actionCallback = null;
        mainStackView.pop();
    }

    // Leaving the page any other way abandons the sign-in too. After a
    // successful one the action was taken before the page left.
    Component.onDestruction: {
        if (portal)
            portal.actionCallback = null;
    }
}
