#pragma once

// The log the environment asks for: PELOGFILE names the destination ("-"
// standard error, "!" the debugger output, which is standard error here too,
// else a file appended to), PELOGLEVEL and PELOGCATEGORY the severity and
// category masks. Read once per process; a file that cannot be opened turns
// logging off for the rest of it.
void pe_log_report(int severity, int category, const char* function, const char* message);
