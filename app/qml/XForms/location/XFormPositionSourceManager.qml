import QtQuick 2.15

import Terrix.Velkit 1.0

// The program's one shared position source. Clients never switch the source
// themselves: each holds an XFormPositionSourceConnection and activates and
// releases that. The source runs while at least one activation is held;
// positions are handed on only when they carry a latitude and longitude and
// were taken after the source was last switched on, so a fix the back end
// kept from an earlier run never reaches a form.
//
// `positionSource` is by default the owned Qt PositionSource, made with the
// first connection (ensureSource), not with the program: making one loads
// every positioning back end. It lives in a file of its own, and the source
// errors are named here by their values, so that this file does not import
// Qt Positioning before the program's first frame. Any object with `valid`, `active`, `position`,
// `name` and `sourceError` may take its place (a scripted source in the
// tests).
Item {
    id: manager

    property QtObject positionSource: ownSource.item
    property int referenceCount: 0
    property date activatedTimestamp
    property int wkid: 4326
    readonly property bool valid: !!positionSource && positionSource.valid
    property string errorString

    // PositionSource.SourceError's values.
    readonly property int kAccessError: 0
    readonly property int kClosedError: 1
    readonly property int kNoError: 3
    readonly property int kSocketError: 100

    // Every accepted position (force false) and every injected one (force
    // true: connections hand it on whether they are active or not).
    signal newPosition(var position, bool force)
    // A source error has dropped every activation; errorString says why.
    signal error()
    // Every activation was dropped at once (reset, an injected position or an
    // error): connections still holding one let it go without releasing.
    signal activationsDropped()

    visible: false

    function ensureSource() {
        ownSource.active = true;
    }

    function activate() {
        if (!valid) {
            console.error("activate: Invalid positionSource");
            return;
        }
        if (referenceCount === 0) {
            errorString = "";
            activatedTimestamp = new Date();
        }
        referenceCount++;
        positionSource.active = referenceCount > 0;
        console.log("Activate positionSource referenceCount:", referenceCount, "active:", positionSource.active);
    }

    function release() {
        if (!valid) {
            console.error("release: Invalid positionSource");
            return;
        }
        if (referenceCount > 0) {
            referenceCount--;
        } else {
            console.error("GeoPosition referenceCount <= 0 mismatch:", referenceCount);
            referenceCount = 0;
        }
        positionSource.active = referenceCount > 0;
        console.log("Release positionSource referenceCount:", referenceCount, "active:", positionSource.active);
    }

    function reset() {
        referenceCount = 0;
        if (valid) {
            positionSource.active = false;
        }
        activationsDropped();
    }

    // Hands a known coordinate to every connection as if the device had
    // reported it. (The name is the one the form view has always called.)
    function setPostion(coordinate) {
        if (!coordinate || !coordinate.isValid) {
            console.error("setPosition invalid coordinate");
            return;
        }
        // The coordinates stay out of the log: they locate the person.
        console.log("Setting position:");
        reset();
        newPosition({
                        "coordinate": coordinate,
                        "timestamp": new Date(),
                        "latitudeValid": true,
                        "longitudeValid": true,
                        "altitudeValid": false,
                        "direction": 0,
                        "directionValid": false,
                        "horizontalAccuracy": 0,
                        "horizontalAccuracyValid": false,
                        "magneticVariation": 0,
                        "magneticVariationValid": false,
                        "speed": 0,
                        "speedValid": false,
                        "verticalAccuracy": 0,
                        "verticalAccuracyValid": false,
                        "verticalSpeed": 0,
                        "verticalSpeedValid": false
                    }, true);
    }

    function sourceErrorText(code) {
        switch (code) {
        case kNoError:
            return "";
        case kAccessError:
            return qsTr("Position source access error");
        case kClosedError:
            return qsTr("Position source closed error");
        case kSocketError:
            return qsTr("Position source error");
        default:
            return qsTr("Unknown position source error %1").arg(code);
        }
    }

    function positionReported(position) {
        if (referenceCount === 0) {
            console.warn("Position changed when referenceCount:", referenceCount);
            positionSource.active = false;
            return;
        }
        if (!position || !position.latitudeValid || !position.longitudeValid) {
            return;
        }
        var taken = position.timestamp ? new Date(position.timestamp).getTime() : NaN;
        if (!(taken >= activatedTimestamp.getTime())) {
            return;
        }
        console.log("newPosition:", position.timestamp);
        newPosition(position, false);
    }

    function sourceFailed(code) {
        if (code === kNoError) {
            return;
        }
        console.error("Deactivating positioning sourceError:", code);
        reset();
        errorString = sourceErrorText(code);
        error();
    }

    Component.onCompleted: {
        Velkit.environment.setValue("MAKERLOFT_POSITION_DESIRED_ACCURACY", "HIGHEST");
        Velkit.environment.setValue("MAKERLOFT_POSITION_ACTIVITY_MODE", "OTHERNAVIGATION");
    }

    Loader {
        id: ownSource

        active: false
        source: "XFormOwnPositionSource.qml"
    }

    Connections {
        target: manager.positionSource

        function onPositionChanged() {
            manager.positionReported(manager.positionSource.position);
        }

        function onSourceErrorChanged() {
            manager.sourceFailed(manager.positionSource.sourceError);
        }

        function onActiveChanged() {
            console.log("positionSource.active:", manager.positionSource.active);
        }
    }
}
