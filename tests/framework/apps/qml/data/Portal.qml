import QtQml 2.15

// Stands for an application's portal component: the framework accepts an
// instance of a component named Portal and reads these properties.
QtObject {
    property url url
    property string token
    property bool signedIn
}
