#include "XmlUtility.h"

#include "VelkitLogging.h"
#include "XmlNameTables.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QStringView>
#include <QTextCodec>

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// The conversion is one streaming pass of expat over the document's UTF-8
// text: each open element keeps a frame with its attributes, its children
// grouped by name and its last text; when the element closes the frame becomes
// its value and is handed to the parent. Nothing recurses, so nesting depth
// costs no stack, and every step is linear in what it reads (expat checks
// duplicate attributes with a hash, not pair by pair).

namespace {

using namespace XmlConversion;

// Below this many distinct child names a linear search beats hashing.
constexpr int kLinearGroupLimit = 8;

// Characters encoded and parsed at a time: small enough to stay in cache.
constexpr qsizetype kParseChunk = 1 << 14;

const QVariant& scriptNull()
{
    // A null pointer reaches scripts as null; an invalid variant would be undefined.
    static const QVariant value = QVariant::fromValue(nullptr);
    return value;
}

bool isXmlWhitespace(const std::string& text)
{
    for (const char c : text) {
        if (c != 0x20 && c != 0x09 && c != 0x0A && c != 0x0D)
            return false;
    }
    return true;
}

// Children of one name. Most names occur once, so the first value is kept
// apart and a list is made only for a second one.
struct ChildGroup
{
    ChildName* name;
    QVariant first;
    QVariantList all; // empty while there is one value

    int count() const { return all.isEmpty() ? 1 : all.size(); }

    // Adds the value and returns its position among the group's values.
    int add(QVariant&& value)
    {
        if (all.isEmpty()) {
            all.reserve(4);
            all.append(std::move(first));
        }
        all.append(std::move(value));
        return all.size() - 1;
    }

    QVariant value() const { return all.isEmpty() ? first : QVariant(all); }
};

struct ElementFrame
{
    ChildName* name = nullptr; // shortened as the options say
    QVariantMap map; // attributes first, the rest on close
    std::vector<ChildGroup> groups; // in order of first appearance
    QHash<const ChildName*, int> groupIndex; // filled once groups outgrow a linear search
    std::vector<std::pair<int, int>> nodes; // (group, position in group), document order
    QString text; // the last text or CDATA piece
    std::string run; // text piece still being read (expat splits one); its buffer is reused
    bool inRun = false;

    void reset(ChildName* elementName)
    {
        name = elementName;
        map = QVariantMap();
        groups.clear();
        groupIndex.clear();
        nodes.clear();
        text = QString();
        run.clear();
        inRun = false;
    }

    // A text piece ends at any other node. White-space-only text is no node
    // at all, so it never replaces earlier text.
    void endRun(ValueTable& values)
    {
        if (!inRun)
            return;
        inRun = false;
        if (!isXmlWhitespace(run))
            text = values.value(run.data(), int(run.size()));
        run.clear();
    }
};

class Converter
{
public:
    enum class Outcome { Converted, ParseError, Refused };

    explicit Converter(const XmlUtility::Options& options)
        : m_options(options)
        , m_indexParts(options.indexFormat.split(QStringLiteral("%1")))
        , m_commentName { options.commentProperty, {} }
        , m_attributeKeys(options.attributePrefix)
    { }

    Outcome convert(const QString& xml);

