#pragma once

#include <functional>

// Runs the event loop until the condition holds, at most timeoutMs; returns
// the condition. The deadlines are generous: a loaded machine only makes
// the wait longer, never the test wrong.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000);
