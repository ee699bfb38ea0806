import QtQml 2.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0

// Reads the builder's shared record, writes it as "record <json>", merges
// the members of TF_RECORD_WRITE (JSON) into it when given, and quits.
QtObject {
    Component.onCompleted: {
        var record = Loomcraft.sharedData.object;
        var written = Velkit.environment.value("TF_RECORD_WRITE");
        if (written > "") {
            var members = JSON.parse(written);
            for (var key in members)
                record[key] = members[key];
            Loomcraft.sharedData.object = record;
        }
        host.write("record " + JSON.stringify(Loomcraft.sharedData.object));
        Qt.quit();
    }
}