    QVariant rootValue() const { return m_rootValue; }
    QString rootName() const { return m_rootName; }
    QString reason() const { return m_reason; }
    qint64 errorLine() const { return m_errorLine; }
    qint64 errorColumn() const { return m_errorColumn; }
    int ignoredAttributeDefaults() const { return m_ignoredDefaults; }

private:
    static void XMLCALL onStartElement(void* self, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEndElement(void* self, const XML_Char* name);
    static void XMLCALL onCharacters(void* self, const XML_Char* text, int length);
    static void XMLCALL onComment(void* self, const XML_Char* text);
    static void XMLCALL onProcessingInstruction(void* self, const XML_Char* target, const XML_Char* data);
    static void XMLCALL onStartCdata(void* self);
    static void XMLCALL onEndCdata(void* self);
    static void XMLCALL onStartDoctype(
        void* self, const XML_Char* name, const XML_Char* systemId, const XML_Char* publicId, int hasInternalSubset);
    static void XMLCALL onEndDoctype(void* self);
    static void XMLCALL onEntityDeclaration(void* self, const XML_Char* name, int isParameterEntity,
        const XML_Char* value, int valueLength, const XML_Char* base, const XML_Char* systemId,
        const XML_Char* publicId, const XML_Char* notationName);
    static void XMLCALL onAttributeDeclaration(void* self, const XML_Char* element, const XML_Char* attribute,
        const XML_Char* type, const XML_Char* defaultValue, int isRequired);
    static void XMLCALL onSkippedEntity(void* self, const XML_Char* name, int isParameterEntity);
    static void XMLCALL onXmlDeclaration(void* self, const XML_Char* version, const XML_Char* encoding, int standalone);

    void startElement(const char* name, const char** attributes);
    void endElement();
    void refuse(const QString& reason);
    void fail(const QString& reason);
    void addChild(ElementFrame& parent, ChildName* name, QVariant&& value);
    QVariant elementValue(ElementFrame& frame) const;
    static const QString& indexedName(ChildName& name, int position, const QStringList& indexParts);
    ElementFrame* current() { return m_depth > 0 ? &m_frames[size_t(m_depth - 1)] : nullptr; }

    const XmlUtility::Options& m_options;
    const QStringList m_indexParts;
    XML_Parser m_parser = nullptr;
    ChildName m_commentName;
    ElementNames m_elementNames;
    AttributeKeys m_attributeKeys;
    ValueTable m_values;
    std::vector<ElementFrame> m_frames; // reused across elements of one depth
    int m_depth = 0;
    std::string m_cdata; // the CDATA section being read
    bool m_inCdata = false;
    QVariant m_rootValue;
    QString m_rootName;
    bool m_refused = false;
    bool m_failed = false; // a fault expat itself lets pass
    QString m_reason;
    qint64 m_errorLine = 0;
    qint64 m_errorColumn = 0;
    QString m_dtdSystemId;
    bool m_externalDtd = false;
    int m_entityDeclarations = 0;
    int m_ignoredDefaults = 0;
};

Converter::Outcome Converter::convert(const QString& xml)
{
    // The text is already decoded: an encoding named in the XML declaration
    // says nothing about it any more.
    m_parser = XML_ParserCreate("UTF-8");
    if (!m_parser) {
        m_reason = QStringLiteral("Out of memory");
        return Outcome::ParseError;
    }
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, onStartElement, onEndElement);
    XML_SetCharacterDataHandler(m_parser, onCharacters);
    XML_SetCommentHandler(m_parser, onComment);
    XML_SetProcessingInstructionHandler(m_parser, onProcessingInstruction);
    XML_SetCdataSectionHandler(m_parser, onStartCdata, onEndCdata);
    XML_SetDoctypeDeclHandler(m_parser, onStartDoctype, onEndDoctype);
    XML_SetEntityDeclHandler(m_parser, onEntityDeclaration);
    XML_SetAttlistDeclHandler(m_parser, onAttributeDeclaration);
    XML_SetSkippedEntityHandler(m_parser, onSkippedEntity);
    XML_SetXmlDeclHandler(m_parser, onXmlDeclaration);

    // Encoded and parsed piece by piece: neither a UTF-8 copy of the whole
    // document nor expat's copy of it is ever held.
    const qsizetype size = xml.size();
    qsizetype start = 0;
    XML_Status status = XML_STATUS_OK;
    do {
        qsizetype end = std::min(size, start + kParseChunk);
        if (end < size && xml.at(end - 1).isHighSurrogate())
            ++end; // keep a surrogate pair in one piece
        const QByteArray piece = QStringView(xml).mid(start, end - start).toUtf8();
        start = end;
        status = XML_Parse(m_parser, piece.constData(), piece.size(), start == size);
    } while (status == XML_STATUS_OK && start < size);

