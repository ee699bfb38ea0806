#include "symbology/Symbol.h"

#include "symbology/MultiLayerSymbol.h"
#include "symbology/PictureMarkerSymbol.h"
#include "symbology/SimpleFillSymbol.h"
#include "symbology/SimpleLineSymbol.h"
#include "symbology/SimpleMarkerSymbol.h"
#include "symbology/Symbol_impl.h"
#include "symbology/TextSymbol.h"
#include "symbology/swatch_image.h"

#include "core/json_to_variant.h"

#include <exception>

namespace VexaRuntimeQt {

namespace {

bool names(const QString& type, const char* name)
{
    return type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// A default symbol of the class the type text names; an empty one for none.
Symbol default_symbol_of_type(const QString& type)
{
    if (names(type, "vexaPMS"))
        return PictureMarkerSymbol();
    if (names(type, "vexaSLS"))
        return SimpleLineSymbol();
    if (names(type, "vexaSFS"))
        return SimpleFillSymbol();
    if (names(type, "vexaSMS"))
        return SimpleMarkerSymbol();
    if (names(type, "vexaTS"))
        return TextSymbol();
    // The engine writes its multi-layer symbols with the first type.
    if (names(type, "vexaMultiPartCIMSymbol") || names(type, "CIM"))
        return MultiLayerSymbol();
    return Symbol();
}

} // namespace

Symbol::Symbol()
    : m_handle(new Symbol_impl())
{ }

Symbol::Symbol(Symbol_impl* impl)
    : m_handle(impl)
{ }

Symbol::Symbol(const Symbol& other) = default;

Symbol::Symbol(Symbol&& other) noexcept = default;

Symbol& Symbol::operator=(const Symbol& other) = default;

Symbol& Symbol::operator=(Symbol&& other) noexcept
{
    m_handle = std::move(other.m_handle);
    return *this;
}

Symbol::~Symbol() = default;

bool Symbol::isEmpty() const
{
    const Symbol_impl* impl = m_handle.get();
    return !impl || impl->is_empty();
}

int Symbol::type() const
{
    const Symbol_impl* impl = m_handle.get();
    return impl ? impl->type() : 0;
}

int Symbol::symbolType() const
{
    return type();
}

QString Symbol::toJson() const
{
    const Symbol_impl* impl = m_handle.get();
    return impl ? impl->to_json() : QString();
}

void Symbol::setJson(const QString& json)
{
    m_handle.detach();
    if (Symbol_impl* impl = m_handle.get())
        impl->from_json(json);
}

Symbol Symbol::fromJson(const QString& json)
{
    QVariantMap members;
    json_to_variant_map(members, json);
    Symbol result;
    try {
        result = default_symbol_of_type(members.value(QStringLiteral("type")).toString());
        result.setJson(json);
    } catch (const std::exception&) {
        // The symbol as far as the reader got.
    }
    return result;
}

QImage Symbol::toImage(const Geometry& geometry, int width, int height, const QColor& backgroundColor) const
{
    const Symbol_impl* impl = m_handle.get();
    if (!impl)
        return QImage();
    return swatch_image(impl->engine(), geometry, width, height, backgroundColor);
}

} // namespace VexaRuntimeQt
