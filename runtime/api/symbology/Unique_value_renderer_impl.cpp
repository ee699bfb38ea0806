/*
 * Adapts the engine's unique value renderer to Qt types, picks the symbol for a feature and writes
 * the renderer as JSON. The engine keeps entry values as texts, so adding, removing and looking up
 * must all produce texts by the same QVariant::toString conversion. Lookup finds a candidate by
 * its joined key and then compares value by value, falling back to the default symbol. Reads go
 * through renderer() and handle null; changes go through edit_as, with their arguments converted
 * beforehand.
 */
#include "symbology/Unique_value_renderer_impl.h"

#include "core/variant_integers.h"
#include "symbology/Renderable_feature.h"
#include "symbology/RendererType.h"
#include "symbology/Symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include "core/variant_to_json.h"

#include "map_renderer/renderers/Unique_value_renderer.h"
#include "map_renderer/symbols/Symbol.h"

#include <QVarLengthArray>

#include <string>
#include <vector>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Unique_value_info;
using Vexa_runtimecore::Map_renderer::Unique_value_renderer;

namespace {

// Shared by add_value and remove_value, so the same info leads to the same texts both times. Types
// are lost: the integer 5 and the string "5" both become "5" and count as the same value.
std::vector<std::string> value_texts(const QVariantList& values)
{
    std::vector<std::string> texts;
    texts.reserve(std::size_t(values.size()));
    for (const QVariant& value : values)
        texts.push_back(value.toString().toStdString());
    return texts;
}

// An entry's value text against a feature's value, compared as the feature
// value's type.
bool same_value(const std::string& entry_text, const QVariant& feature_value)
{
    // Wrapped in a QVariant so that the text can be converted to whichever type the feature value
    // has.
    const QVariant entry(QString::fromStdString(entry_text));
    // The cast to int is needed because the cases are QMetaType codes, while type() returns
    // QVariant's own enumeration, which has no name for Float.
    switch (static_cast<int>(feature_value.type())) {
    case QMetaType::Int:
        return variant_to_int32(entry) == feature_value.toInt();
    case QMetaType::Float:
        // Compared in single precision; widening the feature's float to double would make a text
        // such as "0.1" unequal to it.
        return entry.toFloat() == feature_value.toFloat();
    case QMetaType::LongLong:
        return variant_to_int64(entry) == feature_value.toLongLong();
    case QMetaType::Double:
        return entry.toDouble() == feature_value.toDouble();
    case QMetaType::Bool:
        return entry.toBool() == feature_value.toBool();
    default:
        // Strings and remaining types compare as exact, case-sensitive text. An invalid feature
        // value has an empty text and so equals an entry value of "".
        return entry.toString() == feature_value.toString();
    }
}

// A JSON string of the text; "" for a null text too.
QString json_text(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("\"\"") : variant_to_json(QVariant(text));
}

QString json_text(const std::string& text)
{
    return json_text(QString::fromStdString(text));
}

// The symbol's JSON object; null for an empty symbol and for one the engine
// cannot write.
QString json_symbol(const Symbol& symbol)
{
    const QString json = symbol.toJson();
    // The result is placed after a colon in to_json(), where an empty text would break the JSON.
    return json.isEmpty() ? QStringLiteral("null") : json;
}

} // namespace

Unique_value_renderer_impl::Unique_value_renderer_impl()
    : Renderer_impl(std::make_shared<Unique_value_renderer>())
{ }

Unique_value_renderer_impl::Unique_value_renderer_impl(
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer)
    : Renderer_impl(std::move(renderer))
{ }

const Unique_value_renderer* Unique_value_renderer_impl::renderer() const
{
    return engine_as<Unique_value_renderer>();
}

