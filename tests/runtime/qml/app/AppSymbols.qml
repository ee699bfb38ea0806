import QtQuick 2.15
import Terrix.Velkit.Runtime 1.0

// The application's symbols: a stop is a red circle, the route a blue line,
// a geocoded candidate a yellow square.
QtObject {
    readonly property SimpleMarkerSymbol stop: SimpleMarkerSymbol {
        style: Enums.SimpleMarkerSymbolStyleCircle
        color: "red"
        size: 12
    }
    readonly property SimpleLineSymbol route: SimpleLineSymbol {
        style: Enums.SimpleLineSymbolStyleSolid
        color: "blue"
        width: 4
    }
    readonly property SimpleMarkerSymbol candidate: SimpleMarkerSymbol {
        style: Enums.SimpleMarkerSymbolStyleSquare
        color: "yellow"
        // Larger than a stop: its corners show around the stop made there.
        size: 18
    }
}
