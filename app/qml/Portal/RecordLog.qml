import QtQml 2.12

// The log category of the lines that hold a record's answers (the edits made
// and sent, a record's name in the outbox): off by default, and on with
// QT_LOGGING_RULES="tallyform.records.debug=true". Each file that logs them
// holds one (property RecordLog recordLog: RecordLog {}) and logs with
// console.debug(recordLog, ...).
LoggingCategory {
    name: "tallyform.records"
    defaultLogLevel: LoggingCategory.Warning
}
