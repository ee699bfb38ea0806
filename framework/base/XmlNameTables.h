#pragma once

// The XML to JSON conversion's interning tables: names and short values that
// forms repeat thousands of times become one shared string each, which saves
// an allocation per node and memory in the result.

#include <QHash>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace XmlConversion {

// A qualified name has at most one colon, with a name on either side of it.
inline bool isQualifiedName(const char* name, int length)
{
    const char* colon = static_cast<const char*>(memchr(name, ':', size_t(length)));
    if (!colon)
        return true;
    const int at = int(colon - name);
    return at > 0 && at < length - 1 && !memchr(colon + 1, ':', size_t(length - at - 1));
}

// Byte strings to values, looked up without making a key object each time.
// Keys are copied on insertion and stay where they are, as do values.
template <typename Value>
class BytesMap
{
public:
    Value* find(const char* bytes, int length)
    {
        const auto it = m_map.find(std::string_view(bytes, size_t(length)));
        return it == m_map.end() ? nullptr : &it->second;
    }

    Value* insert(const char* bytes, int length, Value value)
    {
        m_keys.emplace_back(bytes, size_t(length));
        return &m_map.emplace(std::string_view(m_keys.back()), std::move(value)).first->second;
    }

    size_t size() const { return m_map.size(); }

private:
    std::deque<std::string> m_keys; // a deque leaves its items in place as it grows
    std::unordered_map<std::string_view, Value> m_map;
};

// Every key of the result (attribute keys, child names, the options' keys) as
// a number: one per distinct text, so equal keys from different sources are
// one key, and a builder can make each key's value once and find it again by
// its number, without hashing its text. Indexed child names are numbered too,
// each once per name and position, but not looked up (add).
class KeyTable
{
public:
    int intern(const QString& text)
    {
        const auto it = m_ids.constFind(text);
        if (it != m_ids.cend())
            return *it;
        const int id = int(m_texts.size());
        m_texts.push_back(text);
        m_ids.insert(text, id);
        return id;
    }

    // A number for a text that is only ever a value (a repeated child's
    // indexed name in a child-name list), never an object's key: it is not
    // looked up, as no other key needs to be found equal to it, and a form
    // has thousands of them.
    int add(QString text)
    {
        m_texts.push_back(std::move(text));
        return int(m_texts.size()) - 1;
    }

    const QString& text(int id) const { return m_texts[size_t(id)]; }
    int size() const { return int(m_texts.size()); }

private:
    QHash<QString, int> m_ids;
    std::vector<QString> m_texts; // by number
};

// Shares short values: forms repeat types, flags and choice codes ("int",
// "true()", "yes") thousands of times, and names. Longer values are rarely
// repeated and are made anew; the table stops growing at kMaxShared entries.
// A builder keeps one of its own values (a QString, a script string), made by
// make; the name tables keep their entries.
//
// Looked up for nearly every attribute and text of a form, so the table is
// flat: the short texts sit in its slots, found by open addressing with no
// node to follow and no key object made.
template <typename Value>
class ValueTable
{
public:
    template <typename Make>
    Value value(const char* text, int length, Make make)
    {
        if (length > kMaxSharedLength)
            return make(text, length);
        if (m_slots.empty())
            m_slots.resize(kFirstCapacity);
        size_t mask = m_slots.size() - 1;
        const size_t hash = hashOf(text, length);
        size_t at = hash & mask;
        for (; m_slots[at].used; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.length == length && memcmp(slot.text, text, size_t(length)) == 0)
                return slot.value;
        }
        Value value = make(text, length);
        if (m_count >= kMaxShared)
            return value;
        if (2 * (m_count + 1) > m_slots.size()) {
            grow();
            mask = m_slots.size() - 1;
            for (at = hash & mask; m_slots[at].used; at = (at + 1) & mask) { }
        }
        Slot& slot = m_slots[at];
        memcpy(slot.text, text, size_t(length));
        slot.length = quint8(length);
        slot.used = true;
        slot.value = value;
        ++m_count;
        return value;
    }

    // Whether a text of this length that the table does not hold would be
    // kept by it when made: then no other table need be asked for it first.
    bool keeps(int length) const { return length <= kMaxSharedLength && m_count < kMaxShared; }

