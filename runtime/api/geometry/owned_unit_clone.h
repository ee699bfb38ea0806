#pragma once

class QObject;

namespace VexaRuntimeQt {

class Unit;

// A clone of `unit` with `parent` as its Qt parent, so the holder never keeps
// a caller's pointer that may dangle; null for a null unit or one the engine
// cannot make again.
Unit* owned_unit_clone(const Unit* unit, QObject* parent);

} // namespace VexaRuntimeQt
