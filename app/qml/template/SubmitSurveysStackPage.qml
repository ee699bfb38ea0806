import QtQuick 2.3

// The outbox as the program's stack shows it, sharing the application's
// feature service object cache. Pushed by its file from the application root.
SubmitSurveysPage {
    objectCache: app.objectCache
}
