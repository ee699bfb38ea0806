/*
 * Writes a small QML document from a type name and a map of values, has the engine compile it, and
 * hands back the object it describes; the reverse direction reads the properties of an existing
 * object into a map. createObject() checks the names, document() lays out the lines and
 * qmlLiteral() writes each value, calling itself for list items and script values. When compiling
 * or creating fails, document() runs a second time with masking on, so that the debug log shows
 * the text without secret values. Nothing is kept between calls except constants.
 */
#include "core/QmlUtility.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "core/QmlRuntimeUtility.h"
#include "core/variant_integers.h"

#include <QJSValue>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

#include <cmath>
#include <memory>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Goes over the text once, so a backslash added as an escape is not escaped again: a"b becomes
// "a\"b", and an empty text becomes a pair of quotes.
QString stringLiteral(const QString& text)
{
    QString literal;
    literal.reserve(text.size() + 2);
    literal += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            literal += QLatin1String("\\\\");
            break;
        case '"':
            literal += QLatin1String("\\\"");
            break;
        case '\n':
            literal += QLatin1String("\\n");
            break;
        case '\r':
            literal += QLatin1String("\\r");
            break;
        case '\t':
            literal += QLatin1String("\\t");
            break;
        case 0x2028:
        case 0x2029:
            literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            break;
        default:
            // Other control characters would end or change the literal.
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                literal += c;
        }
    }
    literal += QLatin1Char('"');
    return literal;
}

QString numberLiteral(double value)
{
    // Both special cases come before the formatting, which would write "nan" or "inf", names that
    // a script does not know.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The shortest digits that read back as the same double: 0.1 stays 0.1 instead of growing a
    // tail of rounding digits.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A script value (a JavaScript object or array handed to an invokable)
// becomes plain variants first, or its maps and lists would be lost.
QVariantMap propertyMap(const QVariant& properties)
{
    if (properties.userType() == qMetaTypeId<QJSValue>())
        return properties.value<QJSValue>().toVariant().toMap();
    if (properties.userType() == QMetaType::QVariantMap)
        return properties.toMap();
    // Any other type, an invalid variant included, counts as no properties, so the object is still
    // created, with its defaults.
    return {};
}

// Each line starts with the signature of the operation that failed.
void logComponentErrors(const char* signature, const QQmlComponent& component)
{
    // One message for each error; an empty error list logs nothing.
    for (const QQmlError& error : component.errors())
        qCCritical(qmlUtilityCategory) << signature << "Col:" << error.column() << "Line:" << error.line()
                                       << "Desc:" << error.description();
}

} // namespace

bool QmlUtility::isIdentifier(const QString& text)
{
    // Static, so the pattern is compiled on the first call only. An empty text, a leading digit
    // and letters outside ASCII do not match.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(text).hasMatch();
}

bool QmlUtility::isDottedIdentifier(const QString& text)
{
    // The dots allow a type behind an import qualifier: "Controls.Button" matches, while
    // "Controls." and ".Button" do not, as each dot needs a name on both sides.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    return pattern.match(text).hasMatch();
}

QString QmlUtility::document(
    const QStringList& imports, const QString& typeName, const QVariantMap& properties, bool masked)
{
    QString text = kLineEnd;
    for (const QString& import : imports)
        text += QStringLiteral("import ") + import + kLineEnd;
    text += kLineEnd;
    text += typeName + QStringLiteral(" {") + kLineEnd;
    // The map iterates in key order, so properties are written sorted by name, not in the order
    // the caller added them.
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        const QString value
            = masked ? qmlLiteral(QmlLogRedaction::shown(it.key(), it.value())) : qmlLiteral(it.value());
        text += QStringLiteral("  ") + it.key() + QStringLiteral(": ") + value + kLineEnd;
    }
    text += QLatin1Char('}') + kLineEnd;
    return text;
}

QObject* QmlUtility::createObject(QQmlEngine* engine, const QStringList& imports, const QString& typeName,
    const QVariant& properties, QObject* parent)
{
    if (!engine) {
        qCCritical(qmlUtilityCategory) << Q_FUNC_INFO << "Null QML engine";
        return nullptr;
    }
    // Type and property names go into the document as bare source text, unlike values, which
    // become literals. They are therefore checked before any text is built.
    if (!isDottedIdentifier(typeName)) {
        qCWarning(qmlUtilityCategory) << Q_FUNC_INFO << "Not a type name:" << typeName;
        return nullptr;
    }
    const QVariantMap values = propertyMap(properties);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        // One bad key refuses the whole call; no object is made with the remaining properties.
        if (!isIdentifier(it.key())) {
            qCWarning(qmlUtilityCategory) << Q_FUNC_INFO << "Not a property name:" << it.key() << "type" << typeName;
            return nullptr;
        }
    }

    const QString text = document(imports, typeName, values);
    QQmlComponent component(engine);
    // Relative URLs in the document resolve against the engine's base URL, as the text has no file
    // location of its own.
    component.setData(text.toUtf8(), engine->baseUrl());
    if (component.isError()) {
        qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << imports << typeName << QmlLogRedaction::redacted(values);
        qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << "baseUrl:" << engine->baseUrl();
        qCDebug(qmlUtilityCategory).noquote() << Q_FUNC_INFO << document(imports, typeName, values, true);
        logComponentErrors(Q_FUNC_INFO, component);
        return nullptr;
    }
    // Only logged here: create() gives no object for a component that is not ready, and the null
    // test below then ends the call.
    if (!component.isReady())
        qCCritical(qmlUtilityCategory) << Q_FUNC_INFO << "Component not ready";

    // The smart pointer deletes an object that was created but came with errors, so the early
    // return below does not leak it.
    std::unique_ptr<QObject> object(component.create(engine->rootContext()));
    if (component.isError() || !object) {
        qCDebug(qmlUtilityCategory).noquote() << Q_FUNC_INFO << document(imports, typeName, values, true);
        logComponentErrors(Q_FUNC_INFO, component);
        return nullptr;
    }

    // A parent deletes the object as its child. Without one, the object must be given to the
    // script engine explicitly, since an object created from C++ stays with its caller and would
    // not be garbage collected.
    if (parent)
        object->setParent(parent);
    else
        QQmlEngine::setObjectOwnership(object.get(), QQmlEngine::JavaScriptOwnership);
    return object.release();
}

