#pragma once

#include <QObject>
#include <QString>

// An error report handed from framework objects to QML in signals and
// properties.
class VelkitError : public QObject
{
    Q_OBJECT

    Q_PROPERTY(int code READ code NOTIFY objectChanged)
    Q_PROPERTY(QString message READ message NOTIFY objectChanged)
    Q_PROPERTY(QString details READ details NOTIFY objectChanged)

public:
    explicit VelkitError(QObject* parent = nullptr);
    VelkitError(const QString& message, const QString& details, QObject* parent = nullptr);

    int code() const { return m_code; }
    QString message() const { return m_message; }
    QString details() const { return m_details; }

    void setCode(int code) { m_code = code; }
    void setMessage(const QString& message) { m_message = message; }
    void setDetails(const QString& details) { m_details = details; }

    void clear();
    void assign(const VelkitError& other);

signals:
    void objectChanged();

private:
    int m_code = 0;
    QString m_message;
    QString m_details;
};
