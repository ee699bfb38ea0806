import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Networking 1.0

import "../../../../app/qml/template"
import "../support"

// The tab's discovery agent joins the real SSDP group: this test runs only
// in a private network namespace (tests/support/in-private-network), where a
// sender on loopback plays the console and a UDP socket on 127.0.0.1 its
// syslog port.
Item {
    id: root

    width: 400
    height: 600

    AppStandIn {
        id: app
    }

    Component {
        id: tabComponent

        SettingsTabDiagnostics {
            anchors.fill: parent
        }
    }

    TextMetrics {
        id: metrics
    }

    Component {
        id: socketComponent

        UdpSocket {
            property var datagrams: []

            onDatagramReceived: datagrams.push(datagram)
        }
    }

    TestCase {
        name: "SettingsTabDiagnostics"
        when: windowShown

        readonly property var logging: Velkit.logging

        function createTab() {
            return createTemporaryObject(tabComponent, root);
        }

        function part(tab, name) {
            const item = findChild(tab, name);
            verify(item, name);
            return item;
        }

        function logFile(name) {
            return Velkit.userHomeFolder.filePath(name);
        }

        function typeInto(field, text) {
            field.forceActiveFocus();
            field.selectAll();
            keySequence(StandardKey.Delete);
            field.insert(0, text);
        }

        // Clicks apart, so that two toggles are never taken for a double click.
        function toggle(loggingSwitch) {
            wait(Qt.styleHints.mouseDoubleClickInterval + 20);
            mouseClick(loggingSwitch);
        }

        function bindUdp() {
            const socket = createTemporaryObject(socketComponent, root);
            verify(socket.bind("127.0.0.1", 0));
            return socket;
        }

        function announce(port, hostname) {
            const sender = bindUdp();
            sender.sendDatagram("NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nCACHE-CONTROL: max-age=60\r\n"
                                + "NT: urn:terrix-com:service:syslog:1\r\nNTS: ssdp:alive\r\n"
                                + "SYSLOG-PORT.TERRIX.COM: " + port + "\r\nSYSLOG-HOSTNAME.TERRIX.COM: " + hostname
                                + "\r\n\r\n", "239.255.255.250", 1900);
        }

        // The card of the only console, once the list has drawn it.
        function consoleCard(tab) {
            const list = part(tab, "consoleList");
            tryCompare(list, "count", 1, 5000);
            tryVerify(function () {
                return findChild(list, "consoleCard") !== null;
            }, 2000, "the console's card");
            const card = findChild(list, "consoleCard");
            waitForRendering(card);
            return card;
        }

        function verifyOneLabelShown(tab) {
            verify(part(tab, "searchingText").visible !== part(tab, "selectText").visible);
            compare(part(tab, "consoleBusyIndicator").visible, part(tab, "searchingText").visible);
        }

        function cleanup() {
            root.width = 400;
            // An edit still open would be applied when its tab goes.
            root.forceActiveFocus();
            logging.enabled = false;
            logging.outputLocation = "";
            logging.userData = "";
            app.settings.remove("Logging/userData");
        }

        function test_userDataKeptInSettings() {
            app.settings.setValue("Logging/userData", "crew 7");
            let tab = createTab();
            compare(logging.userData, "crew 7");
            const field = part(tab, "userDataTextField");
            compare(field.text, "crew 7");

            typeInto(field, "crew 8");
            keyClick(Qt.Key_Return);
            compare(logging.userData, "crew 8");
            compare(app.settings.value("Logging/userData", ""), "crew 8");

            // A blank text removes the key: the next tab starts empty.
            typeInto(field, "   ");
            keyClick(Qt.Key_Return);
            verify(!app.settings.contains("Logging/userData"));
            tab.destroy();
            wait(0);
            logging.userData = "left over";
            tab = createTab();
            compare(logging.userData, "");
        }

        function test_typedLocationAppliedBeforeLoggingStarts() {
            const tab = createTab();
            const field = part(tab, "outputTextField");
            const loggingSwitch = part(tab, "loggingSwitch");
            const path = logFile("typed.log");
            typeInto(field, path);
            const location = "file://" + path;
            verify(field.activeFocus);

            toggle(loggingSwitch);
            verify(logging.enabled);
            compare(logging.outputLocation.toString(), location);
            verify(loggingSwitch.checked);
            verify(field.readOnly);
            verify(!part(tab, "consoleArea").visible);
            verify(part(tab, "loggingSpacer").visible);
            verify(!part(tab, "loggingFailedText").visible);

            toggle(loggingSwitch);
            verify(!logging.enabled);
            verify(!loggingSwitch.checked);
            verify(!field.readOnly);
            verify(part(tab, "consoleArea").visible);
            verify(!part(tab, "loggingSpacer").visible);
            compare(field.text, location);
        }

        // The switch follows the logging object again after the toggle: a
        // start that fails shows "off" and says so.
        function test_failedStartShowsOffAndAMessage() {
            const tab = createTab();
            const loggingSwitch = part(tab, "loggingSwitch");
            typeInto(part(tab, "outputTextField"), logFile("no/such/folder/diagnostics.log"));
            toggle(loggingSwitch);
            verify(!logging.enabled);
            verify(!loggingSwitch.checked);
            verify(part(tab, "loggingFailedText").visible);

            typeInto(part(tab, "outputTextField"), logFile("diagnostics.log"));
            toggle(loggingSwitch);
            verify(logging.enabled);
            verify(loggingSwitch.checked);
            verify(!part(tab, "loggingFailedText").visible);
        }

        function test_consoleFoundPickedAndLoggedTo() {
            const tab = createTab();
            verify(part(tab, "consoleArea").visible);
            verify(part(tab, "unencryptedText").visible);
            verify(part(tab, "searchingText").visible);
            verifyOneLabelShown(tab);
            const agent = part(tab, "syslogDiscoveryAgent");
            tryVerify(function () {
                return part(agent, "listener").active;
            }, 2000, "the agent listens on the SSDP group");

            const receiver = bindUdp();
            announce(receiver.localPort, "bench-console");
            const card = consoleCard(tab);
            verify(part(tab, "selectText").visible);
            verifyOneLabelShown(tab);
            mouseClick(card);
            const location = "syslog://127.0.0.1:" + receiver.localPort;
            compare(logging.outputLocation.toString(), location);
            compare(part(tab, "outputTextField").text, location);

            toggle(part(tab, "loggingSwitch"));
            verify(logging.enabled);
            console.log("diagnostics marker 4711");
            tryVerify(function () {
                return receiver.datagrams.some(function (datagram) {
                    return datagram.indexOf("diagnostics marker 4711") >= 0;
                });
            }, 5000, "the console receives the log");
        }

        // A console's name is text: markup in it is shown as it stands.
        function test_consoleNameIsPlainText() {
            root.width = 900;
            const tab = createTab();
            const receiver = bindUdp();
            announce(receiver.localPort, "<img src=x><b>B</b>");
            const name = part(consoleCard(tab), "consoleName");
            const shown = "<img src=x><b>B</b> (127.0.0.1:" + receiver.localPort + ")";
            compare(name.text, shown);
            metrics.font = name.font;
            metrics.text = shown;
            verify(metrics.advanceWidth < name.width, metrics.advanceWidth + " " + name.width);
            verify(Math.abs(name.contentWidth - metrics.advanceWidth) < 2, name.contentWidth + " " + metrics.advanceWidth);
        }

        function test_typedTextGivesWayToAPickedConsole() {
            const tab = createTab();
            const field = part(tab, "outputTextField");
            typeInto(field, "typed but not applied");
            announce(5514, "second-console");
            mouseClick(consoleCard(tab));
            compare(field.text, "syslog://127.0.0.1:5514");
        }
    }
}
