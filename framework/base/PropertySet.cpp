/*
 * Extends QQmlPropertyMap, which holds the values, with whole-map access, look-up by value and
 * placeholder replacement. Between classBegin and componentComplete, setStagedValue writes to
 * m_stagedValues instead of the map; componentComplete then moves the staged values over. The base
 * class emits valueChanged only for changes made from QML, so the methods here that must announce
 * a change from C++ emit it themselves after storing.
 */
#include "PropertySet.h"

#include <QJSEngine>
#include <QRegularExpression>

#include <utility>

namespace {

const QString kKeyWord = QStringLiteral("key");
const QString kDefaultFormat = QStringLiteral("@key@");

// Script undefined arrives as an invalid variant and script null as a null one; both select the
// default.
bool isAbsent(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

} // namespace

// Passing this tells the base class the derived type, so that the properties and methods declared
// here are available beside the keys.
PropertySet::PropertySet(QObject* parent)
    : QQmlPropertyMap(this, parent)
{ }

QVariantMap PropertySet::json() const
{
    QVariantMap map;
    const QStringList names = keys();
    for (const QString& key : names) {
        const QVariant current = QQmlPropertyMap::value(key);
        // A nested set is written out as a map of its own. The recursion follows every nested set,
        // so sets must not contain each other in a circle.
        if (auto* nested = qobject_cast<PropertySet*>(current.value<QObject*>()))
            map.insert(key, nested->json());
        else
            map.insert(key, current);
    }
    return map;
}

void PropertySet::setJson(const QVariantMap& json)
{
    // QVariantMap iterates in sorted key order.
    for (auto it = json.cbegin(); it != json.cend(); ++it) {
        // An equal value is skipped, so writing the same map twice signals once. The contains test
        // is needed because an unknown key also reads as an invalid variant, equal to an invalid
        // new value. Keys missing from the new map keep their values.
        if (contains(it.key()) && QQmlPropertyMap::value(it.key()) == it.value())
            continue;
        insert(it.key(), it.value());
        emit valueChanged(it.key(), it.value());
    }
}

void PropertySet::clear()
{
    const QStringList names = keys();
    for (const QString& key : names) {
        QQmlPropertyMap::clear(key);
        emit valueChanged(key, QVariant());
    }
}

QVariant PropertySet::value(const QString& key, const QVariant& defaultValue) const
{
    if (!contains(key))
        return defaultValue;
    const QVariant current = QQmlPropertyMap::value(key);
    // A key that was cleared is still listed but holds an invalid variant, so it gives the default
    // just like an unknown key.
    return current.isValid() ? current : defaultValue;
}

bool PropertySet::containsKey(const QString& key) const
{
    return contains(key);
}

QStringList PropertySet::containsValue(const QVariant& value) const
{
    QStringList found;
    const QStringList names = keys();
    for (const QString& key : names) {
        if (QQmlPropertyMap::value(key) == value)
            found << key;
    }
    return found;
}

QString PropertySet::replaceVariablesWith(
    const QString& text, const QVariant& caseSensitive, const QVariant& variableFormat) const
{
    const bool sensitive = !isAbsent(caseSensitive) && caseSensitive.toBool();
    const QString format = isAbsent(variableFormat) ? QString() : variableFormat.toString();
    return replaceVariables(text, sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, format);
}

QString PropertySet::replaceVariables(
    const QString& text, Qt::CaseSensitivity sensitivity, const QString& variableFormat) const
{
    const QString format = variableFormat.isEmpty() ? kDefaultFormat : variableFormat;

    // One alternation of every key's placeholder, in key order: at each
    // position the first key that matches wins, and a substituted value is
    // never scanned again.
    QStringList alternatives;
    QStringList values;
    const QStringList names = keys();
    for (const QString& key : names) {
        QString placeholder = format;
        // With the format "${key}" and the key "city" the placeholder is "${city}".
        placeholder.replace(kKeyWord, key);
        // An empty placeholder, as from the format "key" with an empty key, would match at every
        // position of the text.
        if (placeholder.isEmpty())
            continue;
        // Escaping makes characters such as "$" literal and leaves one capture group per
        // alternative. Both lists grow together, so group n belongs to values entry n - 1;
        // skipping a key must skip both.
        alternatives << QLatin1Char('(') + QRegularExpression::escape(placeholder) + QLatin1Char(')');
        values << QQmlPropertyMap::value(key).toString();
    }
    if (alternatives.isEmpty() || text.isEmpty())
        return text;

    QRegularExpression::PatternOptions options = QRegularExpression::UseUnicodePropertiesOption;
    if (sensitivity == Qt::CaseInsensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression pattern(alternatives.join(QLatin1Char('|')), options);

    QString result;
    result.reserve(text.size());
    int position = 0;
    QRegularExpressionMatchIterator matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // For "Hi @name@!" with name set to "Ann", the match spans 3 to 9: "Hi " is copied, "Ann"
        // added, and position 9 leaves "!" for the tail.
        result += text.midRef(position, match.capturedStart() - position);
        // Only the alternative that matched has captured, so it is the last.
        result += values.at(match.lastCapturedIndex() - 1);
        position = match.capturedEnd();
    }
    // Without a match position is still 0, and this copies the whole text.
    result += text.midRef(position);
    return result;
}

QJSValue PropertySet::replaceVariablesFunction() const
{
    // The function reaches the set through this, as every method call from a
    // script passes it, so it holds no reference that would keep the set alive.
    if (m_replaceVariablesFunction.isUndefined()) {
        // An object that no engine knows yet leaves the member undefined, so a later read tries
        // again; once made, the same function is returned each time.
        if (QJSEngine* engine = qjsEngine(this))
            m_replaceVariablesFunction = engine->evaluate(
                QStringLiteral("(function (text, caseSensitive, variableFormat) {"
                               " return this.replaceVariablesWith(text, caseSensitive, variableFormat) })"));
    }
    return m_replaceVariablesFunction;
}

QVariant PropertySet::stagedValue(const QString& key) const
{
    // While initialising, a key that has not been staged reads as invalid, even if the map already
    // holds it.
    return m_initialising ? m_stagedValues.value(key) : QQmlPropertyMap::value(key);
}

bool PropertySet::setStagedValue(const QString& key, const QVariant& value)
{
    // stagedValue reads the same store that is written below, so the comparison is right in both
    // phases.
    if (stagedValue(key) == value)
        return false;
    if (m_initialising)
        m_stagedValues.insert(key, value);
    else
        insert(key, value);
    return true;
}

void PropertySet::classBegin()
{
    m_initialising = true;
}

void PropertySet::componentComplete()
{
    // The flag is cleared first, so that handlers of valueChanged read from the map. Moving the
    // staged values into a local leaves the member empty and keeps the loop unaffected by whatever
    // those handlers store.
    m_initialising = false;
    const QVariantMap staged = std::exchange(m_stagedValues, {});
    for (auto it = staged.cbegin(); it != staged.cend(); ++it) {
        if (contains(it.key()) && QQmlPropertyMap::value(it.key()) == it.value())
            continue;
        insert(it.key(), it.value());
        emit valueChanged(it.key(), it.value());
    }
}
