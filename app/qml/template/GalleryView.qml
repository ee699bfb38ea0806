import QtQuick 2.7
import Terrix.Velkit 1.0

// A grid of tiles that fits as many cells across as its width allows at the
// reference cell width. In the default mode the cells are square and share the
// width evenly; with dynamicSpacing the cards keep the fixed cellSize and are
// centred in wider cells. Tiles report their clicks through GridView.view
// after they have made their row current. By keyboard the grid is one Tab
// stop: the arrows move the current tile (ringed while the grid has the
// focus) and Enter, Return or Space opens it as a click does.
GridView {
    id: galleryView

    property int referenceWidth: 200 * Velkit.displayScaleFactor
    readonly property int cells: calcCells(width)
    property bool dynamicSpacing: false
    property int minimumSpacing: 10 * Velkit.displayScaleFactor
    property int cellSize: 175 * Velkit.displayScaleFactor
    property alias refreshHeader: refreshHeader

    signal clicked()
    signal pressAndHold()
    signal refresh()

    // Rounding to the nearest count can leave cells well above or below the
    // reference width; the steps below pull the cell width back under the
    // reference without letting it drop far below it.
    function calcCells(w) {
        if (dynamicSpacing)
            return Math.max(1, Math.floor(w / (cellSize + minimumSpacing)));

        var r = referenceWidth;
        var c = Math.max(1, Math.floor(w / r + 0.5));
        if (w / c > r)
            c++;
        if (c > 1 && w / c < 0.85 * r)
            c--;
        if (w / c > r)
            c++;
        return c;
    }

    function keyOpen(event) {
        if (currentIndex < 0 || currentIndex >= count || event.isAutoRepeat) {
            event.accepted = false;
            return;
        }
        clicked();
    }

    activeFocusOnTab: true
    // A scroll view on the desktop makes its grid not interactive, which
    // would take the arrows away with the flicking.
    keyNavigationEnabled: true
    Keys.onReturnPressed: keyOpen(event)
    Keys.onEnterPressed: keyOpen(event)
    Keys.onSpacePressed: keyOpen(event)
    onActiveFocusChanged: {
        if (activeFocus && currentIndex < 0 && count > 0)
            currentIndex = 0;
    }

    clip: true
    cellWidth: width / cells
    cellHeight: dynamicSpacing ? cellSize + minimumSpacing : cellWidth

    RefreshHeader {
        id: refreshHeader

        onRefresh: galleryView.refresh()
    }
}
