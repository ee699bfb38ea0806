import QtQuick 2.5

// A label printer: a queue of print jobs, run as soon as the printer is ready,
// and the operations every printer offers. A job is a function that sends its
// lines through printLine().
Item {
    id: printer

    property PrinterConfig printerConfig
    property bool ready: false
    property bool debug: false
    property var printJobs: null

    visible: false

    function connect() {
        console.warn("Abstract printer connect");
    }

    function disconnect() {
        console.warn("Abstract printer disconnect");
    }

    function printLine(text) {
        console.warn("abstract printLine:", text);
    }

    // The bytes of one line for the device: nothing, "" and 0 are an empty line.
    function lineData(text) {
        return (text ? String(text) : "") + "\r";
    }

    function addPrintJob(printCallback) {
        var jobs = printJobs || [];
        jobs.push(printCallback);
        printJobs = jobs;
        if (ready)
            sendJobs();
    }

    // Each job leaves the queue before it runs, so a failing job is dropped
    // instead of stopping the queue, and a job queued while another runs is
    // printed once.
    function sendJobs() {
        while (printJobs && printJobs.length > 0) {
            var jobs = printJobs;
            var job = jobs.shift();
            printJobs = jobs;
            try {
                job();
            } catch (error) {
                console.error("Print job failed:", error);
            }
        }
        printJobs = null;
    }

    onReadyChanged: {
        if (ready)
            sendJobs();
    }
}
