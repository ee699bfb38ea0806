#pragma once

#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Text_symbol;

// A label class's symbol that draws with one of the map's text symbols: the
// label layer clones that symbol for each label it shows. The label classes
// know their symbols only through the labeling area's interface.
class Text_symbol_carrier
{
public:
    virtual std::shared_ptr<const Text_symbol> carried_text_symbol() const = 0;

protected:
    ~Text_symbol_carrier() = default;
};

} // namespace Vexa_runtimecore::Map_renderer
