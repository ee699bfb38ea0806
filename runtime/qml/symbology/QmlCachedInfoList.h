#pragma once

#include <QList>
#include <QQmlEngine>
#include <QQmlListProperty>

#include <functional>
#include <utility>

// The list property of a renderer's entries (class breaks, unique values).
// QML reads the count and each element separately, so the renderer's list is
// read once into a cache, kept until the owner invalidates it (it adds,
// removes or clears entries or reads JSON). An element read is a new copy in
// JavaScript's hands; one out of range is a default entry. Appending and
// clearing go through the owner, which checks and signals as its own methods
// do.
template <typename QmlInfo, typename Info>
class QmlCachedInfoList
{
public:
    using Read = std::function<QList<Info>()>;
    using Append = std::function<void(QmlInfo*)>;
    using Clear = std::function<void()>;

    QmlCachedInfoList(Read read, Append append, Clear clear)
        : m_read(std::move(read))
        , m_append(std::move(append))
        , m_clear(std::move(clear))
    { }

    QmlCachedInfoList(const QmlCachedInfoList&) = delete;
    QmlCachedInfoList& operator=(const QmlCachedInfoList&) = delete;

    QQmlListProperty<QmlInfo> property(QObject* owner)
    {
        return QQmlListProperty<QmlInfo>(owner, this, &appendTo, &countOf, &at, &clearOf);
    }

    void invalidate() { m_cache.clear(); }

private:
    static QmlCachedInfoList* of(QQmlListProperty<QmlInfo>* list)
    {
        return static_cast<QmlCachedInfoList*>(list->data);
    }

    static void appendTo(QQmlListProperty<QmlInfo>* list, QmlInfo* info) { of(list)->m_append(info); }

    static int countOf(QQmlListProperty<QmlInfo>* list) { return of(list)->cached().size(); }

    static QmlInfo* at(QQmlListProperty<QmlInfo>* list, int index)
    {
        const QList<Info>& entries = of(list)->cached();
        auto* info = new QmlInfo(index >= 0 && index < entries.size() ? entries.at(index) : Info(), nullptr);
        QQmlEngine::setObjectOwnership(info, QQmlEngine::JavaScriptOwnership);
        return info;
    }

    static void clearOf(QQmlListProperty<QmlInfo>* list) { of(list)->m_clear(); }

    const QList<Info>& cached()
    {
        if (m_cache.isEmpty())
            m_cache = m_read();
        return m_cache;
    }

    Read m_read;
    Append m_append;
    Clear m_clear;
    QList<Info> m_cache;
};
