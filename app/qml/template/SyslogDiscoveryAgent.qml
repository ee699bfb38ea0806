import QtQuick 2.15

// A live list of the syslog consoles announcing themselves by SSDP: one entry
// per console address, refreshed by every announcement and dropped once its
// announcement has expired. Announcements come from anyone on the network, so
// the port must be a real one, the list is bounded and no entry lives longer
// than an hour without being announced again.
Item {
    id: agent

    property alias model: model
    property int defaultMaxAge: 10

    readonly property string portHeader: "SYSLOG-PORT.TERRIX.COM"
    readonly property string hostnameHeader: "SYSLOG-HOSTNAME.TERRIX.COM"
    readonly property int defaultPort: 514
    readonly property int maximumConsoles: 64
    readonly property int maximumMaxAge: 3600

    function start() {
        listener.start();
    }

    function stop() {
        listener.stop();
    }

    function isValidPort(port) {
        return /^[0-9]{1,5}$/.test(port) && Number(port) >= 1 && Number(port) <= 65535;
    }

    // Fills in the entry fields of a syslog announcement; false for any other
    // message and for an announcement whose port is unusable.
    function toConsole(message, address) {
        if (message.type !== "NOTIFY" || !message.NT) {
            return false;
        }
        const service = message.NT.match(/urn:([a-zA-Z0-9-\.]+):service:([a-zA-Z\.]+):([a-zA-Z0-9]*)/);
        if (!service || service[2] !== "syslog") {
            return false;
        }

        message.address = address;
        message.port = message[portHeader] ? message[portHeader] : defaultPort;
        if (!isValidPort(message.port)) {
            return false;
        }
        const hostname = message[hostnameHeader];
        message.hostname = hostname > "" ? hostname : address;

        message.product = "Syslog Console";
        message.productVersion = "";
        if (message.SERVER) {
            const pieces = message.SERVER.split(",");
            if (pieces.length >= 3) {
                const parts = pieces[2].split("/");
                message.product = parts[0];
                if (parts.length > 1) {
                    message.productVersion = parts[1];
                }
            }
        }
        message.productName = message.productVersion !== ""
                ? "%1 (%2)".arg(message.product).arg(message.productVersion)
                : message.product;
        message.outputLocation = "syslog://%1:%2".arg(message.address).arg(message.port);
        message.displayName = "%1 (%2:%3)".arg(message.hostname).arg(message.address).arg(message.port);

        if (message["CACHE-CONTROL"]) {
            const maxAge = message["CACHE-CONTROL"].match(/max-age=(\d+)\D*/);
            if (maxAge) {
                message.maxAge = Math.min(Number(maxAge[1]), maximumMaxAge);
            }
        }
        if (!message.maxAge) {
            message.maxAge = defaultMaxAge;
        }
        return true;
    }

    ListModel {
        id: model

        dynamicRoles: true

        function add(syslog) {
            let index = -1;
            for (let i = 0; i < count; i++) {
                if (get(i).address === syslog.address) {
                    index = i;
                    break;
                }
            }
            syslog.timestamp = new Date();
            if (index >= 0) {
                set(index, syslog);
            } else if (count < agent.maximumConsoles) {
                append(syslog);
            }
        }

        // Walks from the end so that removing an entry skips none.
        function checkExpired() {
            const now = new Date();
            for (let i = count - 1; i >= 0; i--) {
                const entry = get(i);
                if (entry.timestamp && (now - entry.timestamp) / 1000 > entry.maxAge) {
                    remove(i);
                }
            }
        }
    }

    SSDPListener {
        id: listener

        objectName: "listener"

        onMessageReceived: {
            if (agent.toConsole(message, address)) {
                model.add(message);
            }
        }
    }

    Timer {
        interval: 5000
        repeat: true
        running: listener.active
        onTriggered: model.checkExpired()
    }
}
