#include "symbology/Symbol_impl.h"

#include "core/guarded_call.h"
#include "symbology/Symbol.h"
#include "symbology/SymbolType.h"
#include "symbology/engine_errors.h"

#include "map_renderer/symbols/Symbol.h"

#include <exception>

namespace VexaRuntimeQt {

Symbol_impl::Symbol_impl() = default;

Symbol_impl::Symbol_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol)
    : symbol_(std::move(symbol))
{ }

Symbol_impl::~Symbol_impl() = default;

int Symbol_impl::type() const
{
    return symbol_ ? public_symbol_type(symbol_->type()) : SymbolTypeSymbol;
}

QString Symbol_impl::to_json() const
{
    if (!symbol_)
        return QString();
    // A style code the writer has no text for: nothing to hand out.
    return guarded([&] { return QString::fromStdString(symbol_->write_json()); }, report_nothing);
}

void Symbol_impl::from_json(const QString& json)
{
    if (!symbol_)
        return;
    with_public_errors([&] { symbol_->from_json_text(json.toStdString()); });
}

Symbol_impl* Symbol_impl::clone() const
{
    return new Symbol_impl(cloned_engine_symbol());
}

bool Symbol_impl::is_empty() const
{
    return !symbol_;
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> Symbol_impl::cloned_engine_symbol() const
{
    return symbol_ ? symbol_->clone() : nullptr;
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> engine_symbol_of(const Symbol& symbol)
{
    const Symbol_impl* impl = symbol.get_impl();
    return impl ? impl->engine_symbol() : nullptr;
}

} // namespace VexaRuntimeQt
