import QtQuick 2.15

// Moves about a form view's form: scrolls an item into view, gives a
// question's control the keyboard focus, makes the controls of the questions
// near the visible part as the form scrolls, keeps the focused control in
// view and moves the focus on. The form view (view) delegates its focus and
// navigation members to it; its first page (page) holds the scrolling column
// of controls, which the control tree (controlTree) lays out.
QtObject {
    id: navigation

    // The form view, its first page (XFormPage) and its XFormControlTree.
    property var view
    property var page
    property var controlTree

    function ensureItemVisible(item) {
        controlTree.layOut(page.controlsColumn);
        view.currentItem.scrollView.ensureVisible(item);
    }

    function setControlFocus(nodeset) {
        var controlNode = view.controlNodes ? view.controlNodes[nodeset] : undefined;
        if (!controlNode) {
            console.error("setControlFocus: No control node for:", nodeset);
            return;
        }
        setControlNodeFocus(controlNode);
    }

    function setControlNodeFocus(controlNode) {
        // A control not made yet is made first, so that its box has its
        // full height when it is scrolled to.
        var control = controlNode.control;
        if (controlNode.group) {
            ensureItemVisible(controlNode.group);
        }
        // The keys go to the control's own field where it has one, or to
        // the item it names: a layout that holds the focus itself takes no
        // typing and shows no ring.
        var target = !control ? undefined
                   : typeof control.keyFocusItem === "function" ? control.keyFocusItem()
                   : control.textField || control.textArea || control.dateField || control;
        if (target && typeof target.forceActiveFocus === "function") {
            target.forceActiveFocus();
        }
    }

    // Makes the controls of the questions within a screen's height above or
    // below the visible part of the form, keeping what it shows in place;
    // returns how many it made.
    function makeVisibleControls() {
        if (!view.schema.schema) {
            return 0;
        }
        var flickable = page.scrollView.flickableItem;
        var margin = Math.max(flickable.height, view.height);
        var result = controlTree.makeVisibleControls(page.controlsColumn, flickable.contentY - margin,
                                                     flickable.contentY + flickable.height + margin,
                                                     flickable.contentY);
        // Setting the position would stop a flick: while the form moves it
        // is left as it is.
        if (result.shift !== 0 && !flickable.moving) {
            flickable.contentY += result.shift;
        }
        return result.made;
    }

    // Keeps the control that took the keyboard focus in view, with as much
    // of its question around it as fits. Tab and Shift+Tab reach only
    // controls already made, so the questions around the focused one get
    // theirs at once and the next press goes on.
    function followFocus(item) {
        var shown = item;
        for (var inside = item; inside !== page.controlsColumn; inside = inside.parent) {
            if (!inside) {
                return;
            }
            if (inside.height <= page.scrollView.flickableItem.height) {
                shown = inside;
            }
        }
        // Only the columns holding it: laying out every column of a long
        // form on each key press would cost more than the rest together.
        controlTree.layOutAround(shown, page.controlsColumn);
        page.scrollView.revealItem(shown);
        if (makeVisibleControls() > 0) {
            controlTree.layOutAround(shown, page.controlsColumn);
            page.scrollView.revealItem(shown);
        }
    }

    function nextControl(control, forward) {
        var item = control.nextItemInFocusChain(forward);
        if (!item) {
            return false;
        }
        ensureItemVisible(item);
        if (typeof item.forceActiveFocus === "function") {
            item.forceActiveFocus();
        }
        return true;
    }
}