    Outcome outcome = Outcome::Converted;
    if (m_refused) {
        outcome = Outcome::Refused;
    } else if (m_failed) {
        outcome = Outcome::ParseError;
    } else if (status != XML_STATUS_OK) {
        m_reason = QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser)));
        m_errorLine = qint64(XML_GetCurrentLineNumber(m_parser));
        m_errorColumn = qint64(XML_GetCurrentColumnNumber(m_parser));
        outcome = Outcome::ParseError;
    }
    XML_ParserFree(m_parser);
    m_parser = nullptr;
    return outcome;
}

void Converter::refuse(const QString& reason)
{
    if (m_refused)
        return;
    m_refused = true;
    m_reason = reason;
    XML_StopParser(m_parser, XML_FALSE);
}

void Converter::fail(const QString& reason)
{
    if (m_refused || m_failed)
        return;
    m_failed = true;
    m_reason = reason;
    m_errorLine = qint64(XML_GetCurrentLineNumber(m_parser));
    m_errorColumn = qint64(XML_GetCurrentColumnNumber(m_parser));
    XML_StopParser(m_parser, XML_FALSE);
}

void XMLCALL Converter::onStartElement(void* self, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<Converter*>(self)->startElement(name, attributes);
}

void XMLCALL Converter::onEndElement(void* self, const XML_Char*)
{
    static_cast<Converter*>(self)->endElement();
}

void XMLCALL Converter::onCharacters(void* self, const XML_Char* text, int length)
{
    Converter& c = *static_cast<Converter*>(self);
    if (c.m_inCdata) {
        c.m_cdata.append(text, size_t(length));
    } else if (ElementFrame* frame = c.current()) {
        frame->run.append(text, size_t(length));
        frame->inRun = true;
    }
}

void XMLCALL Converter::onComment(void* self, const XML_Char* text)
{
    Converter& c = *static_cast<Converter*>(self);
    if (ElementFrame* frame = c.current()) {
        frame->endRun(c.m_values);
        c.addChild(*frame, &c.m_commentName, QString::fromUtf8(text));
    }
}

void XMLCALL Converter::onProcessingInstruction(void* self, const XML_Char* target, const XML_Char*)
{
    Converter& c = *static_cast<Converter*>(self);
    if (ElementFrame* frame = c.current()) {
        frame->endRun(c.m_values);
        qCDebug(velkitUtilityCategory) << Q_FUNC_INFO << "Unhandled node" << QString::fromUtf8(target);
    }
}

void XMLCALL Converter::onStartCdata(void* self)
{
    Converter& c = *static_cast<Converter*>(self);
    if (ElementFrame* frame = c.current())
        frame->endRun(c.m_values);
    c.m_inCdata = true;
    c.m_cdata.clear();
}

void XMLCALL Converter::onEndCdata(void* self)
{
    Converter& c = *static_cast<Converter*>(self);
    c.m_inCdata = false;
    if (ElementFrame* frame = c.current())
        frame->text = c.m_values.value(c.m_cdata.data(), int(c.m_cdata.size()));
}

void XMLCALL Converter::onStartDoctype(
    void* self, const XML_Char*, const XML_Char* systemId, const XML_Char* publicId, int)
{
    Converter& c = *static_cast<Converter*>(self);
    c.m_externalDtd = (systemId && *systemId) || (publicId && *publicId);
    c.m_dtdSystemId = QString::fromUtf8(systemId ? systemId : "");
}

// Decided once the whole DTD is read, so a document is refused for its
// entities before its external subset, whatever their order.
void XMLCALL Converter::onEndDoctype(void* self)
{
    Converter& c = *static_cast<Converter*>(self);
    if (c.m_entityDeclarations > 0) {
        c.refuse(QStringLiteral("Entity declarations are not accepted (%1 declared)").arg(c.m_entityDeclarations));
    } else if (c.m_externalDtd) {
        c.refuse(QStringLiteral("External DTD is not loaded: %1").arg(c.m_dtdSystemId));
    }
}

void XMLCALL Converter::onEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
    const XML_Char*, const XML_Char*, const XML_Char*)
{
    ++static_cast<Converter*>(self)->m_entityDeclarations;
}

