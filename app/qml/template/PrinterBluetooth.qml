import QtQuick 2.5
import QtBluetooth 5.2

// The label printer over a Bluetooth RFCOMM link to the configured address.
// Ready while the link is up; each line is one write to the socket.
Printer {
    id: printer

    ready: btSocket.connected

    BluetoothSocket {
        id: btSocket

        connected: false

        service: BluetoothService {
            deviceAddress: printerConfig ? printerConfig.deviceAddress : ""
            serviceUuid: printerConfig ? printerConfig.serviceUuid : ""
            serviceProtocol: BluetoothService.RfcommProtocol

            onDetailsChanged: {
                console.log("btService Details:", deviceName);
                console.log("deviceAddress:", deviceAddress);
                console.log("serviceUuid:", serviceUuid);
                console.log("serviceProtocol:", serviceProtocol);
            }
        }

        onSocketStateChanged: console.log("btSocket socketState:", JSON.stringify(socketState))
        onErrorChanged: console.log("btSocket error:", JSON.stringify(error))
        onConnectedChanged: console.log("btSocket connected:", connected)
    }

    function connect() {
        if (btSocket.connected)
            return;
        console.log("Connecting:", btSocket.service.deviceAddress);
        btSocket.connected = true;
    }

    function disconnect() {
        if (!btSocket.connected)
            return;
        console.log("Disconnecting");
        btSocket.connected = false;
    }

    function printLine(text) {
        var line = lineData(text);
        if (debug)
            console.log("btPrint:", line);
        btSocket.stringData = line;
    }
}
