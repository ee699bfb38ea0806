#include "Clipboard.h"

#include "base/BinaryData.h"
#include "base/JsonUtility.h"
#include "base/OwnedByScript.h"
#include "base/VelkitLogging.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QSharedPointer>
#include <QUrl>

namespace {

// The one item grab the process may have running, and the clipboard object
// that waits for it.
struct ItemGrab
{
    QSharedPointer<QQuickItemGrabResult> result;
    QPointer<Clipboard> owner;
};

ItemGrab& itemGrab()
{
    static ItemGrab grab;
    return grab;
}

} // namespace

Clipboard::Clipboard(QObject* parent)
    : QObject(parent)
{
    if (QClipboard* system = clipboard())
        connect(system, &QClipboard::dataChanged, this, &Clipboard::dataChanged);
}

Clipboard::~Clipboard()
{
    // A grab nobody waits for any more must not keep later copies refused.
    ItemGrab& grab = itemGrab();
    if (grab.result && (grab.owner == this || grab.owner.isNull()))
        grab = ItemGrab();
}

QClipboard* Clipboard::clipboard()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Null clipboard";
        return nullptr;
    }
    QClipboard* system = QGuiApplication::clipboard();
    if (!system)
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Null clipboard";
    return system;
}

const QMimeData* Clipboard::currentData()
{
    QClipboard* system = clipboard();
    return system ? system->mimeData() : nullptr;
}

bool Clipboard::dataAvailable() const
{
    return !dataTypes().isEmpty();
}

QStringList Clipboard::dataTypes() const
{
    const QMimeData* mime = currentData();
    return mime ? mime->formats() : QStringList();
}

QString Clipboard::text() const
{
    const QMimeData* mime = currentData();
    return mime && mime->hasText() ? mime->text() : QString();
}

void Clipboard::setText(const QString& text)
{
    if (QClipboard* system = clipboard())
        system->setText(text);
}

QString Clipboard::html() const
{
    const QMimeData* mime = currentData();
    return mime && mime->hasHtml() ? mime->html() : QString();
}

void Clipboard::setHtml(const QString& html)
{
    if (QClipboard* system = clipboard()) {
        auto* mime = new QMimeData;
        mime->setHtml(html);
        system->setMimeData(mime);
    }
}

QColor Clipboard::color() const
{
    const QMimeData* mime = currentData();
    return mime && mime->hasColor() ? qvariant_cast<QColor>(mime->colorData()) : QColor();
}

void Clipboard::setColor(const QColor& color)
{
    if (QClipboard* system = clipboard()) {
        auto* mime = new QMimeData;
        mime->setColorData(color);
        system->setMimeData(mime);
    }
}

void Clipboard::clear()
{
    if (QClipboard* system = clipboard())
        system->clear();
}

BinaryData* Clipboard::data(const QString& mimeType) const
{
    const QMimeData* mime = currentData();
    if (!mime || mime->formats().isEmpty())
        return nullptr;
    QByteArray bytes = mime->data(mimeType);
    if (bytes.isNull())
        bytes = QByteArray("", 0); // the clipboard holds something, just not this type
    return ownedByScript(new BinaryData(bytes));
}

bool Clipboard::setData(const QString& mimeType, BinaryData* data)
{
    QClipboard* system = clipboard();
    if (!system)
        return false;
    if (!data || data->isNull()) {
        system->clear();
        return true;
    }
    auto* mime = new QMimeData;
    mime->setData(mimeType, data->bytes());
    system->setMimeData(mime);
    return true;
}

bool Clipboard::copy(const QJSValue& value)
{
    QClipboard* system = clipboard();
    if (!system)
        return false;

    if (value.isUndefined() || value.isNull()) {
        system->clear();
        return true;
    }
    if (value.isString() || value.isNumber() || value.isBool()) {
        system->setText(value.toString());
        return true;
    }
    if (value.isDate()) {
        system->setText(value.toDateTime().toString(Qt::ISODate));
        return true;
    }
    if (value.isQObject())
        return copyObject(value.toQObject());
    if (value.isObject() || value.isVariant())
        return copyVariant(system, value.toVariant());

    qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "data not supported:" << value.toString();
    return false;
}

bool Clipboard::copyObject(QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "qobject not supported:" << object;
        return false;
    }

    ItemGrab& grab = itemGrab();
    if (grab.result) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "item grabber busy:" << item;
        return false;
    }
    // Null when the item cannot be rendered (not in a visible window, or of
    // no size).
    QSharedPointer<QQuickItemGrabResult> result = item->grabToImage();
    if (!result) {
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "item cannot be grabbed:" << item;
        return false;
    }
    grab.result = result;
    grab.owner = this;
    connect(result.data(), &QQuickItemGrabResult::ready, this, &Clipboard::onGrabResultReady);
    return true;
}

bool Clipboard::copyVariant(QClipboard* clipboard, const QVariant& value)
{
    switch (value.userType()) {
    case QMetaType::QUrl: {
        auto* mime = new QMimeData;
        mime->setUrls({ value.toUrl() });
        clipboard->setMimeData(mime);
        return true;
    }
    case QMetaType::QVariantMap:
        clipboard->setText(JsonUtility::toJsonString(value.toMap()));
        return true;
    case QMetaType::QColor: {
        auto* mime = new QMimeData;
        mime->setColorData(value);
        clipboard->setMimeData(mime);
        return true;
    }
    default:
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "object not supported:" << value;
        return false;
    }
}

void Clipboard::onGrabResultReady()
{
    ItemGrab& grab = itemGrab();
    const QSharedPointer<QQuickItemGrabResult> result = grab.result;
    grab = ItemGrab();
    if (!result)
        return;
    if (QClipboard* system = clipboard())
        system->setImage(result->image());
}