// A DTD's attribute defaults would add attributes the form never wrote; the
// start-element handler passes on only the specified ones.
void XMLCALL Converter::onAttributeDeclaration(
    void* self, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char* defaultValue, int)
{
    if (defaultValue)
        ++static_cast<Converter*>(self)->m_ignoredDefaults;
}

// Only an entity the parser could not resolve is reported: one from an
// external subset that is never loaded.
void XMLCALL Converter::onSkippedEntity(void* self, const XML_Char* name, int)
{
    static_cast<Converter*>(self)->refuse(
        QStringLiteral("Unresolved entity reference: %1").arg(QString::fromUtf8(name)));
}

// Forms are XML 1.0; a 1.1 document may hold characters 1.0 forbids. The
// text is decoded already, yet an encoding nobody knows marks a broken file.
void XMLCALL Converter::onXmlDeclaration(void* self, const XML_Char* version, const XML_Char* encoding, int)
{
    Converter& c = *static_cast<Converter*>(self);
    if (version && strcmp(version, "1.0") != 0)
        c.fail(QStringLiteral("Unsupported XML version: %1").arg(QString::fromUtf8(version)));
    else if (encoding && !QTextCodec::codecForName(encoding))
        c.fail(QStringLiteral("Unsupported encoding: %1").arg(QString::fromUtf8(encoding)));
}

void Converter::startElement(const char* qualifiedName, const char** attributes)
{
    if (m_refused || m_failed)
        return;
    if (m_depth >= XmlUtility::kMaxDepth) {
        refuse(QStringLiteral("Elements nested deeper than %1 at line %2")
                   .arg(XmlUtility::kMaxDepth)
                   .arg(qint64(XML_GetCurrentLineNumber(m_parser))));
        return;
    }

    if (ElementFrame* parent = current())
        parent->endRun(m_values);

    const char* name = qualifiedName;
    if (!isQualifiedName(name, int(strlen(name)))) {
        fail(QStringLiteral("Invalid element name: %1").arg(QString::fromUtf8(name)));
        return;
    }
    if (!m_options.preserveNamespaces) {
        if (const char* colon = strchr(name, ':'))
            name = colon + 1;
    }

    if (size_t(m_depth) == m_frames.size())
        m_frames.emplace_back();
    ElementFrame& frame = m_frames[size_t(m_depth)];
    ++m_depth;
    frame.reset(m_elementNames.intern(name, int(strlen(name))));

    const int specified = XML_GetSpecifiedAttributeCount(m_parser);
    for (int i = 0; i < specified; i += 2) {
        const char* name = attributes[i];
        const QString key = m_attributeKeys.intern(name, int(strlen(name)));
        if (key.isNull()) {
            fail(QStringLiteral("Invalid attribute name: %1").arg(QString::fromUtf8(name)));
            return;
        }
        const char* value = attributes[i + 1];
        frame.map.insert(key, m_values.value(value, int(strlen(value))));
    }
}

void Converter::endElement()
{
    if (m_refused || m_failed)
        return;
    ElementFrame& frame = *current();
    frame.endRun(m_values);
    QVariant value = elementValue(frame);
    --m_depth;
    if (ElementFrame* parent = current()) {
        addChild(*parent, frame.name, std::move(value));
    } else {
        m_rootValue = std::move(value);
        m_rootName = frame.name->key;
    }
    // Release the subtree now; the frame itself is kept for the next sibling.
    frame.reset(nullptr);
}

void Converter::addChild(ElementFrame& parent, ChildName* name, QVariant&& value)
{
    int group = -1;
    if (parent.groupIndex.isEmpty()) {
        for (size_t i = 0; i < parent.groups.size(); ++i) {
            if (parent.groups[i].name == name) {
                group = int(i);
                break;
            }
        }
    } else {
        group = parent.groupIndex.value(name, -1);
    }

    if (group < 0) {
        group = int(parent.groups.size());
        parent.groups.push_back({ name, std::move(value), {} });
        if (parent.groups.size() > size_t(kLinearGroupLimit)) {
            if (parent.groupIndex.isEmpty()) {
                for (size_t i = 0; i < parent.groups.size(); ++i)
                    parent.groupIndex.insert(parent.groups[i].name, int(i));
            } else {
                parent.groupIndex.insert(name, group);
            }
        }
        parent.nodes.emplace_back(group, 0);
        return;
    }
    parent.nodes.emplace_back(group, parent.groups[size_t(group)].add(std::move(value)));
}

