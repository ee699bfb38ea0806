/*
 * A value type over an Attachment_info_impl that each object owns alone; setJson fills it and the
 * getters read from it.
 */
#include "data/AttachmentInfo.h"

#include "data/Attachment_info_impl.h"

namespace VexaRuntimeQt {

AttachmentInfo::AttachmentInfo()
    : m_impl(std::make_unique<Attachment_info_impl>())
{ }

// Copies the data, not the pointer, so a later setJson on one object leaves the other unchanged.
AttachmentInfo::AttachmentInfo(const AttachmentInfo& other)
    : m_impl(std::make_unique<Attachment_info_impl>(*other.m_impl))
{ }

AttachmentInfo& AttachmentInfo::operator=(const AttachmentInfo& other)
{
    // Assigns into the implementation already held, so nothing is allocated.
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

AttachmentInfo::~AttachmentInfo() = default;

void AttachmentInfo::setJson(const QString& json)
{
    m_impl->from_json(json);
}

qint64 AttachmentInfo::attachmentId() const
{
    return m_impl->attachment_id;
}

QString AttachmentInfo::name() const
{
    return m_impl->name;
}

QString AttachmentInfo::contentType() const
{
    return m_impl->content_type;
}

qint64 AttachmentInfo::size() const
{
    return m_impl->size;
}

} // namespace VexaRuntimeQt
