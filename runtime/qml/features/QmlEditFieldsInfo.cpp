/*
 * Holds its own copy of the edit field names, filled from an existing value or by assigning a map
 * that is passed on as JSON text.
 */
#include "features/QmlEditFieldsInfo.h"

#include "core/QmlJsonUtility.h"

QmlEditFieldsInfo::QmlEditFieldsInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlEditFieldsInfo::QmlEditFieldsInfo(const VexaRuntimeQt::EditFieldsInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlEditFieldsInfo::~QmlEditFieldsInfo() = default;

void QmlEditFieldsInfo::setJson(const QVariantMap& json)
{
    m_info.setJson(QmlJsonUtility::toJsonString(json));
}

#include "moc_QmlEditFieldsInfo.cpp"
