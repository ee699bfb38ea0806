import QtQuick 2.9
import Terrix.Velkit 1.0

// What the portal keeps between runs under its settings group: the chosen
// portal and its flags, the last user name, and the stored sign-in (the
// refresh token, in the desktop's secret store, and the date it was kept).
// Without settings nothing is read or written.
QtObject {
    id: stored

    // The Portal whose choices these are.
    property Item portal
    readonly property Settings settings: portal ? portal.settings : null
    readonly property string group: portal ? portal.settingsGroup : ""

    // The stored refresh token, or the empty text.
    function refreshToken() {
        return signInStore.read();
    }

    function dateSaved() {
        return settings ? settings.value(group + portal.keyDateSaved, "") : "";
    }

    function read() {
        if (!settings)
            return false;
        portal.portalUrl = settings.value(group + "/url", portal.kDefaultPortalUrl.toString());
        portal.name = settings.value(group + "/name", "Terrix Online");
        portal.ignoreSslErrors = settings.boolValue(group + "/ignoreSslErrors", false);
        portal.sslFingerprint = settings.value(group + "/sslFingerprint", "");
        portal.isPortal = settings.boolValue(group + "/isPortal", false);
        portal.supportsOAuth = settings.boolValue(group + "/supportsOAuth", true);
        console.log("Read portal settings:", portal.name, portal.portalUrl, "isPortal", portal.isPortal,
                    "ignoreSslErrors", portal.ignoreSslErrors, "supportsOAuth", portal.supportsOAuth);
        readUser();
        return true;
    }

    function write() {
        if (!settings)
            return false;
        console.log("Write portal settings:", portal.name, portal.portalUrl, "isPortal", portal.isPortal,
                    "ignoreSslErrors", portal.ignoreSslErrors, "supportsOAuth", portal.supportsOAuth);
        settings.setValue(group + "/url", portal.portalUrl.toString());
        settings.setValue(group + "/name", portal.name);
        settings.setValue(group + "/ignoreSslErrors", portal.ignoreSslErrors);
        settings.setValue(group + "/sslFingerprint", portal.sslFingerprint);
        settings.setValue(group + "/isPortal", portal.isPortal);
        settings.setValue(group + "/supportsOAuth", portal.supportsOAuth);
        return true;
    }

    function readUser() {
        if (!settings)
            return false;
        portal.username = settings.value(group + "/username", "");
        return true;
    }

    function writeUser() {
        if (settings)
            settings.setValue(group + "/username", portal.username);
    }

    // Keeps the sign-in for the next start (the refresh token only in the
    // secret store).
    function writeSignedInState() {
        if (!settings)
            return;
        console.log("Storing signed in values:", group);
        signInStore.write(portal.refreshToken);
        settings.setValue(group + portal.keyDateSaved, new Date().toString());
        writeUser();
    }

    function clearSignedInState() {
        if (!settings)
            return;
        console.log("Clearing signed in values:", group);
        signInStore.remove();
        settings.remove(group + portal.keyDateSaved);
        settings.remove(group + "/password");
    }

    property PortalSignInStore signInStore: PortalSignInStore {
        settings: stored.settings
        key: stored.group + (stored.portal ? stored.portal.keyRefreshToken : "")
    }
}