QVariant Converter::elementValue(ElementFrame& frame) const
{
    QVariantMap& map = frame.map;

    // Children after attributes: with options that make names collide, the
    // child wins.
    for (const ChildGroup& group : frame.groups)
        map.insert(group.name->key, group.value());

    if (!frame.nodes.empty() && !m_options.nodesProperty.isEmpty()) {
        QStringList nodes;
        nodes.reserve(int(frame.nodes.size()));
        for (const auto& node : frame.nodes) {
            const ChildGroup& group = frame.groups[size_t(node.first)];
            nodes.append(group.count() == 1 ? group.name->key : indexedName(*group.name, node.second, m_indexParts));
        }
        map.insert(m_options.nodesProperty, nodes);
    }

    if (map.isEmpty())
        return frame.text.isEmpty() ? scriptNull() : QVariant(frame.text);
    if (!frame.text.isEmpty())
        map.insert(m_options.textProperty, frame.text);
    return map;
}

const QString& Converter::indexedName(ChildName& name, int position, const QStringList& indexParts)
{
    if (size_t(position) >= name.indexed.size())
        name.indexed.resize(size_t(position) + 1);
    QString& indexed = name.indexed[size_t(position)];
    if (indexed.isNull()) {
        const QString number = QString::number(position);
        indexed.reserve(name.key.size() + indexParts.size() * number.size() + indexParts.join(QString()).size());
        indexed += name.key;
        for (int i = 0; i < indexParts.size(); ++i) {
            if (i > 0)
                indexed += number;
            indexed += indexParts.at(i);
        }
    }
    return indexed;
}

} // namespace

XmlUtility::Options XmlUtility::Options::fromMap(const QVariantMap& map)
{
    Options options;
    auto text = [&map](const char* key, QString& target) {
        const auto it = map.constFind(QLatin1String(key));
        if (it != map.cend())
            target = it->toString();
    };
    auto flag = [&map](const char* key, bool& target) {
        const auto it = map.constFind(QLatin1String(key));
        if (it != map.cend())
            target = it->toBool();
    };
    text("attributePrefix", options.attributePrefix);
    text("textProperty", options.textProperty);
    text("commentProperty", options.commentProperty);
    text("nodesProperty", options.nodesProperty);
    text("indexFormat", options.indexFormat);
    flag("rootProperty", options.rootProperty);
    flag("preserveNamespaces", options.preserveNamespaces);
    return options;
}

QVariantMap XmlUtility::toVariantMap(const QString& xml, const QVariantMap& options)
{
    return toVariantMap(xml, Options::fromMap(options));
}

QVariantMap XmlUtility::toVariantMap(const QString& xml, const Options& options)
{
    Converter converter(options);
    switch (converter.convert(xml)) {
    case Converter::Outcome::ParseError:
        qCDebug(velkitUtilityCategory) << Q_FUNC_INFO << converter.reason() << "Line:" << converter.errorLine()
                                       << "Column:" << converter.errorColumn();
        return {};
    case Converter::Outcome::Refused:
        qCWarning(velkitUtilityCategory) << Q_FUNC_INFO << "Refused:" << converter.reason();
        return {};
    case Converter::Outcome::Converted:
        break;
    }
    if (converter.ignoredAttributeDefaults() > 0)
        qCWarning(velkitUtilityCategory) << Q_FUNC_INFO << "Ignored" << converter.ignoredAttributeDefaults()
                                         << "attribute defaults declared in the DTD";

    if (options.rootProperty)
        return { { converter.rootName(), converter.rootValue() } };
    const QVariant root = converter.rootValue();
    return root.userType() == QMetaType::QVariantMap ? root.toMap() : QVariantMap();
}
