import QtQuick 2.15
import Terrix.Velkit 1.0

App {
    width: 100
    height: 100
}
