import QtQuick 2.9
import Terrix.Velkit 1.0

// Where the portal's refresh token is kept between runs: the desktop's
// secret store, under the settings key's name. A settings file of an older
// version may hold the token in plain under that key; it is still read, and
// moves into the secret store when there is one. Without a secret store the
// token is kept nowhere, and never in the settings in its place.
QtObject {
    id: signInStore

    property Settings settings
    property string key

    // The stored refresh token, or the empty text.
    function read() {
        if (!settings)
            return "";
        if (secretStore.available) {
            var stored = secretStore.read(key);
            if (stored !== undefined && stored !== null)
                return String(stored);
        }
        var plain = settings.value(key, "");
        plain = plain ? String(plain) : "";
        if (plain !== "" && secretStore.available && secretStore.write(key, plain))
            settings.remove(key);
        return plain;
    }

    // Keeps the token (an empty one removes it); the settings never hold it.
    function write(refreshToken) {
        if (!settings)
            return;
        settings.remove(key);
        if (refreshToken)
            secretStore.write(key, refreshToken);
        else
            secretStore.remove(key);
    }

    function remove() {
        if (!settings)
            return;
        secretStore.remove(key);
        settings.remove(key);
    }

    property SecretStore secretStore: SecretStore {}
}
