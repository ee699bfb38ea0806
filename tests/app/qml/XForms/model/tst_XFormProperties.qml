import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/model/XFormProperties.js" as Properties

// Device and user properties (XFormProperties.js) of a stand-in application.
TestCase {
    name: "XFormProperties"

    function init() {
        TestLog.clear();
    }

    // --- System, device and user properties ---------------------------------

    Settings {
        id: settings
    }

    QtObject {
        id: app

        property Settings settings: settings
        property var userInfo
    }

    function test_deviceId() {
        settings.remove("udid");
        var first = Properties.systemProperty(app, "deviceid");
        verify(/^[0-9a-f]{32}$/.test(first), first);
        compare(Properties.systemProperty(app, "deviceid"), first);
        compare(settings.value("udid"), first);
        compare(Properties.systemProperty(app, "uri:deviceid"), Qt.platform.os + ":" + first);

        settings.remove("udid");
        verify(Properties.systemProperty(app, "deviceid") !== first);

        settings.setValue("udid", "{kept-as-it-was}");
        compare(Properties.systemProperty(app, "deviceid"), "{kept-as-it-was}");
        settings.remove("udid");
    }

    function test_userProperties() {
        app.userInfo = undefined;
        compare(Properties.systemProperty(app, "username"), undefined);
        compare(Properties.systemProperty(app, "uri:email"), undefined);

        app.userInfo = { "username": "ana", "email": "" };
        compare(Properties.systemProperty(app, "username"), "ana");
        compare(Properties.systemProperty(app, "uri:username"), "username:ana");
        compare(Properties.systemProperty(app, "uri:email"), undefined);
        app.userInfo = { "email": "ana@example.invalid" };
        compare(Properties.systemProperty(app, "uri:email"), "mailto:ana@example.invalid");
        compare(Properties.userProperty(app, "username"), undefined);
        app.userInfo = undefined;
    }

    function test_unansweredProperties() {
        compare(Properties.systemProperty(app, "phonenumber"), undefined);
        compare(Properties.systemProperty(app, "DeviceID"), undefined);
        verify(TestLog.contains("systemProperty: phonenumber value: undefined"));
        verify(TestLog.contains("systemProperty: DeviceID value: undefined"));
        compare(Properties.deviceProperty(app, "imei"), undefined);
    }
}
