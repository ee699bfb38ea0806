#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Attachment_info_impl;

// The description of one attachment of a feature service's feature: id,
// name, content type and size. Copies are deep.
class AttachmentInfo
{
public:
    AttachmentInfo();
    AttachmentInfo(const AttachmentInfo& other);
    AttachmentInfo& operator=(const AttachmentInfo& other);
    ~AttachmentInfo();

    // Keys that are missing read as 0 or an empty text.
    void setJson(const QString& json);
    // -1 until read.
    qint64 attachmentId() const;
    QString name() const;
    QString contentType() const;
    qint64 size() const;

private:
    std::unique_ptr<Attachment_info_impl> m_impl;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::AttachmentInfo)
Q_DECLARE_METATYPE(QList<VexaRuntimeQt::AttachmentInfo>)
