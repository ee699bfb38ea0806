/*
 * Wraps one shared runtime attachment and moves its data between files and memory. Names and
 * content types are written straight into the shared object, so its other holders see a change,
 * while the signals here come only from this wrapper's own calls. Both ways of writing a file,
 * attachmentUrl and saveToFile, go through saveInto, which settles the file name.
 */
#include "geodatabase/QmlGeodatabaseAttachment.h"

#include "core/QmlLogging.h"
#include "files/FileUtility.h"

#include "data/GeodatabaseAttachment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using VexaRuntimeQt::GeodatabaseAttachment;

QmlGeodatabaseAttachment::QmlGeodatabaseAttachment(QObject* parent)
    : QmlGeodatabaseAttachment(std::make_shared<GeodatabaseAttachment>(), parent)
{ }

// Null is replaced by an empty attachment, so the methods below can dereference m_attachment
// without a check.
QmlGeodatabaseAttachment::QmlGeodatabaseAttachment(std::shared_ptr<GeodatabaseAttachment> attachment, QObject* parent)
    : QmlObject(parent)
    , m_attachment(attachment ? std::move(attachment) : std::make_shared<GeodatabaseAttachment>())
{ }

// The temporary folder goes with its QTemporaryDir; nothing else is removed.
QmlGeodatabaseAttachment::~QmlGeodatabaseAttachment() = default;

QObject* QmlGeodatabaseAttachment::rtObject()
{
    return m_attachment.get();
}

const QObject* QmlGeodatabaseAttachment::rtObject() const
{
    return m_attachment.get();
}

QString QmlGeodatabaseAttachment::name() const
{
    return m_attachment->name();
}

void QmlGeodatabaseAttachment::setName(const QString& name)
{
    if (name == m_attachment->name())
        return;
    m_attachment->setName(name);
    emit nameChanged();
}

QString QmlGeodatabaseAttachment::contentType() const
{
    return m_attachment->contentType();
}

void QmlGeodatabaseAttachment::setContentType(const QString& contentType)
{
    if (contentType == m_attachment->contentType())
        return;
    m_attachment->setContentType(contentType);
    emit contentTypeChanged();
}

int QmlGeodatabaseAttachment::size() const
{
    return m_attachment->size();
}

bool QmlGeodatabaseAttachment::isDataLocal() const
{
    return m_attachment->isDataLocal();
}

QString QmlGeodatabaseAttachment::attachmentId() const
{
    // As text the id keeps all its digits in QML, where a number is exact for whole values only up
    // to 2^53.
    return QString::number(m_attachment->attachmentId());
}

QUrl QmlGeodatabaseAttachment::attachmentUrl()
{
    if (!m_url.isEmpty())
        return m_url;
    // The folder stays local until the file is written. On a failure it is removed on return and
    // m_url stays empty, so the next read tries again.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return QUrl();
    const QString path = saveInto(folder->path(), true);
    if (path.isEmpty())
        return QUrl();
    // QTemporaryDir deletes its directory when it is destroyed, so the file behind the url lasts
    // only as long as this member.
    m_urlFolder = std::move(folder);
    m_url = QUrl::fromLocalFile(path);
    return m_url;
}

bool QmlGeodatabaseAttachment::loadFromFile(const QUrl& url, const QString& contentType)
{
    QFile file(FileUtility::resolvedUrlPath(url));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The data is loaded into a new object, which then takes the place of the shared one in this
    // wrapper; other holders keep the former attachment as it was.
    auto loaded = std::make_shared<GeodatabaseAttachment>(&file, QFileInfo(file).fileName(), contentType);
    file.close();
    m_attachment = std::move(loaded);
    emit nameChanged();
    emit contentTypeChanged();
    emit sizeChanged();
    return true;
}

QString QmlGeodatabaseAttachment::saveToFile(const QUrl& url, bool overWrite)
{
    if (!url.isLocalFile()) {
        qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "Not a local file";
        return QString();
    }
    return saveInto(FileUtility::resolvedUrlPath(url), overWrite);
}

QString QmlGeodatabaseAttachment::safeFileName(const QString& name)
{
    // The leaf is what follows the last slash: "a/b.txt" gives "b.txt", and "a/" gives an empty
    // leaf and so "attachment".
    const QString leaf = QFileInfo(name).fileName();
    if (leaf.isEmpty() || leaf == QLatin1String(".") || leaf == QLatin1String("..") || leaf.contains(QChar(0))
        || leaf.contains(QLatin1Char('\\')))
        return QStringLiteral("attachment");
    return leaf;
}

// The public attachment writes <folder>/<its name> and refuses names that
// leave the folder; a name it would refuse is written as "attachment"
// instead, and the held name is left as it was.
QString QmlGeodatabaseAttachment::saveInto(const QString& folder, bool overWrite)
{
    const QString held = m_attachment->name();
    const QString safe = safeFileName(held);
    if (safe == held)
        return m_attachment->saveToFile(folder, overWrite);
    // Set on the runtime object directly, so the brief change emits no nameChanged. With "a/b.txt"
    // held, the file is "b.txt" and name() reads "a/b.txt" again afterwards, even when the save
    // gave an empty path.
    m_attachment->setName(safe);
    const QString path = m_attachment->saveToFile(folder, overWrite);
    m_attachment->setName(held);
    return path;
}

#include "moc_QmlGeodatabaseAttachment.cpp"
