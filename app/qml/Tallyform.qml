import QtQuick 2.3

import "template"

// The program's root file: its one application root.
SurveyApp {
    id: app

    width: 400
    height: 650
}
