#pragma once

#include <QList>
#include <QQmlEngine>
#include <QQmlListProperty>

#include <functional>
#include <optional>

// A read-only list property over one list of a request's response. The
// public values are converted once per response (drop() forgets them when
// the response changes), so a view's delegates reading count and element
// each do not re-read the whole response per call; every element read still
// gives a new wrapper, a child of the request wrapper owned by the script
// engine.
template <typename Wrapper, typename Value>
class QmlPortalResultList
{
public:
    explicit QmlPortalResultList(std::function<QList<Value>()> read)
        : m_read(std::move(read))
    { }

    QQmlListProperty<Wrapper> property(QObject* owner) { return QQmlListProperty<Wrapper>(owner, this, &count, &at); }
    void drop() { m_values.reset(); }

private:
    const QList<Value>& values()
    {
        if (!m_values)
            m_values = m_read();
        return *m_values;
    }

    static int count(QQmlListProperty<Wrapper>* list)
    {
        return static_cast<QmlPortalResultList*>(list->data)->values().size();
    }

    static Wrapper* at(QQmlListProperty<Wrapper>* list, int index)
    {
        const QList<Value>& all = static_cast<QmlPortalResultList*>(list->data)->values();
        if (index < 0 || index >= all.size())
            return nullptr;
        auto* wrapper = new Wrapper(all.at(index), list->object);
        QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
        return wrapper;
    }

    std::function<QList<Value>()> m_read;
    std::optional<QList<Value>> m_values;
};
