.pragma library
.import Terrix.Velkit 1.0 as VelkitModule

// The device and user properties that forms ask for by name (the preload
// "property" and the form function property()).

// The value of a device or user property that forms ask for by name (the
// preload "property" and the form function property()).
function systemProperty(app, name) {
    function uri(scheme, value) {
        return typeof value === "string" && value.length > 0 ? scheme + ":" + value : undefined;
    }

    var value;
    switch (name) {
    case "deviceid":
        value = deviceProperty(app, "udid");
        break;
    case "uri:deviceid":
        value = uri(Qt.platform.os, deviceProperty(app, "udid"));
        break;
    case "username":
        value = userProperty(app, "username");
        break;
    case "uri:username":
        value = uri("username", userProperty(app, "username"));
        break;
    case "email":
        value = userProperty(app, "email");
        break;
    case "uri:email":
        value = uri("mailto", userProperty(app, "email"));
        break;
    default:
        // The telephony names (subscriberid, simserial, phonenumber and their
        // uri: forms) are known and have no value on this platform.
        value = undefined;
        break;
    }
    // The value itself is not logged: it can be the user's name or e-mail
    // address or the device identifier.
    console.log("systemProperty:", name, "value:", value === undefined ? "undefined" : "(set)");
    return value;
}

// The device identifier, kept in the application's settings under "udid" and
// made on first use. Without an application there is no identifier.
function deviceProperty(app, name) {
    function udid() {
        var settings = app ? app.settings : null;
        if (!settings) {
            return undefined;
        }
        var stored = settings.value("udid", "");
        if (typeof stored === "string" && stored.length > 0) {
            return stored;
        }
        var made = VelkitModule.Velkit.createUuidString(2);
        settings.setValue("udid", made);
        return made;
    }

    return name === "udid" ? udid() : undefined;
}

function userProperty(app, name) {
    if (!app || !app.userInfo) {
        return undefined;
    }
    return app.userInfo[name];
}