// Without an engine renderer the result is an empty symbol. A null feature gives no values and an
// empty key, so it can match only an entry without values and otherwise gets the default symbol.
Symbol Unique_value_renderer_impl::symbol(const Renderable_feature* feature) const
{
    const Unique_value_renderer* r = renderer();
    if (!r)
        return Symbol();
    // The feature's values and the key the engine files an equal entry
    // under (their texts joined with the delimiter); the entry's own values
    // then decide, by the feature values' types.
    QVarLengthArray<QVariant, 3> values;
    std::string key;
    if (feature) {
        for (const std::string& name : r->fields()) {
            // Tests the value list, not the key, because a first value may have an empty text: ""
            // and "2" with delimiter ";" must give ";2", not "2".
            if (!values.isEmpty())
                key += r->field_delimiter();
            values.append(feature->attributeValue(QString::fromStdString(name)));
            // The text must come from the same conversion as in value_texts, or equal values would
            // produce different keys.
            key += values.back().toString().toStdString();
        }
    }
    const Unique_value_info* entry = r->find_value_info(key);
    // The joined key can be ambiguous. With delimiter ",", the values "a,b" and "c" give "a,b,c",
    // as do "a" and "b,c"; the value comparison rejects such a hit. An entry of three values "a",
    // "b", "c" fails on the count already, which also keeps the loop's index within the entry.
    bool matches = entry && entry->values.size() == std::size_t(values.size());
    for (int i = 0; matches && i < values.size(); ++i)
        matches = same_value(entry->values[std::size_t(i)], values[i]);
    // The matched symbol is cloned, so changes to the result do not reach the entry, while the
    // default symbol is passed on as stored. A matched entry without a symbol passes null and does
    // not fall back to the default symbol.
    if (matches)
        return symbol_from_engine(entry->symbol ? entry->symbol->clone() : nullptr);
    return symbol_from_engine(r->default_symbol());
}

// Assembles the JSON by hand, which fixes the order of the members; every text goes through
// json_text for quoting and escaping. Returns a null string without an engine renderer.
QString Unique_value_renderer_impl::to_json() const
{
    const Unique_value_renderer* r = renderer();
    if (!r)
        return QString();
    QString text = QStringLiteral("{\"type\":") + json_text(renderer_type_name(r->kind()));
    const std::vector<std::string>& names = r->fields();
    if (names.empty()) {
        // With no names the three field members and the delimiter are still written, as null.
        text += QStringLiteral(",\"field1\":null,\"field2\":null,\"field3\":null,\"fieldDelimiter\":null");
    } else {
        text += QLatin1Char(',');
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0)
                text += QStringLiteral(", ");
            // Numbers start at 1, so names A and B give "field1" : "A", "field2" : "B". The number
            // is filled in before the name is appended, so a "%1" inside a name stays as it is.
            text += QStringLiteral("\"field%1\" : ").arg(i + 1) + json_text(names[i]);
        }
        text += QStringLiteral(",\"fieldDelimiter\":") + json_text(r->field_delimiter());
    }
    text += QStringLiteral(",\"defaultSymbol\":") + json_symbol(symbol_from_engine(r->default_symbol()))
        + QStringLiteral(",\"defaultLabel\":") + json_text(r->default_label());
    text += QStringLiteral(",\"uniqueValueInfos\":[");
    // Takes the entries through unique_values(), so the JSON lists them in the same order that
    // callers see.
    const QList<UniqueValueInfo> entries = unique_values();
    const QString delimiter = QString::fromStdString(r->field_delimiter());
    for (int i = 0; i < entries.size(); ++i) {
        const UniqueValueInfo& entry = entries[i];
        QStringList parts;
        for (const QVariant& value : entry.values())
            parts.append(value.toString());
        if (i > 0)
            text += QLatin1Char(',');
        // The values are joined with the renderer's own delimiter, giving one string per entry:
        // "Road" and "2" with ";" become "Road;2".
        text += QStringLiteral("{\"value\":") + json_text(parts.join(delimiter)) + QStringLiteral(",\"label\":")
            + json_text(entry.label()) + QStringLiteral(",\"description\":") + json_text(entry.description())
            + QStringLiteral(",\"symbol\":") + json_symbol(entry.symbol()) + QLatin1Char('}');
    }
    text += QStringLiteral("]}");
    return text;
}

Renderer_impl* Unique_value_renderer_impl::clone() const
{
    // The clone gets its own engine renderer, so edits to either one do not go to the other's.
    return new Unique_value_renderer_impl(cloned_engine_renderer());
}

