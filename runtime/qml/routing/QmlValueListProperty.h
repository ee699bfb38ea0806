#pragma once

#include <QList>
#include <QQmlEngine>
#include <QQmlListProperty>

// A read-only QML list over a cached list of values: at(i) gives a new
// wrapper of a copy of the value, owned by the script engine, and a wrapper
// of an empty value out of range (never null), so that scripts reading past
// the end get empty texts rather than exceptions.
template <typename Wrapper, typename Value>
class QmlValueListProperty
{
public:
    static QQmlListProperty<Wrapper> make(QObject* owner, QList<Value>* cache)
    {
        return QQmlListProperty<Wrapper>(owner, cache, &count, &at);
    }

private:
    static int count(QQmlListProperty<Wrapper>* list) { return static_cast<QList<Value>*>(list->data)->size(); }

    static Wrapper* at(QQmlListProperty<Wrapper>* list, int index)
    {
        const QList<Value>& values = *static_cast<QList<Value>*>(list->data);
        auto* wrapper = new Wrapper(index >= 0 && index < values.size() ? values.at(index) : Value(), nullptr);
        QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
        return wrapper;
    }
};
