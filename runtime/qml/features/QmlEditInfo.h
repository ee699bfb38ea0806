#pragma once

#include "core/QmlObject.h"

#include "features/EditInfo.h"

// Who created or last edited a feature, and when: one public edit-info value,
// read-only. Declared in QML it holds an empty value.
class QmlEditInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::ActionType action READ action CONSTANT)
    Q_PROPERTY(QString dateValue READ dateValue CONSTANT)
    Q_PROPERTY(QmlEnums::DateDisplayPattern displayPattern READ displayPattern CONSTANT)
    Q_PROPERTY(QString userId READ userId CONSTANT)

public:
    explicit QmlEditInfo(QObject* parent = nullptr);
    QmlEditInfo(const VexaRuntimeQt::EditInfo& info, QObject* parent);
    ~QmlEditInfo() override;

    QmlEnums::ActionType action() const;
    // The 64-bit date number (milliseconds since the epoch) in decimal.
    QString dateValue() const;
    QmlEnums::DateDisplayPattern displayPattern() const;
    QString userId() const;

private:
    VexaRuntimeQt::EditInfo m_info;
};
