#pragma once

#include "core/Shared_impl.h"

#include <QString>

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Symbol;

// The implementation behind a public symbol value: one engine symbol, shared
// with whatever layer, graphic or renderer draws it, or none (an empty
// symbol). Every property lives in the engine symbol; the subclasses reach
// it as their own engine class and answer as empty when it is of another.
class Symbol_impl : public Shared_impl
{
public:
    Symbol_impl();
    explicit Symbol_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol);
    Symbol_impl(const Symbol_impl&) = delete;
    Symbol_impl& operator=(const Symbol_impl&) = delete;
    virtual ~Symbol_impl();

    // A SymbolType code: 0 when empty, else the engine code's public code.
    virtual int type() const;
    // The engine writer's text; empty for an empty symbol and when the
    // engine cannot write the symbol.
    virtual QString to_json() const;
    // The engine reader over the symbol's properties; nothing when empty.
    // Throws the public Exception with the engine reader's text.
    virtual void from_json(const QString& json);
    // Of the same class, over a deep copy of the engine symbol (none for
    // none).
    virtual Symbol_impl* clone() const;
    virtual bool is_empty() const;

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> engine_symbol() const { return symbol_; }
    Vexa_runtimecore::Map_renderer::Symbol* engine() const { return symbol_.get(); }

protected:
    // The engine symbol as the implementation's own engine class, null when
    // empty. Every constructor keeps only a symbol of that class (checked),
    // and clones copy it, so the cast needs no check of its own.
    template <typename Engine_class>
    Engine_class* engine_as() const
    {
        return static_cast<Engine_class*>(symbol_.get());
    }
    // A deep copy of the engine symbol, for clone.
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> cloned_engine_symbol() const;

private:
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol_;
};

// The engine symbol a public symbol holds, shared: what renderers, graphics
// and labels store. Null for an empty symbol.
std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> engine_symbol_of(const Symbol& symbol);

// The symbol as that engine class, null when it is of another: what each
// implementation holds of what it is given.
template <typename Engine_class>
std::shared_ptr<Engine_class> engine_symbol_as(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
{
    return std::dynamic_pointer_cast<Engine_class>(symbol);
}

} // namespace VexaRuntimeQt
