#pragma once

// The XML to JSON conversion's one pass over the document, apart from what it
// builds: XmlUtility makes a tree of QVariant maps, lists and texts with it,
// XmlScriptBuilder the same shape as script objects. It knows neither; the
// options it follows are XmlConversionOptions.
//
// The walk is one streaming pass of expat over the document's UTF-8 text:
// each open element keeps a frame with its attributes, its children grouped
// by name and its last text; when the element closes the frame becomes its
// value and is handed to the parent. Nothing recurses, so nesting depth costs
// no stack, and every step is linear in what it reads (expat checks duplicate
// attributes with a hash, not pair by pair).
//
// Keys are numbers of the walk's KeyTable, one per distinct text, so a
// builder makes the value of each key once. A Builder makes the values; it has
//   using Value = ...;                                           // a value of the result
//   Value text(const char* utf8, int length);                    // a text
//   Value null();                                                // an element with no content
//   Value list(std::vector<Value>&&);                            // a repeated child's values
//   Value names(const std::vector<int>&, const KeyTable&);       // a child-name list
//   Value object(std::vector<Member<Value>>&, const KeyTable&);  // see Member
// and must not fail: a refused or malformed document is told by the walk.

#include "Utf8Encoding.h"
#include "VelkitLogging.h"
#include "XmlConversionOptions.h"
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

namespace XmlConversion {

// One key of an element's object, in the order the walk sets them: the
// attributes, the child groups, the child-name list, the text. With options
// that make keys collide the later one wins.
template <typename Value>
struct Member
{
    int key; // in the walk's KeyTable
    Value value;
};

// Below this many distinct child names a linear search beats hashing.
constexpr int kLinearGroupLimit = 8;

// Characters encoded and parsed at a time: small enough to stay in cache.
constexpr qsizetype kParseChunk = 1 << 14;

inline bool isXmlWhitespace(const std::string& text)
{
    for (const char c : text) {
        if (c != 0x20 && c != 0x09 && c != 0x0A && c != 0x0D)
            return false;
    }
    return true;
}

// Children of one name. Most names occur once, so the first value is kept
// apart and a list is made only for a second one.
template <typename Value>
struct ChildGroup
{
    ChildName* name;
    Value first;
    std::vector<Value> all; // empty while there is one value

    int count() const { return all.empty() ? 1 : int(all.size()); }

    // Adds the value and returns its position among the group's values.
    int add(Value&& value)
    {
        if (all.empty()) {
            all.reserve(4);
            all.push_back(std::move(first));
        }
        all.push_back(std::move(value));
        return int(all.size()) - 1;
    }
};

template <typename Value>
struct ElementFrame
{
    ChildName* name = nullptr; // shortened as the options say
    std::vector<Member<Value>> attributes;
    std::vector<ChildGroup<Value>> groups; // in order of first appearance
    QHash<const ChildName*, int> groupIndex; // filled once groups outgrow a linear search
    std::vector<std::pair<int, int>> nodes; // (group, position in group), document order
    std::string text; // the last text or CDATA piece, as read; empty: none
    std::string run; // text piece still being read (expat splits one); its buffer is reused
    bool inRun = false;

    void reset(ChildName* elementName)
    {
        name = elementName;
        attributes.clear();
        groups.clear();
        groupIndex.clear();
        nodes.clear();
        text.clear();
        run.clear();
        inRun = false;
    }

    // A text piece ends at any other node. White-space-only text is no node
    // at all, so it never replaces earlier text.
    void endRun()
    {
        if (!inRun)
            return;
        inRun = false;
        if (!isXmlWhitespace(run))
            text.swap(run); // both buffers are kept for the next pieces
        run.clear();
    }
};

template <typename Builder>
class Walk
{
public:
    using Value = typename Builder::Value;
    enum class Outcome { Converted, ParseError, Refused };

    Walk(const XmlConversionOptions& options, Builder& builder)
        : m_options(options)
        , m_builder(builder)
        , m_indexFormat(options.indexFormat)
        , m_commentName { m_keys.intern(options.commentProperty), {} }
        , m_textKey(m_keys.intern(options.textProperty))
        , m_nodesKey(m_keys.intern(options.nodesProperty))
        , m_elementNames(m_keys)
        , m_attributeKeys(options.attributePrefix, m_keys)
    { }

    Outcome convert(const QString& xml);

