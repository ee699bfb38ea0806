import QtQuick 2.3
import Terrix.Velkit 1.0

// The portal client's sign-in state: who is signed in, with which token, and
// the kept sign-in in the settings. This version talks to no server: it holds
// the state that a sign-in produces, asks for credentials when a sign-in is
// needed, and signs out. The requests that obtain and renew tokens join it
// with the portal client.
Item {
    id: _portal

    property App app
    property Settings settings
    property string clientId
    property string settingsGroup: "Portal"

    readonly property string keyRefreshToken: "/refreshToken"
    readonly property string keyDateSaved: "/dateSaved"

    property string token
    property string refreshToken
    property url tokenServicesUrl
    property var info: null
    property var user: null
    property bool canPublish: false
    property string signInReason

    readonly property bool signedIn: token.length > 0 && info !== null && info !== undefined
                                     && user !== null && user !== undefined

    signal credentialsRequest()
    signal error(var error)

    // A kept sign-in is a refresh token from an earlier run. Without the token
    // requests there is none to renew, so every sign-in asks.
    function canAutoSignIn() {
        return false;
    }

    // Signs in silently from a kept sign-in while online. There is never one
    // to use yet (see canAutoSignIn), so this only says so.
    function autoSignIn() {
        console.log("autoSignIn: no kept sign-in");
    }

    function signIn(reason, prompt) {
        signInReason = reason ? reason : "";
        console.log("signIn:", signInReason);
        if (!prompt && canAutoSignIn())
            autoSignIn();
        else
            credentialsRequest();
    }

    function signOut(reset) {
        console.log("signOut");
        token = "";
        user = null;
        canPublish = false;
        if (reset === true)
            tokenServicesUrl = "";
    }

    // Remembers when the sign-in was kept. A refresh token is a secret and is
    // never written to the settings file.
    function writeSignedInState() {
        if (!settings)
            return;
        console.log("Storing signed in values:", settingsGroup);
        settings.setValue(settingsGroup + keyDateSaved, new Date().toString());
    }

    function clearSignedInState() {
        if (!settings)
            return;
        console.log("Clearing signed in values:", settingsGroup);
        settings.remove(settingsGroup + keyRefreshToken);
        settings.remove(settingsGroup + keyDateSaved);
        settings.remove(settingsGroup + "/password");
    }

    visible: false
}
