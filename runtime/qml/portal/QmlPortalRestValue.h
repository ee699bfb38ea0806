#pragma once

#include "core/QmlObject.h"

#include "portal/PortalRestValue.h"

#include <QPointer>

// The base of every portal value type: the whole REST object as a map and
// as text, whether it is empty, clearing it, and live views of single
// entries (item). Derived types hold a public value of their own class and
// return it from restValue; the base's own value then stays unused.
//
// An item holds its source object and key, not the source's storage: each
// use builds the view anew through the source, so an item of an item reaches
// the nested entry, and an item whose source is gone reads as empty and
// writes nowhere instead of touching freed storage.
class QmlPortalRestValue : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson NOTIFY jsonChanged)
    Q_PROPERTY(QString toString READ toStringValue WRITE setToString NOTIFY toStringChanged)

public:
    explicit QmlPortalRestValue(QObject* parent = nullptr);
    ~QmlPortalRestValue() override;

    // The public value the common operations act on.
    virtual VexaRuntimeQt::PortalRestValue& restValue();
    virtual const VexaRuntimeQt::PortalRestValue& restValue() const;

    QVariantMap json() const override;
    void setJson(const QVariantMap& json) override;
    QString runtimeJsonText() const override;

    bool isEmpty() const;
    QString toStringValue() const;
    void setToString(const QString& text);

    Q_INVOKABLE void clear();
    Q_INVOKABLE QmlPortalRestValue* item(const QString& key);

signals:
    void isEmptyChanged();
    void jsonChanged();
    void toStringChanged();

protected:
    // The signals that follow a change of the whole value.
    virtual void emitValueChanged();

private:
    QmlPortalRestValue(QmlPortalRestValue* source, const QString& key);

    // For an item: the view on the source's entry, rebuilt for each use.
    VexaRuntimeQt::PortalRestValue& itemView() const;

    mutable VexaRuntimeQt::PortalRestValue m_value;
    const bool m_isItem = false;
    QPointer<QmlPortalRestValue> m_source;
    QString m_key;
};