    Value& rootValue() { return m_rootValue; }
    QString rootName() const { return m_rootName; }
    const KeyTable& keys() const { return m_keys; }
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
    void addChild(ElementFrame<Value>& parent, ChildName* name, Value&& value);
    Value elementValue(ElementFrame<Value>& frame);
    int indexedName(ChildName& name, int position);
    ElementFrame<Value>* current() { return m_depth > 0 ? &m_frames[size_t(m_depth - 1)] : nullptr; }

    const XmlConversionOptions& m_options;
    Builder& m_builder;
    const IndexFormat m_indexFormat;
    XML_Parser m_parser = nullptr;
    KeyTable m_keys; // made before the keys below
    ChildName m_commentName;
    const int m_textKey;
    const int m_nodesKey;
    ElementNames m_elementNames;
    AttributeKeys m_attributeKeys;
    std::vector<ElementFrame<Value>> m_frames; // reused across elements of one depth
    int m_depth = 0;
    std::vector<Member<Value>> m_members; // the closing element's keys; its buffer is reused
    std::vector<int> m_names; // the closing element's child names; reused too
    std::string m_cdata; // the CDATA section being read
    bool m_inCdata = false;
    Value m_rootValue;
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

template <typename Builder>
typename Walk<Builder>::Outcome Walk<Builder>::convert(const QString& xml)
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

