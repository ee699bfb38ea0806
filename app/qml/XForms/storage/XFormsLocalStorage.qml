import QtQml 2.2
import QtQuick.LocalStorage 2.0

// The engine's offline storage, in a file of its own: the database makes it
// with its first open, so Qt Sql and its SQLite driver load then, after the
// first frame, and not with the application root.
QtObject {
    function openDatabaseSync(identifier, version, description, estimatedSize) {
        return LocalStorage.openDatabaseSync(identifier, version, description, estimatedSize);
    }
}
