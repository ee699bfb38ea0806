#pragma once

#include "symbology/Fill_symbol_impl.h"

namespace VexaRuntimeQt {

// An engine simple fill symbol: an area filled solid, hatched or not at all.
class Simple_fill_symbol_impl : public Fill_symbol_impl
{
public:
    // A new engine simple fill (solid, no outline), opaque black.
    Simple_fill_symbol_impl();
    // Keeps the symbol when it is an engine simple fill symbol.
    explicit Simple_fill_symbol_impl(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol);

    int type() const override;
    Symbol_impl* clone() const override;

    // Solid (6) when empty.
    int style() const;
    void set_style(int style);
};

} // namespace VexaRuntimeQt
