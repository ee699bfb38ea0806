import QtQuick 2.9

// The portals the user can sign in to: a list model for the views, kept in
// the settings as one JSON array under settingsGroup + "/portals". Until the
// stored list says otherwise it offers the default online portal. It holds
// one entry per address: a stored list with repeats (as earlier versions
// wrote them) reads back with the first of each, and adding a known address
// updates its entry.
Item {
    id: portalsList

    property var settings
    property string settingsGroup: "Portal"
    property alias model: portalsModel

    readonly property string kDefaultPortalUrl: "https://www.terrix.com"
    // Set by read(): the stored list replaces the default entry.
    property bool wasRead: false

    function defaultEntry() {
        return {
            url: kDefaultPortalUrl,
            name: "Terrix Online",
            ignoreSslErrors: false,
            isPortal: false,
            sslFingerprint: "",
            supportsOAuth: true
        };
    }

    function key() {
        return settingsGroup + "/portals";
    }

    function read() {
        if (!settings)
            return;

        // No list stored yet is the first start, not an error; only a list
        // that is not JSON is said in the log (and the default offered).
        var portals;
        var stored = String(settings.value(key(), "") || "");
        if (stored.trim() !== "") {
            try {
                portals = JSON.parse(stored);
            } catch (e) {
                console.warn("The stored portal list is not JSON, the default portal is offered:", e);
            }
        }
        if (!Array.isArray(portals))
            portals = [defaultEntry()];

        wasRead = true;
        portalsModel.clear();
        portals.forEach(function (portal) {
            if (!portal || typeof portal !== "object" || find(portal.url) >= 0)
                return;
            if (!portal.hasOwnProperty("ignoreSslErrors"))
                portal.ignoreSslErrors = false;
            if (!portal.hasOwnProperty("isPortal"))
                portal.isPortal = false;
            if (!portal.hasOwnProperty("supportsOAuth"))
                portal.supportsOAuth = true;
            if (typeof portal.sslFingerprint !== "string")
                portal.sslFingerprint = "";
            portalsModel.append(portal);
        });
    }

    // Only the five members of an entry are stored, in a fixed key order,
    // and the fingerprint of a certificate accepted despite its TLS errors
    // where the entry has one.
    function write() {
        if (!settings)
            return;

        var portals = [];
        for (var i = 0; i < portalsModel.count; i++) {
            var entry = portalsModel.get(i);
            var stored = {
                ignoreSslErrors: entry.ignoreSslErrors,
                isPortal: entry.isPortal,
                name: entry.name
            };
            if (entry.sslFingerprint)
                stored.sslFingerprint = entry.sslFingerprint;
            stored.supportsOAuth = entry.supportsOAuth;
            stored.url = entry.url;
            portals.push(stored);
        }
        settings.setValue(key(), JSON.stringify(portals));
    }

    function append(portalItem) {
        var index = find(portalItem.url);
        if (index < 0) {
            portalsModel.append(portalItem);
            index = portalsModel.count - 1;
        } else {
            portalsModel.set(index, portalItem);
        }
        write();
        return index;
    }

    function remove(index) {
        portalsModel.remove(index, 1);
        write();
    }

    // Exact text comparison: no normalisation of case or trailing slashes.
    function find(portalUrl) {
        var text = String(portalUrl);
        for (var i = 0; i < portalsModel.count; i++) {
            if (portalsModel.get(i).url === text)
                return i;
        }
        return -1;
    }

    ListModel {
        id: portalsModel

        // The owner's read() may have filled the model already: its
        // completion can run before this one.
        Component.onCompleted: {
            if (!portalsList.wasRead)
                append(portalsList.defaultEntry());
        }
    }
}
