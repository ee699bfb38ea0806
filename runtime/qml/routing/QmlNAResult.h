#pragma once

#include "core/QmlObject.h"

#include "routing/NAMessage.h"

#include <QList>
#include <QQmlListProperty>

class QmlFeatureSet;
class QmlNAMessage;

namespace VexaRuntimeQt {
class FeatureSet;
class NAResult;
} // namespace VexaRuntimeQt

// What every solve returns besides its own results: the barriers as feature
// sets (new wrappers on every read, null when the result has none) and the
// solver's messages (read once, at the first read).
class QmlNAResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlFeatureSet* barriers READ barriers CONSTANT)
    Q_PROPERTY(QmlFeatureSet* pointBarriers READ pointBarriers CONSTANT)
    Q_PROPERTY(QmlFeatureSet* polylineBarriers READ polylineBarriers CONSTANT)
    Q_PROPERTY(QmlFeatureSet* polygonBarriers READ polygonBarriers CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlNAMessage> messages READ messages CONSTANT)

public:
    explicit QmlNAResult(QObject* parent = nullptr);
    ~QmlNAResult() override;

    virtual VexaRuntimeQt::NAResult* naResult() = 0;
    virtual const VexaRuntimeQt::NAResult* naResult() const = 0;

    QmlFeatureSet* barriers() const;
    QmlFeatureSet* pointBarriers() const;
    QmlFeatureSet* polylineBarriers() const;
    QmlFeatureSet* polygonBarriers() const;
    QQmlListProperty<QmlNAMessage> messages();

    // A new feature set wrapper owned by the script engine; null for null.
    static QmlFeatureSet* wrapFeatureSet(VexaRuntimeQt::FeatureSet* set);

private:
    QList<VexaRuntimeQt::NAMessage> m_messages;
};
