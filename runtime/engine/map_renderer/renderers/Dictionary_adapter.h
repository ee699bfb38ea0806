#pragma once

#include "map_renderer/graphic/attributes_json.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {
class Symbol;
class Symbol_layer;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Cim_rule_engine {
class Symbol_dictionary;
} // namespace Vexa_runtimecore::Cim_rule_engine

namespace Vexa_runtimecore::Map_renderer {

class CIM_symbol;

// Binds dictionary renderers to one symbol dictionary and keeps the base
// symbols and label layers made from its rows, which every multi-part symbol
// built from them shares and nothing changes afterwards. The caches only
// grow. Callers hold the dictionary renderers' lock.
class Dictionary_adapter
{
public:
    explicit Dictionary_adapter(std::shared_ptr<Cim_rule_engine::Symbol_dictionary> dictionary);

    // Appends one part per symbol component the dictionary names for the
    // attributes; point symbols are drawn at the scale factor. A component
    // whose JSON gives no symbol is reported once and left out.
    bool construct_cim_symbol_(const Attribute_map& attributes, CIM_symbol& cim_symbol, double scale_factor);

    // The dictionary's name, as renderer JSON writes it.
    const std::string& dictionary_type() const;
    const std::shared_ptr<Cim_rule_engine::Symbol_dictionary>& dictionary() const { return dictionary_; }

private:
    std::shared_ptr<Cim_rule_engine::Symbol_dictionary> dictionary_;
    std::map<std::string, std::shared_ptr<Cim_rasterizer::Symbol>> symbol_cache_;
    std::map<std::int32_t, std::shared_ptr<Cim_rasterizer::Symbol_layer>> label_layer_cache_;
};

} // namespace Vexa_runtimecore::Map_renderer