    // Encoded and parsed piece by piece, each piece written straight into
    // expat's own buffer: no UTF-8 copy of the whole document is held, and no
    // piece is made apart and copied again.
    const qsizetype size = xml.size();
    qsizetype start = 0;
    XML_Status status = XML_STATUS_OK;
    do {
        qsizetype end = std::min(size, start + kParseChunk);
        if (end < size && xml.at(end - 1).isHighSurrogate())
            ++end; // keep a surrogate pair in one piece
        if (end == start) { // an empty document: expat says what is missing
            status = XML_Parse(m_parser, nullptr, 0, XML_TRUE);
            break;
        }
        char* buffer = static_cast<char*>(XML_GetBuffer(m_parser, int(Utf8Encoding::maxBytes(end - start))));
        if (!buffer) {
            status = XML_STATUS_ERROR; // expat's error code says it is out of memory
            break;
        }
        const qsizetype bytes = Utf8Encoding::encode(xml.constData() + start, end - start, buffer);
        start = end;
        status = XML_ParseBuffer(m_parser, int(bytes), start == size);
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

template <typename Builder>
void Walk<Builder>::refuse(const QString& reason)
{
    if (m_refused)
        return;
    m_refused = true;
    m_reason = reason;
    XML_StopParser(m_parser, XML_FALSE);
}

template <typename Builder>
void Walk<Builder>::fail(const QString& reason)
{
    if (m_refused || m_failed)
        return;
    m_failed = true;
    m_reason = reason;
    m_errorLine = qint64(XML_GetCurrentLineNumber(m_parser));
    m_errorColumn = qint64(XML_GetCurrentColumnNumber(m_parser));
    XML_StopParser(m_parser, XML_FALSE);
}

template <typename Builder>
void XMLCALL Walk<Builder>::onStartElement(void* self, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<Walk*>(self)->startElement(name, attributes);
}

template <typename Builder>
void XMLCALL Walk<Builder>::onEndElement(void* self, const XML_Char*)
{
    static_cast<Walk*>(self)->endElement();
}

template <typename Builder>
void XMLCALL Walk<Builder>::onCharacters(void* self, const XML_Char* text, int length)
{
    Walk& c = *static_cast<Walk*>(self);
    if (c.m_inCdata) {
        c.m_cdata.append(text, size_t(length));
    } else if (ElementFrame<Value>* frame = c.current()) {
        frame->run.append(text, size_t(length));
        frame->inRun = true;
    }
}

template <typename Builder>
void XMLCALL Walk<Builder>::onComment(void* self, const XML_Char* text)
{
    Walk& c = *static_cast<Walk*>(self);
    if (ElementFrame<Value>* frame = c.current()) {
        frame->endRun();
        c.addChild(*frame, &c.m_commentName, c.m_builder.text(text, int(strlen(text))));
    }
}

template <typename Builder>
void XMLCALL Walk<Builder>::onProcessingInstruction(void* self, const XML_Char* target, const XML_Char*)
{
    Walk& c = *static_cast<Walk*>(self);
    if (ElementFrame<Value>* frame = c.current()) {
        frame->endRun();
        qCDebug(velkitUtilityCategory) << "XML conversion: Unhandled node" << QString::fromUtf8(target);
    }
}

template <typename Builder>
void XMLCALL Walk<Builder>::onStartCdata(void* self)
{
    Walk& c = *static_cast<Walk*>(self);
    if (ElementFrame<Value>* frame = c.current())
        frame->endRun();
    c.m_inCdata = true;
    c.m_cdata.clear();
}

template <typename Builder>
void XMLCALL Walk<Builder>::onEndCdata(void* self)
{
    Walk& c = *static_cast<Walk*>(self);
    c.m_inCdata = false;
    if (ElementFrame<Value>* frame = c.current())
        frame->text = c.m_cdata;
}

template <typename Builder>
void XMLCALL Walk<Builder>::onStartDoctype(
    void* self, const XML_Char*, const XML_Char* systemId, const XML_Char* publicId, int)
{
    Walk& c = *static_cast<Walk*>(self);
    c.m_externalDtd = (systemId && *systemId) || (publicId && *publicId);
    c.m_dtdSystemId = QString::fromUtf8(systemId ? systemId : "");
}

// Decided once the whole DTD is read, so a document is refused for its
// entities before its external subset, whatever their order.
template <typename Builder>
void XMLCALL Walk<Builder>::onEndDoctype(void* self)
{
    Walk& c = *static_cast<Walk*>(self);
    if (c.m_entityDeclarations > 0) {
        c.refuse(QStringLiteral("Entity declarations are not accepted (%1 declared)").arg(c.m_entityDeclarations));
    } else if (c.m_externalDtd) {
        c.refuse(QStringLiteral("External DTD is not loaded: %1").arg(c.m_dtdSystemId));
    }
}

template <typename Builder>
void XMLCALL Walk<Builder>::onEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
    const XML_Char*, const XML_Char*, const XML_Char*)
{
    ++static_cast<Walk*>(self)->m_entityDeclarations;
}

// A DTD's attribute defaults would add attributes the form never wrote; the
// start-element handler passes on only the specified ones.
template <typename Builder>
void XMLCALL Walk<Builder>::onAttributeDeclaration(
    void* self, const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char* defaultValue, int)
{
    if (defaultValue)
        ++static_cast<Walk*>(self)->m_ignoredDefaults;
}

// Only an entity the parser could not resolve is reported: one from an
// external subset that is never loaded.
template <typename Builder>
void XMLCALL Walk<Builder>::onSkippedEntity(void* self, const XML_Char* name, int)
{
    static_cast<Walk*>(self)->refuse(QStringLiteral("Unresolved entity reference: %1").arg(QString::fromUtf8(name)));
}

// Forms are XML 1.0; a 1.1 document may hold characters 1.0 forbids. The
// text is decoded already, yet an encoding nobody knows marks a broken file.
template <typename Builder>
void XMLCALL Walk<Builder>::onXmlDeclaration(void* self, const XML_Char* version, const XML_Char* encoding, int)
{
    Walk& c = *static_cast<Walk*>(self);
    if (version && strcmp(version, "1.0") != 0)
        c.fail(QStringLiteral("Unsupported XML version: %1").arg(QString::fromUtf8(version)));
    else if (encoding && !QTextCodec::codecForName(encoding))
        c.fail(QStringLiteral("Unsupported encoding: %1").arg(QString::fromUtf8(encoding)));
}

template <typename Builder>
void Walk<Builder>::startElement(const char* qualifiedName, const char** attributes)
{
    if (m_refused || m_failed)
        return;
    if (m_depth >= XmlConversionOptions::kMaxDepth) {
        refuse(QStringLiteral("Elements nested deeper than %1 at line %2")
                   .arg(XmlConversionOptions::kMaxDepth)
                   .arg(qint64(XML_GetCurrentLineNumber(m_parser))));
        return;
    }

    if (ElementFrame<Value>* parent = current())
        parent->endRun();

    const char* name = qualifiedName;
    int length = int(strlen(name));
    if (!isQualifiedName(name, length)) {
        fail(QStringLiteral("Invalid element name: %1").arg(QString::fromUtf8(name)));
        return;
    }
    if (!m_options.preserveNamespaces) {
        if (const char* colon = static_cast<const char*>(memchr(name, ':', size_t(length)))) {
            length -= int(colon + 1 - name);
            name = colon + 1;
        }
    }

    if (size_t(m_depth) == m_frames.size())
        m_frames.emplace_back();
    ElementFrame<Value>& frame = m_frames[size_t(m_depth)];
    ++m_depth;
    frame.reset(m_elementNames.intern(name, length));

    const int specified = XML_GetSpecifiedAttributeCount(m_parser);
    for (int i = 0; i < specified; i += 2) {
        const char* name = attributes[i];
        const int key = m_attributeKeys.intern(name, int(strlen(name)));
        if (key < 0) {
            fail(QStringLiteral("Invalid attribute name: %1").arg(QString::fromUtf8(name)));
            return;
        }
        const char* value = attributes[i + 1];
        frame.attributes.push_back({ key, m_builder.text(value, int(strlen(value))) });
    }
}

template <typename Builder>
void Walk<Builder>::endElement()
{
    if (m_refused || m_failed)
        return;
    ElementFrame<Value>& frame = *current();
    frame.endRun();
    Value value = elementValue(frame);
    --m_depth;
    if (ElementFrame<Value>* parent = current()) {
        addChild(*parent, frame.name, std::move(value));
    } else {
        m_rootValue = std::move(value);
        m_rootName = m_keys.text(frame.name->key);
    }
    // Release the subtree now; the frame itself is kept for the next sibling.
    frame.reset(nullptr);
}

template <typename Builder>
void Walk<Builder>::addChild(ElementFrame<Value>& parent, ChildName* name, Value&& value)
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

template <typename Builder>
typename Walk<Builder>::Value Walk<Builder>::elementValue(ElementFrame<Value>& frame)
{
    const bool listNodes = !frame.nodes.empty() && !m_options.nodesProperty.isEmpty();
    if (frame.attributes.empty() && frame.groups.empty() && !listNodes)
        return frame.text.empty() ? m_builder.null() : m_builder.text(frame.text.data(), int(frame.text.size()));

    std::vector<Member<Value>>& members = m_members;
    members.clear();
    for (Member<Value>& attribute : frame.attributes)
        members.push_back(std::move(attribute));

    if (listNodes) {
        m_names.clear();
        m_names.reserve(frame.nodes.size());
        for (const auto& node : frame.nodes) {
            ChildGroup<Value>& group = frame.groups[size_t(node.first)];
            m_names.push_back(group.count() == 1 ? group.name->key : indexedName(*group.name, node.second));
        }
    }

    for (ChildGroup<Value>& group : frame.groups) {
        members.push_back(
            { group.name->key, group.all.empty() ? std::move(group.first) : m_builder.list(std::move(group.all)) });
    }
    if (listNodes)
        members.push_back({ m_nodesKey, m_builder.names(m_names, m_keys) });
    if (!frame.text.empty())
        members.push_back({ m_textKey, m_builder.text(frame.text.data(), int(frame.text.size())) });
    return m_builder.object(members, m_keys);
}

template <typename Builder>
int Walk<Builder>::indexedName(ChildName& name, int position)
{
    if (size_t(position) >= name.indexed.size())
        name.indexed.resize(size_t(position) + 1, -1);
    int& indexed = name.indexed[size_t(position)];
    if (indexed < 0)
        indexed = m_keys.add(m_indexFormat.apply(m_keys.text(name.key), position));
    return indexed;
}

// Runs the walk and logs what stopped it, if anything: true when the root
// value is there to be taken.
template <typename Builder>
bool run(Walk<Builder>& walk, const QString& xml)
{
    switch (walk.convert(xml)) {
    case Walk<Builder>::Outcome::ParseError:
        qCDebug(velkitUtilityCategory) << "XML conversion:" << walk.reason() << "Line:" << walk.errorLine()
                                       << "Column:" << walk.errorColumn();
        return false;
    case Walk<Builder>::Outcome::Refused:
        qCWarning(velkitUtilityCategory) << "XML conversion Refused:" << walk.reason();
        return false;
    case Walk<Builder>::Outcome::Converted:
        break;
    }
    if (walk.ignoredAttributeDefaults() > 0)
        qCWarning(velkitUtilityCategory) << "XML conversion: Ignored" << walk.ignoredAttributeDefaults()
                                         << "attribute defaults declared in the DTD";
    return true;
}

} // namespace XmlConversion
