#pragma once

#include "core/Impl_handle.h"

#include <QColor>
#include <QImage>
#include <QString>

namespace VexaRuntimeQt {

class Geometry;
class Symbol_impl;

// A public symbol: how a point, line, area or text is drawn. A small value
// sharing its implementation, and through it one engine symbol, with its
// copies until one of them changes (copy-on-write); every property is the
// engine symbol's own, so a value nobody else shares edits the very symbol a
// layer, graphic or renderer draws.
//
// A value without implementation, or whose implementation holds no engine
// symbol, is empty: getters answer fixed values and setters do nothing. The
// class of a value and its engine symbol are two things: a value made from
// another (MarkerSymbol(symbol)) shares whatever that one holds, and the
// operations its implementation lacks answer as on an empty symbol.
class Symbol
{
public:
    // Empty, of type 0.
    Symbol();
    // Takes ownership; a null impl gives a value without implementation.
    explicit Symbol(Symbol_impl* impl);
    Symbol(const Symbol& other);
    Symbol(Symbol&& other) noexcept;
    Symbol& operator=(const Symbol& other);
    Symbol& operator=(Symbol&& other) noexcept;
    virtual ~Symbol();

    virtual bool isEmpty() const;
    // A SymbolType code.
    virtual int type() const;
    virtual int symbolType() const;
    // The engine's JSON of the symbol; empty for an empty symbol.
    virtual QString toJson() const;
    // The engine reader sets the symbol's properties from the text (the class
    // never changes: members of another kind go unread). Throws Exception
    // with the reader's text; what was read before the failure stays set. An
    // empty symbol ignores the call.
    virtual void setJson(const QString& json);

    // A symbol of the class the JSON's "type" names, compared ignoring case
    // ("vexaPMS", "vexaSLS", "vexaSFS", "vexaSMS", "vexaTS", and
    // "vexaMultiPartCIMSymbol" or "CIM" for a multi-layer symbol), read from
    // the text as far as the reader got; an empty Symbol for any other type
    // or text. Never throws.
    static Symbol fromJson(const QString& json);

    // A width x height preview of the symbol for the geometry's type (point,
    // line or area) over the background colour (transparent when invalid).
    // The background alone when the geometry or the symbol is empty or the
    // engine cannot draw it; a null image for a value without
    // implementation and for a size that is not positive or beyond what the
    // engine draws (16384 pixels a side, 2^26 in all). Never throws.
    QImage toImage(const Geometry& geometry, int width, int height, const QColor& backgroundColor) const;

    // For the API's other packages.
    Symbol_impl* get_impl() const { return m_handle.get(); }

protected:
    // The implementation when it is of class Impl, else null.
    template <typename Impl>
    const Impl* impl_as() const
    {
        return dynamic_cast<const Impl*>(m_handle.get());
    }
    // The implementation made this value's own for a change (cloned while
    // others share it), or null when it is not of class Impl.
    template <typename Impl>
    Impl* own_impl_as()
    {
        m_handle.detach();
        return dynamic_cast<Impl*>(m_handle.get());
    }

private:
    Impl_handle<Symbol_impl> m_handle;
};

} // namespace VexaRuntimeQt
