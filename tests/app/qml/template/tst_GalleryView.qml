import QtQuick 2.5
import QtQml.Models 2.2
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../app/qml/template"
import "../support"

// The gallery's grid: cells per row for a width, square cells, the tiles'
// clicks and the current survey.
Item {
    id: root

    width: 1200
    height: 800

    AppStandIn {
        id: app
    }

    ListModel {
        id: surveys

        ListElement { title: "Birds"; survey: "b1/birds.xml"; thumbnail: "" }
        ListElement { title: "Trees"; survey: "t1/trees.xml"; thumbnail: "" }
        ListElement { title: "No form"; survey: ""; thumbnail: "" }
    }

    Component {
        id: viewComponent

        SurveysGalleryView {
            width: 600
            height: 600
            referenceWidth: 200
            minimumSpacing: 10
            cellSize: 175
            model: surveys
            delegate: GalleryDelegate {}
        }
    }

    Component {
        id: delegateModelComponent

        DelegateModel {
            model: surveys
            delegate: GalleryDelegate {}
        }
    }

    SignalSpy {
        id: clickedSpy

        signalName: "clicked"
    }

    SignalSpy {
        id: pressAndHoldSpy

        signalName: "pressAndHold"
    }

    TestCase {
        name: "GalleryView"
        when: windowShown

        function makeView(properties) {
            var view = createTemporaryObject(viewComponent, root, properties || {});
            verify(view);
            clickedSpy.target = view;
            clickedSpy.clear();
            pressAndHoldSpy.target = view;
            pressAndHoldSpy.clear();
            return view;
        }

        function test_calcCells_data() {
            return [
                { tag: "100", width: 100, cells: 1 },
                { tag: "200", width: 200, cells: 1 },
                { tag: "250", width: 250, cells: 2 },
                { tag: "300", width: 300, cells: 2 },
                { tag: "450", width: 450, cells: 3 },
                { tag: "600", width: 600, cells: 3 },
                { tag: "650", width: 650, cells: 4 },
                { tag: "1000", width: 1000, cells: 5 },
                { tag: "0", width: 0, cells: 1 }
            ];
        }

        function test_calcCells(data) {
            var view = makeView();
            compare(view.calcCells(data.width), data.cells);
        }

        function test_dynamicSpacingFitsFixedCards_data() {
            return [
                { tag: "narrower than a card", width: 100, cells: 1 },
                { tag: "two cards", width: 370, cells: 2 },
                { tag: "just short of three", width: 554, cells: 2 },
                { tag: "three cards", width: 555, cells: 3 }
            ];
        }

        function test_dynamicSpacingFitsFixedCards(data) {
            var view = makeView({ dynamicSpacing: true });
            compare(view.calcCells(data.width), data.cells);
            view.width = data.width;
            compare(view.cellHeight, 185);
        }

        // Resizing re-computes the cells at once; they stay square.
        function test_resizeKeepsCellsSquare() {
            var view = makeView();
            compare(view.cells, 3);
            compare(view.cellWidth, 200);
            compare(view.cellHeight, 200);
            view.width = 650;
            compare(view.cells, 4);
            compare(view.cellWidth, 162.5);
            compare(view.cellHeight, 162.5);
            view.width = 150;
            compare(view.cells, 1);
            compare(view.cellWidth, 150);
            compare(view.cellHeight, 150);
        }

        function test_tilesFillTheirCellsLessAMargin() {
            var view = makeView();
            waitForRendering(view);
            var tile = view.itemAtIndex(1);
            compare(tile.width, 200);
            compare(tile.height, 200);
            compare(tile.background.width, 200 - 10 * Velkit.displayScaleFactor);
            compare(tile.titleText.text, "Trees");
            compare(tile.titleText.textFormat, Text.PlainText);
            compare(tile.titleText.maximumLineCount, 2);
            var thumbnail = findChild(tile, "thumbnail");
            verify(Math.abs(thumbnail.parent.height - thumbnail.parent.width * 133 / 200) < 0.01);
        }

        function test_fixedCardsAreCentred() {
            var view = makeView({ dynamicSpacing: true, width: 555 });
            waitForRendering(view);
            var tile = view.itemAtIndex(0);
            compare(tile.width, 185);
            compare(tile.background.width, 175);
            compare(tile.background.height, 175);
            compare(tile.background.x, 5);
            compare(tile.background.y, 5);
        }

        // A tile makes its row current before the grid emits.
        function test_clicksMakeTheRowCurrent() {
            var view = makeView();
            waitForRendering(view);
            compare(view.currentSurvey, "b1/birds.xml");
            view.currentIndex = -1;
            compare(view.currentSurvey, "");

            mouseClick(view.itemAtIndex(1));
            compare(clickedSpy.count, 1);
            compare(view.currentIndex, 1);
            compare(view.currentSurvey, "t1/trees.xml");

            mousePress(view.itemAtIndex(0));
            tryCompare(pressAndHoldSpy, "count", 1, 3000);
            mouseRelease(view.itemAtIndex(0));
            compare(view.currentIndex, 0);
            compare(view.currentSurvey, "b1/birds.xml");

            mouseClick(view.itemAtIndex(2));
            compare(view.currentIndex, 2);
            compare(view.currentSurvey, "");
        }

        function test_currentSurveyEmptyAfterModelCleared() {
            var list = Qt.createQmlObject('import QtQuick 2.5; ListModel {}', root);
            list.append({ title: "A", survey: "a/a.xml", thumbnail: "" });
            var view = makeView({ model: list });
            view.currentIndex = 0;
            compare(view.currentSurvey, "a/a.xml");
            list.clear();
            compare(view.currentSurvey, "");
            list.destroy();
        }

        function test_rowsByIndex() {
            var view = makeView();
            compare(view.getSurveyItem(1).title, "Trees");
            compare(view.getSurvey(1), "t1/trees.xml");
            compare(view.getSurvey(2), "");
            compare(view.getSurveyItem(5), null);
            compare(view.getSurvey(5), "");
        }

        function test_rowsOfADelegateModel() {
            var delegateModel = createTemporaryObject(delegateModelComponent, root);
            var view = makeView({ model: delegateModel });
            compare(view.getSurveyItem(0).survey, "b1/birds.xml");
            compare(view.getSurveyItem(3), null);
        }
    }
}
