import QtQuick 2.15
import Terrix.Velkit.Networking 1.0

// Listens passively for SSDP traffic and hands every datagram on as a message:
// the request method in `type`, one entry per header line under its
// upper-cased name, and the sender's `address` and `port`. Sends nothing.
Item {
    id: listener

    property string address: "239.255.255.250"
    property int port: 1900
    readonly property bool active: socket.valid

    signal messageReceived(var message, string address, int port)

    function start() {
        if (socket.bind(address, port, AbstractSocket.BindModeShareAddress | AbstractSocket.BindModeReuseAddressHint)) {
            socket.joinMulticastGroup(address);
        }
    }

    function stop() {
        socket.close();
    }

    // A message object for one datagram's text, or an error text when its
    // first line is no SSDP request line.
    function parse(datagram) {
        const lines = datagram.split("\n");
        const requestLine = lines.shift();
        const request = requestLine.match(/([A-Z\-]+)\s\*\sHTTP\/1\.1/);
        if (!request) {
            return "Invalid header:" + requestLine;
        }

        const message = { type: request[1] };
        for (const line of lines) {
            // Only the first colon splits, so values such as URLs stay whole.
            const colon = line.indexOf(":");
            if (colon > 0) {
                message[line.substring(0, colon).trim().toUpperCase()] = line.substring(colon + 1).trim();
            }
        }
        return message;
    }

    UdpSocket {
        id: socket

        onStateChanged: console.log("SSDPListener status:", state)
        onErrorChanged: console.log("SSDPListener error:", error, errorString)

        onDatagramReceived: {
            const message = listener.parse(datagram);
            if (typeof message !== "object") {
                console.warn("SSDPListener invalid message:", address, port, message);
                return;
            }
            message.address = address;
            message.port = port;
            listener.messageReceived(message, address, port);
        }
    }
}
