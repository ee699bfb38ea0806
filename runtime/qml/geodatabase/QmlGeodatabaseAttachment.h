#pragma once

#include "core/QmlObject.h"

#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace VexaRuntimeQt {
class GeodatabaseAttachment;
} // namespace VexaRuntimeQt

// One attachment's data and description. The public attachment is shared
// with every other holder (a table's retrieved attachment, other wrappers)
// and freed with the last. Its name comes from a service or a file, so it
// never chooses where bytes are written: only its last component names a
// file, inside the folder asked for, and a name that cannot name one safely
// is written as "attachment". The file behind attachmentUrl lies in a
// private temporary folder (mode 0700) that this object owns and removes.
class QmlGeodatabaseAttachment : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString contentType READ contentType WRITE setContentType NOTIFY contentTypeChanged)
    Q_PROPERTY(int size READ size NOTIFY sizeChanged)
    Q_PROPERTY(bool isDataLocal READ isDataLocal CONSTANT)
    Q_PROPERTY(QString attachmentId READ attachmentId CONSTANT)
    Q_PROPERTY(QUrl attachmentUrl READ attachmentUrl CONSTANT)

public:
    explicit QmlGeodatabaseAttachment(QObject* parent = nullptr);
    QmlGeodatabaseAttachment(std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment> attachment, QObject* parent);
    ~QmlGeodatabaseAttachment() override;

    VexaRuntimeQt::GeodatabaseAttachment* rtAttachment() const { return m_attachment.get(); }
    std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment> sharedAttachment() const { return m_attachment; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QString name() const;
    void setName(const QString& name);
    QString contentType() const;
    void setContentType(const QString& contentType);
    int size() const;
    bool isDataLocal() const;
    QString attachmentId() const;
    // Written once, on the first read; empty when writing failed.
    QUrl attachmentUrl();

    // False, with nothing changed, when the file cannot be read.
    Q_INVOKABLE bool loadFromFile(const QUrl& url, const QString& contentType);
    // The absolute path written into the folder `url` names, or empty.
    Q_INVOKABLE QString saveToFile(const QUrl& url, bool overWrite);

    // The name a file of this attachment may take: its last component, or
    // "attachment" for one that is empty, "." or "..", or holds a NUL or a
    // separator of another platform.
    static QString safeFileName(const QString& name);

signals:
    void nameChanged();
    void contentTypeChanged();
    void sizeChanged();

private:
    QString saveInto(const QString& folder, bool overWrite);

    std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment> m_attachment;
    std::unique_ptr<QTemporaryDir> m_urlFolder;
    QUrl m_url;
};
