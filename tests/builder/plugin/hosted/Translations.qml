import QtQml 2.15
import Terrix.Loomcraft 1.0

// Writes what the translators the plugin installed make of one text of the
// plugin's own catalogue, one of Qt Quick Controls' and one of Qt's, then
// quits.
QtObject {
    readonly property var loomcraft: Loomcraft

    Component.onCompleted: {
        host.write("plugin " + qsTranslate("SignInButton", "Sign in"))
        host.write("controls " + qsTranslate("DefaultMessageDialog", "Yes"))
        host.write("qt " + qsTranslate("QPlatformTheme", "Cancel"))
        Qt.quit()
    }
}
