import QtQuick 2.15
import QtTest 1.15
import QtPositioning 5.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/location"

// The shared position source and its connections, fed by a scripted source:
// counting, the timestamp and validity filter, forced positions, errors and
// what the log keeps out.
TestCase {
    id: testCase

    name: "XFormPositionSourceManager"

    Component {
        id: sourceComponent

        ScriptedPositionSource {}
    }

    Component {
        id: managerComponent

        XFormPositionSourceManager {}
    }

    Component {
        id: connectionComponent

        XFormPositionSourceConnection {}
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }

    SignalSpy {
        id: environmentSpy

        target: Velkit.environment
        signalName: "valueChanged"
    }

    property var source
    property var manager

    function init() {
        source = createTemporaryObject(sourceComponent, testCase);
        manager = createTemporaryObject(managerComponent, testCase, { "positionSource": source });
        TestLog.clear();
    }

    function connect() {
        return createTemporaryObject(connectionComponent, testCase, { "positionSourceManager": manager });
    }

    function spyOn(target, signalName) {
        return createTemporaryObject(spyComponent, testCase, { "target": target, "signalName": signalName });
    }

    // The owned source is made with the first connection, not with the
    // manager: making one loads every positioning back end.
    function test_ownSourceAndEnvironment() {
        environmentSpy.clear();
        var own = createTemporaryObject(managerComponent, testCase);
        compare(own.positionSource, null);
        verify(!own.valid);
        createTemporaryObject(connectionComponent, testCase, { "positionSourceManager": own });
        verify(own.positionSource !== null);
        compare(own.positionSource.active, false);
        compare(own.wkid, 4326);
        compare(own.referenceCount, 0);
        compare(own.errorString, "");
        var names = environmentSpy.signalArguments.map(function (args) { return args[0]; });
        compare(names, ["MAKERLOFT_POSITION_DESIRED_ACCURACY", "MAKERLOFT_POSITION_ACTIVITY_MODE"]);
        compare(Velkit.environment.value("MAKERLOFT_POSITION_DESIRED_ACCURACY"), "HIGHEST");
        compare(Velkit.environment.value("MAKERLOFT_POSITION_ACTIVITY_MODE"), "OTHERNAVIGATION");
    }

    function test_countsConnections() {
        var first = connect();
        var second = connect();
        first.activate();
        second.activate();
        compare(manager.referenceCount, 2);
        verify(source.active);
        // Asking twice or letting go twice counts once.
        first.activate();
        compare(manager.referenceCount, 2);
        first.release();
        first.release();
        compare(manager.referenceCount, 1);
        verify(source.active);
        second.release();
        compare(manager.referenceCount, 0);
        verify(!source.active);
    }

    function test_destructionReleases() {
        var kept = connect();
        var leaving = connect();
        kept.activate();
        leaving.activate();
        leaving.destroy();
        tryCompare(manager, "referenceCount", 1);
        verify(source.active);
    }

    function test_withoutABackEnd() {
        source.valid = false;
        var connection = connect();
        verify(!connection.valid);
        connection.activate();
        verify(!connection.active);
        compare(manager.referenceCount, 0);
        manager.activate();
        compare(manager.referenceCount, 0);
        verify(TestLog.contains("activate: Invalid positionSource"));
        var orphan = createTemporaryObject(connectionComponent, testCase);
        verify(!orphan.valid);
        compare(orphan.wkid, 4326);
    }

    function test_filtersFixes_data() {
        return [
            { tag: "stamped at the activation", offset: 0, extra: {}, passed: true },
            { tag: "later", offset: 1000, extra: {}, passed: true },
            { tag: "one millisecond earlier", offset: -1, extra: {}, passed: false },
            { tag: "latitude not valid", offset: 0, extra: { "latitudeValid": false }, passed: false },
            { tag: "longitude not valid", offset: 0, extra: { "longitudeValid": false }, passed: false }
        ];
    }

    function test_filtersFixes(data) {
        var connection = connect();
        var spy = spyOn(connection, "newPosition");
        connection.activate();
        var stamp = new Date(manager.activatedTimestamp.getTime() + data.offset);
        source.report(-37.8, 144.9, stamp, data.extra);
        compare(spy.count, data.passed ? 1 : 0);
        if (data.passed) {
            compare(spy.signalArguments[0][0].coordinate.latitude, -37.8);
        }
    }

    function test_laterActivationKeepsTheCutOff() {
        var first = connect();
        var second = connect();
        first.activate();
        var cutOff = manager.activatedTimestamp.getTime();
        wait(5);
        second.activate();
        compare(manager.activatedTimestamp.getTime(), cutOff);
        var spy = spyOn(second, "newPosition");
        source.report(1, 2, new Date(cutOff));
        compare(spy.count, 1);
    }

    function test_positionWhileIdleStopsTheSource() {
        var connection = connect();
        var spy = spyOn(connection, "newPosition");
        source.active = true;
        source.report(-37.8, 144.9);
        verify(!source.active);
        compare(spy.count, 0);
        verify(TestLog.contains("Position changed when referenceCount: 0"));
    }

    function test_onlyActiveConnectionsHearFixes() {
        var listening = connect();
        var idle = connect();
        var listeningSpy = spyOn(listening, "newPosition");
        var idleSpy = spyOn(idle, "newPosition");
        listening.activate();
        source.report(10, 20);
        compare(listeningSpy.count, 1);
        compare(idleSpy.count, 0);
    }

    function test_sourceErrors_data() {
        return [
            { tag: "access", code: PositionSource.AccessError, text: "Position source access error" },
            { tag: "closed", code: PositionSource.ClosedError, text: "Position source closed error" },
            { tag: "socket", code: PositionSource.SocketError, text: "Position source error" },
            { tag: "unknown", code: PositionSource.UnknownSourceError, text: "Unknown position source error 2" }
        ];
    }

    function test_sourceErrors(data) {
        var connections = [connect(), connect(), connect()];
        connections.forEach(function (connection) { connection.activate(); });
        var errorSpy = spyOn(manager, "error");
        source.sourceError = data.code;
        compare(errorSpy.count, 1);
        compare(manager.errorString, data.text);
        compare(manager.referenceCount, 0);
        verify(!source.active);
        connections.forEach(function (connection) { verify(!connection.active); });
        verify(TestLog.contains("Deactivating positioning sourceError: " + data.code));
        // Back to no error does nothing; the next activation clears the text
        // and counts.
        source.sourceError = PositionSource.NoError;
        compare(errorSpy.count, 1);
        compare(manager.errorString, data.text);
        connections[0].activate();
        compare(manager.errorString, "");
        compare(manager.referenceCount, 1);
        verify(source.active);
    }

    // After a reset or an injected position no connection holds a stale
    // activation: each one's next activate() counts again.
    function test_droppedActivations_data() {
        return [
            { tag: "reset", drop: function () { manager.reset(); } },
            { tag: "setPostion", drop: function () { manager.setPostion(QtPositioning.coordinate(-37.8, 144.9)); } }
        ];
    }

    function test_droppedActivations(data) {
        var first = connect();
        var second = connect();
        first.activate();
        second.activate();
        data.drop();
        compare(manager.referenceCount, 0);
        verify(!source.active);
        verify(!first.active);
        verify(!second.active);
        first.activate();
        compare(manager.referenceCount, 1);
        verify(source.active);
        first.release();
        compare(manager.referenceCount, 0);
        verify(!TestLog.contains("mismatch"));
    }

    function test_forcedPositionReachesEveryConnection() {
        var active = connect();
        var idle = connect();
        active.activate();
        var activeSpy = spyOn(active, "newPosition");
        var idleSpy = spyOn(idle, "newPosition");
        var managerSpy = spyOn(manager, "newPosition");
        manager.setPostion(QtPositioning.coordinate(-37.8, 144.9));
        compare(activeSpy.count, 1);
        compare(idleSpy.count, 1);
        compare(managerSpy.signalArguments[0][1], true);
        var position = idleSpy.signalArguments[0][0];
        compare(position.coordinate.latitude, -37.8);
        verify(position.latitudeValid && position.longitudeValid);
        verify(!position.altitudeValid && !position.horizontalAccuracyValid && !position.speedValid);
        verify(position.timestamp instanceof Date);
    }

    function test_invalidCoordinateChangesNothing() {
        var connection = connect();
        connection.activate();
        var spy = spyOn(manager, "newPosition");
        manager.setPostion(QtPositioning.coordinate());
        compare(spy.count, 0);
        compare(manager.referenceCount, 1);
        verify(source.active);
        verify(connection.active);
        verify(TestLog.contains("setPosition invalid coordinate"));
    }

    function test_releaseBelowZeroIsLogged() {
        manager.release();
        compare(manager.referenceCount, 0);
        verify(TestLog.contains("GeoPosition referenceCount <= 0 mismatch: 0"));
    }

    // The person's whereabouts stay out of the log.
    function test_logLeavesCoordinatesOut() {
        var connection = connect();
        connection.activate();
        source.report(-37.8123, 144.9567);
        manager.setPostion(QtPositioning.coordinate(-12.3456, 98.7654));
        verify(TestLog.contains("newPosition:"));
        verify(TestLog.contains("Setting position:"));
        ["-37.8123", "144.9567", "-12.3456", "98.7654"].forEach(function (number) {
            verify(!TestLog.contains(number), number);
        });
    }
}