QStringList Unique_value_renderer_impl::attribute_names() const
{
    QStringList names;
    if (const Unique_value_renderer* r = renderer()) {
        for (const std::string& name : r->fields())
            names.append(QString::fromStdString(name));
    }
    return names;
}

void Unique_value_renderer_impl::set_attribute_names(const QStringList& names)
{
    std::vector<std::string> fields;
    fields.reserve(std::size_t(names.size()));
    for (const QString& name : names)
        fields.push_back(name.toStdString());
    // Replaces the whole list of names. The entries are not touched here, so they keep the values
    // they were added with, even if the number of names changes.
    edit_as<Unique_value_renderer>([&](Unique_value_renderer& r) { r.set_fields(fields); });
}

QString Unique_value_renderer_impl::field_delimiter() const
{
    const Unique_value_renderer* r = renderer();
    return r ? QString::fromStdString(r->field_delimiter()) : QString();
}

QString Unique_value_renderer_impl::default_label() const
{
    const Unique_value_renderer* r = renderer();
    return r ? QString::fromStdString(r->default_label()) : QString();
}

void Unique_value_renderer_impl::set_default_label(const QString& label)
{
    const std::string text = label.toStdString();
    edit_as<Unique_value_renderer>([&](Unique_value_renderer& r) { r.set_default_label(text); });
}

Symbol Unique_value_renderer_impl::default_symbol() const
{
    const Unique_value_renderer* r = renderer();
    return r ? symbol_from_engine(r->default_symbol()) : Symbol();
}

void Unique_value_renderer_impl::set_default_symbol(const Symbol& symbol)
{
    auto engine = engine_symbol_of(symbol);
    // The lambda moves the captured pointer out, so it must run no more than once; a second run
    // would pass a null symbol.
    edit_as<Unique_value_renderer>([&](Unique_value_renderer& r) { r.set_default_symbol(std::move(engine)); });
}

QList<UniqueValueInfo> Unique_value_renderer_impl::unique_values() const
{
    QList<UniqueValueInfo> infos;
    const Unique_value_renderer* r = renderer();
    if (!r)
        return infos;
    std::vector<Unique_value_info> entries;
    r->value_infos(entries);
    infos.reserve(int(entries.size()));
    for (const Unique_value_info& entry : entries) {
        // Created afresh for each entry, so no text or symbol carries over from the one before.
        UniqueValueInfo info;
        QVariantList values;
        // Values come back as strings whatever type they were added with: an added 5 returns as
        // "5".
        for (const std::string& value : entry.values)
            values.append(QString::fromStdString(value));
        info.setValues(values);
        info.setSymbol(symbol_from_engine(entry.symbol));
        info.setLabel(QString::fromStdString(entry.label));
        info.setDescription(QString::fromStdString(entry.description));
        infos.append(info);
    }
    return infos;
}

void Unique_value_renderer_impl::add_value(const UniqueValueInfo& info)
{
    Unique_value_info entry;
    entry.values = value_texts(info.values());
    // No clone is made here, so the entry refers to the engine symbol that engine_symbol_of
    // returns for the info's symbol.
    entry.symbol = engine_symbol_of(info.symbol());
    entry.label = info.label().toStdString();
    entry.description = info.description().toStdString();
    edit_as<Unique_value_renderer>([&](Unique_value_renderer& r) { r.add_value_info(entry); });
}

void Unique_value_renderer_impl::remove_value(const UniqueValueInfo& info)
{
    // Converted as in add_value, so an info read from unique_values() finds its entry again: its
    // values are already these texts.
    const std::vector<std::string> values = value_texts(info.values());
    edit_as<Unique_value_renderer>([&](Unique_value_renderer& r) { r.remove_value_info(values); });
}

void Unique_value_renderer_impl::remove_all()
{
    // Lists the entries into a local vector first, so removing them does not disturb the loop. All
    // removals run inside one edit, and each uses the values the engine itself reported.
    edit_as<Unique_value_renderer>([](Unique_value_renderer& r) {
        std::vector<Unique_value_info> entries;
        r.value_infos(entries);
        for (const Unique_value_info& entry : entries)
            r.remove_value_info(entry.values);
    });
}

} // namespace VexaRuntimeQt
