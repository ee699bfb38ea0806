import QtQuick 2.5
import Terrix.Velkit 1.0

// A printer reached through a file path: a serial device bound to the printer
// (for example with rfcomm bind) or a plain file. Ready while the path is open.
Printer {
    id: printer

    readonly property string devicePath: printerConfig ? printerConfig.devicePath : ""

    ready: file.openMode !== File.NotOpen

    File {
        id: file
    }

    function connect() {
        if (ready)
            return;
        console.log("Connecting:", devicePath);
        file.path = devicePath;
        if (!file.open(File.OpenModeWriteOnly | File.OpenModeAppend | File.OpenModeUnbuffered))
            console.error("Printer device not opened:", devicePath, file.errorString);
    }

    function disconnect() {
        if (!ready)
            return;
        console.log("Disconnecting");
        file.close();
    }

    function printLine(text) {
        var line = lineData(text);
        if (debug)
            console.log("filePrint:", line);
        file.write(line);
    }

    Component.onDestruction: disconnect()
}
