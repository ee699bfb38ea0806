import QtQml 2.15

import Terrix.Velkit 1.0

// Stands in for the lookup lists until they are built: the folder they are
// read from.
QtObject {
    property FileFolder dataFolder
}
