import QtQuick 2.15
import QtTest 1.15
import Terrix.Loomcraft 1.0

// The singleton and the process types as QML sees them: enumerations, the
// reasons of uncreatable types, default arguments, conversions of colours and
// nulls, and processes started and detached from QML. Pictures are made by
// the builder itself and read with ImageMagick's identify.
TestCase {
    id: testCase
    name: "LoomcraftQml"

    readonly property string identify: "/usr/bin/identify"

    function shell(script) {
        return Loomcraft.runSynchronous("/bin/sh", ["-c", script]).standardOutput
    }

    function describe(path) {
        return Loomcraft.runSynchronous(identify, ["-format", "%m %w %h", path]).standardOutput
    }

    function home() {
        return shell("printf %s \"$HOME\"")
    }

    function test_enumerations() {
        compare(Loomcraft.IgnoreAspectRatio, 0)
        compare(Loomcraft.KeepAspectRatio, 1)
        compare(Loomcraft.KeepAspectRatioByExpanding, 2)
        compare(Loomcraft.FastTransformation, 0)
        compare(Loomcraft.SmoothTransformation, 1)
        for (var type of [Process, SynchronousProcess]) {
            compare(type.NotRunning, 0)
            compare(type.Starting, 1)
            compare(type.Running, 2)
            compare(type.FailedToStart, 0)
            compare(type.Crashed, 1)
            compare(type.Timedout, 2)
            compare(type.ReadError, 3)
            compare(type.WriteError, 4)
            compare(type.UnknownError, 5)
            compare(type.NormalExit, 0)
            compare(type.CrashExit, 1)
        }
    }

    function test_uncreatableTypes_data() {
        return [{ tag: "SharedData" }, { tag: "VelkitObject" }]
    }

    function test_uncreatableTypes(data) {
        var message = ""
        try {
            Qt.createQmlObject("import Terrix.Loomcraft 1.0; " + data.tag + " {}", testCase)
        } catch (error) {
            message = error.qmlErrors.map(function (e) { return e.message }).join("\n")
        }
        verify(message.indexOf("The Terrix type " + data.tag + " is not creatable") >= 0, message)
    }

    function test_copyImageWithDefaults() {
        var folder = home()
        verify(Loomcraft.createLaunchImage("installer", folder, { backgroundColor: "red" }))
        var source = folder + "/background.png"
        verify(Loomcraft.copyImage(source, folder + "/copy.jpg"))
        compare(describe(folder + "/copy.jpg"), "JPEG 164 314")
        verify(Loomcraft.copyImage(source, folder + "/square.png", 100, 100, "blue", "", -1,
                                   Loomcraft.KeepAspectRatioByExpanding, Loomcraft.FastTransformation))
        compare(describe(folder + "/square.png"), "PNG 100 100")
        verify(Loomcraft.copyImage("~/background.png", folder + "/fitted.png", 200, 100, Qt.rgba(0, 0, 1, 1)))
        compare(describe(folder + "/fitted.png"), "PNG 200 100")
        verify(Loomcraft.createAppIcon("android", "~/background.png", "~/icons"))
        compare(describe(folder + "/icons/drawable-mdpi/icon.png"), "PNG 48 48")
    }

    function test_sharedNullsReadBackAsNull() {
        Loomcraft.sharedData.object = { token: null, portal: { user: null }, signedIn: false }
        var object = Loomcraft.sharedData.object
        verify("token" in object)
        verify(object.token === null)
        verify(object.portal.user === null)
        compare(object.signedIn, false)
        Loomcraft.sharedData.object = {}
        compare(JSON.stringify(Loomcraft.sharedData.object), "{}")
    }

    function test_runFromQml() {
        var output = ""
        var process = Loomcraft.run("echo", ["hello", "world"])
        process.standardOutput.connect(function (text) { output += text })
        tryCompare(process, "state", Process.NotRunning, 30000)
        tryVerify(function () { return output === "hello world\n" }, 30000)
        compare(process.exitCode, 0)
        compare(process.program, "echo")
        compare(process.arguments, ["hello", "world"])
    }

    Process {
        id: declared
        program: "/bin/sh"
        arguments: ["-c", "printf out; printf err >&2; exit 3"]
        property string collectedOutput: ""
        property string collectedErrors: ""
        property int finishedCount: 0
        onStandardOutput: collectedOutput += output
        onStandardError: collectedErrors += error
        onFinished: ++finishedCount
    }

    function test_declaredProcess() {
        declared.start()
        tryCompare(declared, "finishedCount", 1, 30000)
        compare(declared.collectedOutput, "out")
        compare(declared.collectedErrors, "err")
        compare(declared.exitCode, 3)
        compare(declared.exitStatus, Process.NormalExit)
    }

    function test_runSynchronousWithDefaults() {
        compare(Loomcraft.runSynchronous("cat", [], "h\u00e9llo \u2713").standardOutput, "h\u00e9llo \u2713")
        compare(Loomcraft.runSynchronous("echo").standardOutput, "\n")
        var failed = Loomcraft.runSynchronous("/nonexistent/program")
        compare(failed.error, SynchronousProcess.FailedToStart)
        compare(failed.standardOutput, "")
    }

    function test_runDetachedOfAMissingProgram() {
        compare(Loomcraft.runDetached("/nonexistent/tool"), 0)
    }

    // The child outlives the QML object that detached it.
    function test_detachedChildOutlivesItsProcess() {
        var process = Qt.createQmlObject("import Terrix.Loomcraft 1.0; Process {}", testCase)
        process.start("sleep", ["30"])
        tryCompare(process, "state", Process.Running, 30000)
        var id = String(process.processId)
        verify(process.detach())
        compare(process.state, Process.NotRunning)
        process.destroy()
        wait(0)
        compare(Loomcraft.runSynchronous("kill", ["-0", id]).exitCode, 0)
        compare(Loomcraft.runSynchronous("kill", ["-9", id]).exitCode, 0)
    }
}