private:
    static constexpr int kMaxSharedLength = 16;
    // Large forms have tens of thousands of distinct short names and paths;
    // past a few thousand entries each of them would miss the table, be looked
    // up again in the slower name map and be made anew. At most 4 MiB.
    static constexpr size_t kMaxShared = 65536;
    static constexpr size_t kFirstCapacity = 64; // a power of two; small forms stay small

    struct Slot
    {
        char text[kMaxSharedLength];
        quint8 length = 0;
        bool used = false;
        Value value {};
    };

    // FNV-1a: the texts are at most kMaxSharedLength bytes.
    static size_t hashOf(const char* text, int length)
    {
        quint32 hash = 2166136261u;
        for (int i = 0; i < length; ++i)
            hash = (hash ^ quint8(text[i])) * 16777619u;
        return hash;
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (Slot& slot : old) {
            if (!slot.used)
                continue;
            size_t at = hashOf(slot.text, slot.length) & mask;
            while (m_slots[at].used)
                at = (at + 1) & mask;
            m_slots[at] = std::move(slot);
        }
    }

    std::vector<Slot> m_slots; // a power of two in size, at most half used
    size_t m_count = 0;
};

// Interns attribute keys, the attribute prefix added.
class AttributeKeys
{
public:
    AttributeKeys(const QString& prefix, KeyTable& keys)
        : m_prefix(prefix)
        , m_table(keys)
    { }

    // The key of a name, or -1 when the name is no qualified name. Names are
    // checked once, when first seen.
    int intern(const char* name, int length)
    {
        return m_recent.value(name, length, [this](const char* bytes, int size) { return find(bytes, size); });
    }

private:
    // A name the flat table misses but keeps is new: only the others are
    // looked up, and entered, in the name map.
    int find(const char* name, int length)
    {
        const bool kept = m_recent.keeps(length);
        if (!kept) {
            if (const int* key = m_keys.find(name, length))
                return *key;
        }
        if (!isQualifiedName(name, length))
            return -1;
        const int key = m_table.intern(m_prefix + QString::fromUtf8(name, length));
        if (!kept)
            m_keys.insert(name, length, key);
        return key;
    }

    const QString m_prefix;
    KeyTable& m_table;
    ValueTable<int> m_recent; // short names, found without a node to follow
    BytesMap<int> m_keys; // the other names as read (UTF-8) -> key to use
};

// A child name as maps and child-name lists hold it. A repeated child is
// listed with its position, and each such key is made once per conversion.
struct ChildName
{
    int key;
    std::vector<int> indexed; // by position; -1 until first needed
};

// The index format ("[%1]") split at its placeholders, applied to a name
// and a position with one allocation: a form lists thousands of repeated
// siblings, each under a name of its own.
class IndexFormat
{
public:
    explicit IndexFormat(const QString& format)
        : m_parts(format.split(QStringLiteral("%1")))
    {
        for (const QString& part : m_parts)
            m_partsLength += part.size();
    }

    QString apply(const QString& name, int position) const
    {
        QChar digits[12];
        int count = 0;
        for (unsigned value = unsigned(position); count == 0 || value > 0; value /= 10)
            digits[count++] = QChar(char16_t(u'0' + value % 10));
        std::reverse(digits, digits + count);

        QString indexed(name.size() + m_partsLength + (m_parts.size() - 1) * count, Qt::Uninitialized);
        QChar* out = indexed.data();
        auto put = [&out](const QChar* text, int length) {
            memcpy(static_cast<void*>(out), text, sizeof(QChar) * size_t(length));
            out += length;
        };
        put(name.constData(), name.size());
        for (int i = 0; i < m_parts.size(); ++i) {
            if (i > 0)
                put(digits, count);
            put(m_parts.at(i).constData(), m_parts.at(i).size());
        }
        return indexed;
    }

private:
    QStringList m_parts;
    int m_partsLength = 0;
};

// Interns element names, which are checked as they are read.
class ElementNames
{
public:
    explicit ElementNames(KeyTable& keys)
        : m_table(keys)
    { }

    ChildName* intern(const char* name, int length)
    {
        return m_recent.value(name, length, [this](const char* bytes, int size) { return find(bytes, size); });
    }

private:
    // As for attribute keys: only names the flat table does not keep are
    // looked up in the name map.
    ChildName* find(const char* name, int length)
    {
        const bool kept = m_recent.keeps(length);
        if (!kept) {
            if (ChildName** entry = m_names.find(name, length))
                return *entry;
        }
        ChildName* entry = &m_entries.emplace_back(ChildName { m_table.intern(QString::fromUtf8(name, length)), {} });
        if (!kept)
            m_names.insert(name, length, entry);
        return entry;
    }

    KeyTable& m_table;
    std::deque<ChildName> m_entries; // a deque leaves its items in place as it grows
    ValueTable<ChildName*> m_recent; // short names, found without a node to follow
    BytesMap<ChildName*> m_names; // the other names as read (UTF-8) -> their entries
};

} // namespace XmlConversion
