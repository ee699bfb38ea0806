/*
 * Presents a failed edit to QML by converting one error value afresh on each read. The getters
 * reach that value through the virtual editError(), not m_error, so a subclass overriding it
 * redirects all the properties together. They are CONSTANT and signal no change, so the value must
 * be in place before QML binds to them.
 */
#include "geodatabase/QmlGeodatabaseEditError.h"

#include "features/QmlFeatureEditError.h"
#include "geometry/QmlScriptOwned.h"

QmlGeodatabaseEditError::QmlGeodatabaseEditError(QObject* parent)
    : QmlObject(parent)
{ }

QmlGeodatabaseEditError::QmlGeodatabaseEditError(const VexaRuntimeQt::GeodatabaseEditError& error, QObject* parent)
    : QmlObject(parent)
    , m_error(error)
{ }

QmlGeodatabaseEditError::~QmlGeodatabaseEditError() = default;

int QmlGeodatabaseEditError::layerId() const
{
    return editError().layerId();
}

QString QmlGeodatabaseEditError::objectId() const
{
    // As text the id keeps every digit in script, where a number is a double, exact only up to
    // 2^53.
    return QString::number(editError().objectId());
}

QString QmlGeodatabaseEditError::globalId() const
{
    return editError().globalId();
}

QString QmlGeodatabaseEditError::attachmentObjectId() const
{
    return QString::number(editError().attachmentObjectId());
}

QString QmlGeodatabaseEditError::attachmentGlobalId() const
{
    return editError().attachmentGlobalId();
}

QmlFeatureEditError* QmlGeodatabaseEditError::error() const
{
    return qmlScriptOwned(new QmlFeatureEditError(editError().error(), nullptr));
}

QmlEnums::EditOperation QmlGeodatabaseEditError::editOperation() const
{
    // Converted by number without a range check, so both enums must number their operations alike.
    // An unmatched value passes through here but gives "NoType" in editOperationString().
    return QmlEnums::EditOperation(editError().editOperation());
}

QString QmlGeodatabaseEditError::editOperationString() const
{
    switch (editError().editOperation()) {
    case QmlEnums::EditOperationAdd:
        return QStringLiteral("Add");
    case QmlEnums::EditOperationUpdate:
        return QStringLiteral("Update");
    case QmlEnums::EditOperationDelete:
        return QStringLiteral("Delete");
    default:
        return QStringLiteral("NoType");
    }
}

bool QmlGeodatabaseEditError::isAttachment() const
{
    return editError().isAttachment();
}

#include "moc_QmlGeodatabaseEditError.cpp"
