#pragma once

#include "symbology/Symbol.h"

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// The public value over an engine symbol from a layer, graphic or renderer,
// sharing it (edits reach what the engine draws): a Symbol whose
// implementation is of the class its engine type code names (simple fill,
// multi-layer, simple line, simple marker, picture marker, text and texture
// font); construct the subclass from it. Null and any other code (the
// picture fill among them) give an empty Symbol that keeps nothing.
Symbol symbol_from_engine(std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol);

} // namespace VexaRuntimeQt
