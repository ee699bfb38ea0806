#include "XmlUtility.h"

#include "VelkitLogging.h"

#include <QHash>
#include <QMultiHash>
#include <QStringList>
#include <QXmlStreamReader>

#include <utility>
#include <vector>

// The conversion is one streaming pass over the document: each open element
// keeps a frame with its attributes, its children grouped by name and its
// last text; when the element closes the frame becomes its value and is
// handed to the parent. Nothing recurses, so nesting depth costs no stack.

namespace {

// Below this many distinct child names a linear search beats hashing.
constexpr int kLinearGroupLimit = 8;

const QVariant& scriptNull()
{
    // A null pointer reaches scripts as null; an invalid variant would be undefined.
    static const QVariant value = QVariant::fromValue(nullptr);
    return value;
}

bool isXmlWhitespace(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u != 0x20 && u != 0x09 && u != 0x0A && u != 0x0D)
            return false;
    }
    return true;
}

// Interns names: forms repeat a few dozen element and attribute names
// thousands of times, and shared strings save both the allocation per node
// and memory in the result.
class NameTable
{
public:
    QString intern(const QStringRef& name, const QString& prefix = QString())
    {
        const uint hash = qHash(name);
        for (auto it = m_names.constFind(hash); it != m_names.cend() && it.key() == hash; ++it) {
            if (it->second == name)
                return it->first;
        }
        const QString key = prefix + name;
        m_names.insert(hash, { key, name.toString() });
        return key;
    }

private:
    // hash of the name as read -> (key to use, name as read)
    QMultiHash<uint, std::pair<QString, QString>> m_names;
};

// Children of one name. Most names occur once, so the first value is kept
// apart and a list is made only for a second one.
struct ChildGroup
{
    QString name;
    QVariant first;
    QVariantList all; // empty while there is one value

    int count() const { return all.isEmpty() ? 1 : all.size(); }

    // Adds the value and returns its position among the group's values.
    int add(const QVariant& value)
    {
        if (all.isEmpty()) {
            all.reserve(4);
            all.append(first);
        }
        all.append(value);
        return all.size() - 1;
    }

    QVariant value() const { return all.isEmpty() ? first : QVariant(all); }
};

struct ElementFrame
{
    QString name; // shortened as the options say
    QVariantMap map; // attributes first, the rest on close
    std::vector<ChildGroup> groups; // in order of first appearance
    QHash<QString, int> groupIndex; // filled once groups outgrow a linear search
    std::vector<std::pair<int, int>> nodes; // (group, position in group), document order
    QString text; // the last text or CDATA piece
    QString run; // text piece still being read (the parser may split one); its buffer is reused
    bool inRun = false;

    void reset(const QString& elementName)
    {
        name = elementName;
        map = QVariantMap();
        groups.clear();
        groupIndex.clear();
        nodes.clear();
        text = QString();
        run.resize(0);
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
            text = QString(run.constData(), run.size()); // a copy, so the run buffer stays unshared
        run.resize(0);
    }
};

class Converter
{
public:
    enum class Outcome { Converted, ParseError, Refused };

    explicit Converter(const XmlUtility::Options& options)
        : m_options(options)
        , m_indexParts(options.indexFormat.split(QStringLiteral("%1")))
    { }

    Outcome convert(const QString& xml);

    QVariant rootValue() const { return m_rootValue; }
    QString rootName() const { return m_rootName; }
    QString reason() const { return m_reason; }
    qint64 errorLine() const { return m_errorLine; }
    qint64 errorColumn() const { return m_errorColumn; }

private:
    bool startElement(QXmlStreamReader& reader);
    void endElement();
    void addChild(ElementFrame& parent, const QString& name, const QVariant& value);
    QVariant elementValue(ElementFrame& frame) const;
    QString indexedName(const QString& name, int position) const;
    bool checkDtd(const QXmlStreamReader& reader);
    ElementFrame* current() { return m_depth > 0 ? &m_frames[size_t(m_depth - 1)] : nullptr; }

    const XmlUtility::Options& m_options;
    const QStringList m_indexParts;
    NameTable m_elementNames;
    NameTable m_attributeKeys;
    std::vector<ElementFrame> m_frames; // reused across elements of one depth
    int m_depth = 0;
    QVariant m_rootValue;
    QString m_rootName;
    QString m_reason;
    qint64 m_errorLine = 0;
    qint64 m_errorColumn = 0;
};

