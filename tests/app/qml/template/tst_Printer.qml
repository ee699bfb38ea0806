import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "../../../../app/qml/template/CPCL.js" as CPCL

Item {
    id: root

    Settings {
        id: settings
    }

    Component {
        id: configComponent

        PrinterConfig {
            setting: settings
        }
    }

    Component {
        id: fileComponent

        PrinterFile {}
    }

    Component {
        id: bluetoothComponent

        PrinterBluetooth {}
    }

    Component {
        id: abstractComponent

        Printer {}
    }

    TestCase {
        name: "Printer"

        property var folder: Velkit.fileFolder(Velkit.temporaryFolder.filePath("printer-" + Velkit.createUuidString(2)))

        function initTestCase() {
            verify(folder.makeFolder());
        }

        function cleanup() {
            settings.remove("Printer/deviceAddress");
            settings.remove("Printer/devicePath");
        }

        function cleanupTestCase() {
            CPCL.setSendLine(CPCL.logLine);
            folder.removeFolder();
        }

        function filePrinter(fileName) {
            settings.setValue("Printer/devicePath", folder.filePath(fileName));
            var config = createTemporaryObject(configComponent, root);
            return createTemporaryObject(fileComponent, root, { printerConfig: config });
        }

        function test_config() {
            var config = createTemporaryObject(configComponent, root);
            compare(config.deviceAddress, "");
            compare(config.devicePath, "");
            verify(!config.valid);
            compare(config.deviceName, "Zebra iMZ220");
            compare(config.serviceUuid, "{00001101-0000-1000-8000-00805F9B34FB}");
            compare(config.kKeyDeviceAddress, "Printer/deviceAddress");

            config.deviceAddress = "00:11:22:AA:BB:CC";
            verify(config.valid);
            config.write();
            compare(settings.value("Printer/deviceAddress"), "00:11:22:AA:BB:CC");
            compare(createTemporaryObject(configComponent, root).deviceAddress, "00:11:22:AA:BB:CC");

            config.deviceAddress = "  ";
            config.write();
            verify(!settings.contains("Printer/deviceAddress"));
        }

        // Each line and a carriage return, appended to what the device already holds.
        function test_printLine() {
            verify(folder.writeTextFile("lines.txt", "before\r"));
            var printer = filePrinter("lines.txt");
            verify(!printer.ready);
            printer.connect();
            verify(printer.ready);
            printer.printLine("a");
            printer.printLine();
            printer.printLine("");
            printer.printLine(0);
            printer.printLine(7);
            printer.disconnect();
            verify(!printer.ready);
            compare(folder.readTextFile("lines.txt"), "before\ra\r\r\r\r7\r");
        }

        function test_connectFails() {
            var printer = filePrinter("missing/lines.txt");
            printer.connect();
            verify(!printer.ready);
            printer.addPrintJob(function () { printer.printLine("x"); });
            compare(printer.printJobs.length, 1);
        }

        // Jobs queued while the printer is off run in order once it connects;
        // a failing job is dropped after its lines so far, and none runs twice.
        function test_queue() {
            var printer = filePrinter("queue.txt");
            var runs = [];
            printer.addPrintJob(function () { runs.push("one"); printer.printLine("one"); });
            printer.addPrintJob(function () { runs.push("bad"); printer.printLine("bad"); throw new Error("broken"); });
            printer.addPrintJob(function () {
                runs.push("two");
                printer.printLine("two");
                printer.addPrintJob(function () { runs.push("three"); printer.printLine("three"); });
            });
            compare(runs, []);
            printer.connect();
            compare(runs, ["one", "bad", "two", "three"]);
            compare(printer.printJobs, null);

            printer.addPrintJob(function () { runs.push("now"); printer.printLine("now"); });
            compare(runs.length, 5);
            printer.connect();
            printer.disconnect();
            printer.connect();
            compare(runs.length, 5);
            compare(folder.readTextFile("queue.txt"), "one\rbad\rtwo\rthree\rnow\r");
        }

        // A whole label job through the printer's line writer.
        function test_labelJob() {
            var printer = filePrinter("label.txt");
            CPCL.setSendLine(printer.printLine);
            printer.addPrintJob(CPCL.test);
            printer.connect();
            compare(folder.readTextFile("label.txt"),
                    "! U1 BEGIN-PAGE\rPrinter Test\rdpi: 203\rpageWidthDots:384\r! U1 END-PAGE\r\x1bh\r\x1bV\x1bh\r");
        }

        // No adapter here: the link is only configured, never opened.
        function test_bluetoothPrinter() {
            settings.setValue("Printer/deviceAddress", "00:11:22:AA:BB:CC");
            var config = createTemporaryObject(configComponent, root);
            var printer = createTemporaryObject(bluetoothComponent, root, { printerConfig: config });
            verify(printer);
            verify(!printer.ready);
            var socket = null;
            for (var i = 0; i < printer.data.length; i++) {
                if (printer.data[i].hasOwnProperty("stringData"))
                    socket = printer.data[i];
            }
            verify(socket);
            compare(socket.service.deviceAddress, "00:11:22:AA:BB:CC");
            compare(socket.service.serviceUuid.toUpperCase(), "{00001101-0000-1000-8000-00805F9B34FB}");
            printer.disconnect();
            verify(!socket.connected);
        }

        function test_abstractPrinter() {
            var printer = createTemporaryObject(abstractComponent, root);
            ignoreWarning("Abstract printer connect");
            printer.connect();
            ignoreWarning("Abstract printer disconnect");
            printer.disconnect();
            ignoreWarning("abstract printLine: x");
            printer.printLine("x");
            var runs = 0;
            printer.addPrintJob(function () { runs++; });
            compare(runs, 0);
            printer.ready = true;
            compare(runs, 1);
            printer.ready = false;
            printer.ready = true;
            compare(runs, 1);
        }
    }
}
