#include "data/GeodatabaseAttachment.h"

#include "data/Geodatabase_attachment_impl.h"

namespace VexaRuntimeQt {

GeodatabaseAttachment::GeodatabaseAttachment(
    QIODevice* data, const QString& name, const QString& contentType, QObject* parent)
    : GeodatabaseAttachment(new Geodatabase_attachment_impl(data, name, contentType, nullptr), parent)
{ }

GeodatabaseAttachment::GeodatabaseAttachment(QObject* parent)
    : GeodatabaseAttachment(new Geodatabase_attachment_impl(nullptr), parent)
{ }

GeodatabaseAttachment::GeodatabaseAttachment(Geodatabase_attachment_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

GeodatabaseAttachment::~GeodatabaseAttachment() = default;

qint64 GeodatabaseAttachment::attachmentId() const
{
    return m_impl->attachment_id();
}

QString GeodatabaseAttachment::name() const
{
    return m_impl->name();
}

void GeodatabaseAttachment::setName(const QString& name)
{
    m_impl->set_name(name);
}

QString GeodatabaseAttachment::contentType() const
{
    return m_impl->content_type();
}

void GeodatabaseAttachment::setContentType(const QString& contentType)
{
    m_impl->set_content_type(contentType);
}

int GeodatabaseAttachment::size() const
{
    return m_impl->size();
}

bool GeodatabaseAttachment::isDataLocal() const
{
    return m_impl->is_data_local();
}

QByteArray GeodatabaseAttachment::data() const
{
    return m_impl->data_copy();
}

QString GeodatabaseAttachment::saveToFile(const QString& folder, bool overwrite)
{
    return m_impl->save_to_file(folder, overwrite);
}

} // namespace VexaRuntimeQt