QVariant QmlUtility::plainValue(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

QString QmlUtility::qmlLiteral(const QVariant& value)
{
    // A variant without a type is undefined to the script; one with a type but no value is null,
    // further down.
    if (!value.isValid())
        return QStringLiteral("undefined");
    // A script's empty string arrives as a null text: it stays a string.
    if (value.userType() == QMetaType::QString)
        return stringLiteral(value.toString());
    if (value.isNull())
        return QStringLiteral("null");

    const int type = value.userType();
    switch (type) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return value.toString();
    // A float is widened first, so its own rounding shows: 0.1f is written as 0.10000000149011612.
    case QMetaType::Double:
    case QMetaType::Float:
        return numberLiteral(value.toDouble());
    case QMetaType::QVariantMap: {
        // In parentheses: after a property's colon a brace opens a block.
        // The line and paragraph separators would end a script string.
        QString json = QmlJsonUtility::toJsonString(value.toMap());
        // In JSON these two characters can occur only inside strings, so replacing them over the
        // whole text cannot damage its structure.
        json.replace(QChar(0x2028), QLatin1String("\\u2028")).replace(QChar(0x2029), QLatin1String("\\u2029"));
        return QLatin1Char('(') + json + QLatin1Char(')');
    }
    // Items are written by the same rules, at any depth: the list 1, "a", true becomes [1, "a",
    // true], and an empty list becomes [].
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList items;
        for (const QVariant& item : value.toList())
            items << qmlLiteral(item);
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::VoidStar:
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    default:
        break;
    }
    // This type gets its id at run time, so it cannot be a case label above. The converted value
    // passes through all the tests again from the top.
    if (type == qMetaTypeId<QJSValue>())
        return qmlLiteral(value.value<QJSValue>().toVariant());
    if (QMetaType::typeFlags(type) & QMetaType::PointerToQObject)
        return QStringLiteral("<QObject>");
    // Other types go out as quoted text, a QUrl as its address for example; a type with no
    // conversion to text gives an empty string literal.
    return stringLiteral(value.toString());
}

QVariantMap QmlUtility::propertiesMap(const QObject* object)
{
    if (!object)
        return QVariantMap();
    const QVariantMap map = propertyValues(object, [](const QMetaProperty&) { return true; });
    // Only the log line is redacted; the caller receives the real values.
    qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << QmlLogRedaction::redacted(map);
    return map;
}

// The object must not be null, since it is used at once; propertiesMap() tests for that before
// calling.
QVariantMap QmlUtility::propertyValues(const QObject* object, const std::function<bool(const QMetaProperty&)>& keep)
{
    QVariantMap map;
    const QMetaObject* meta = object->metaObject();
    // Counting from 0 takes in the properties of the base classes too, such as objectName.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The filter is asked before the value is read, so the getter of a rejected property does
        // not run.
        if (!property.isReadable() || !keep(property))
            continue;
        const QVariant value = property.read(object);
        if (!value.isValid() || value.isNull())
            continue;
        // valueToKey() needs a plain int. A number that matches no key ends up as an empty text.
        if (property.isEnumType())
            map.insert(QLatin1String(property.name()),
                QString::fromLatin1(property.enumerator().valueToKey(VexaRuntimeQt::variant_to_int32(value))));
        else
            map.insert(QLatin1String(property.name()), value);
    }
    return map;
}

void QmlUtility::dump(QObject* object)
{
    // A null object skips the engine queries and takes the else branch both here and in the
    // ownership test.
    if (QQmlContext* context = object ? QQmlEngine::contextForObject(object) : nullptr)
        qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << "QmlContext:name" << context->nameForObject(object);
    else
        qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << "No QML engine object context";
    if (object && QQmlEngine::objectOwnership(object) == QQmlEngine::JavaScriptOwnership)
        qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << "QmlEngine::JavaScript ownership";
    else
        qCDebug(qmlUtilityCategory) << Q_FUNC_INFO << "QmlEngine::C++ ownership";
    QmlRuntimeUtility::dumpObject(QStringLiteral("QmlUtility"), object);
}