Converter::Outcome Converter::convert(const QString& xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!startElement(reader))
                return Outcome::Refused;
            break;
        case QXmlStreamReader::EndElement:
            endElement();
            break;
        case QXmlStreamReader::Characters:
            if (ElementFrame* frame = current()) {
                if (reader.isCDATA()) {
                    frame->endRun();
                    frame->text = reader.text().toString();
                } else {
                    frame->run += reader.text();
                    frame->inRun = true;
                }
            }
            break;
        case QXmlStreamReader::Comment:
            if (ElementFrame* frame = current()) {
                frame->endRun();
                addChild(*frame, m_options.commentProperty, reader.text().toString());
            }
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (ElementFrame* frame = current()) {
                frame->endRun();
                qCDebug(velkitUtilityCategory)
                    << Q_FUNC_INFO << "Unhandled node" << reader.processingInstructionTarget();
            }
            break;
        case QXmlStreamReader::DTD:
            if (!checkDtd(reader))
                return Outcome::Refused;
            break;
        case QXmlStreamReader::EntityReference:
            // Only an entity the parser could not resolve is reported: one from
            // an external subset that is never loaded.
            m_reason = QStringLiteral("Unresolved entity reference: %1").arg(reader.name());
            return Outcome::Refused;
        default:
            break;
        }
    }

    if (reader.hasError()) {
        m_reason = reader.errorString();
        m_errorLine = reader.lineNumber();
        m_errorColumn = reader.columnNumber();
        return Outcome::ParseError;
    }
    return Outcome::Converted;
}

bool Converter::checkDtd(const QXmlStreamReader& reader)
{
    if (!reader.entityDeclarations().isEmpty()) {
        m_reason = QStringLiteral("Entity declarations are not accepted (%1 declared)")
                       .arg(reader.entityDeclarations().size());
        return false;
    }
    if (!reader.dtdSystemId().isEmpty() || !reader.dtdPublicId().isEmpty()) {
        m_reason = QStringLiteral("External DTD is not loaded: %1").arg(reader.dtdSystemId());
        return false;
    }
    return true;
}

bool Converter::startElement(QXmlStreamReader& reader)
{
    if (m_depth >= XmlUtility::kMaxDepth) {
        m_reason = QStringLiteral("Elements nested deeper than %1 at line %2")
                       .arg(XmlUtility::kMaxDepth)
                       .arg(reader.lineNumber());
        return false;
    }

    if (ElementFrame* parent = current())
        parent->endRun();

    QStringRef name = reader.qualifiedName();
    if (!m_options.preserveNamespaces) {
        const int colon = name.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            name = name.mid(colon + 1);
    }

    if (size_t(m_depth) == m_frames.size())
        m_frames.emplace_back();
    ElementFrame& frame = m_frames[size_t(m_depth)];
    ++m_depth;
    frame.reset(m_elementNames.intern(name));

    const QXmlStreamAttributes attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes)
        frame.map.insert(
            m_attributeKeys.intern(attribute.qualifiedName(), m_options.attributePrefix), attribute.value().toString());
    return true;
}

void Converter::endElement()
{
    ElementFrame& frame = *current();
    frame.endRun();
    const QVariant value = elementValue(frame);
    --m_depth;
    if (ElementFrame* parent = current()) {
        addChild(*parent, frame.name, value);
    } else {
        m_rootValue = value;
        m_rootName = frame.name;
    }
    // Release the subtree now; the frame itself is kept for the next sibling.
    frame.reset(QString());
}

void Converter::addChild(ElementFrame& parent, const QString& name, const QVariant& value)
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
        parent.groups.push_back({ name, value, {} });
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
    parent.nodes.emplace_back(group, parent.groups[size_t(group)].add(value));
}

QVariant Converter::elementValue(ElementFrame& frame) const
{
    QVariantMap& map = frame.map;

    // Children after attributes: with options that make names collide, the
    // child wins.
    for (const ChildGroup& group : frame.groups)
        map.insert(group.name, group.value());

    if (!frame.nodes.empty() && !m_options.nodesProperty.isEmpty()) {
        QStringList nodes;
        nodes.reserve(int(frame.nodes.size()));
        for (const auto& node : frame.nodes) {
            const ChildGroup& group = frame.groups[size_t(node.first)];
            nodes.append(group.count() == 1 ? group.name : indexedName(group.name, node.second));
        }
        map.insert(m_options.nodesProperty, nodes);
    }

    if (map.isEmpty())
        return frame.text.isEmpty() ? scriptNull() : QVariant(frame.text);
    if (!frame.text.isEmpty())
        map.insert(m_options.textProperty, frame.text);
    return map;
}

QString Converter::indexedName(const QString& name, int position) const
{
    return name + m_indexParts.join(QString::number(position));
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

    if (options.rootProperty)
        return { { converter.rootName(), converter.rootValue() } };
    const QVariant root = converter.rootValue();
    return root.userType() == QMetaType::QVariantMap ? root.toMap() : QVariantMap();
}
