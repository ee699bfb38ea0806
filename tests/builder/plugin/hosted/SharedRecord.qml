import QtQml 2.15
import Terrix.Loomcraft 1.0

// One process of the shared-record cases, run by the test host. It writes
// "ready <time> <object>" when it has the record, "changed <time> <object>"
// on every change it is told of and "tick <time>" five times a second. With
// the first argument "write" it then assigns each further argument (a JSON
// object) in turn and writes "wrote <time>".
QtObject {
    id: root

    readonly property var args: commandLine.positionalArguments
    readonly property SharedData shared: Loomcraft.sharedData

    function report(word) {
        host.write(word + " " + host.now() + " " + JSON.stringify(shared.object))
    }

    property Connections changes: Connections {
        target: root.shared
        function onDataChanged() {
            root.report("changed")
        }
    }

    property Timer ticks: Timer {
        interval: 200
        repeat: true
        running: true
        onTriggered: host.write("tick " + host.now())
    }

    Component.onCompleted: {
        report("ready")
        if (args[0] === "write") {
            for (var i = 1; i < args.length; ++i)
                shared.object = JSON.parse(args[i])
            host.write("wrote " + host.now())
        }
    }
}
