import QtQuick 2.15

import "template"

SurveyApp {
    width: 400
    height: 650
}
