/*
 * Declares a small script wrapper whose type, description and text all come from one held value,
 * which setJson fills from a map.
 */
#pragma once

#include "core/QmlObject.h"

#include "routing/NAMessage.h"

// A solver's message, a copy of the public value.
class QmlNAMessage : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int type READ type CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlNAMessage(QObject* parent = nullptr);
    QmlNAMessage(const VexaRuntimeQt::NAMessage& message, QObject* parent);
    ~QmlNAMessage() override;

    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    int type() const;
    QString description() const;

private:
    // Held by value, so no pointer to the result it came from is needed.
    VexaRuntimeQt::NAMessage m_message;
};
