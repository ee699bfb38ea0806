#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The message of the last failed geometry operation of the calling thread:
// each thread reads only what its own calls wrote, so a failure on one
// thread never replaces another thread's message before that one is read.
// A success leaves the message as it is. No lock is taken.
QString geometry_error(bool clear);
void set_geometry_error(const QString& message);
void clear_geometry_error();

} // namespace VexaRuntimeQt
