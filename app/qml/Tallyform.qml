import QtQuick 2.3

import "template"

// The program's root file: its one application root. Its size is the
// window's at the first start (within the screen): wide enough for the
// settings page's tabs and the outbox's cards.
SurveyApp {
    id: app

    width: 520
    height: 820
}
