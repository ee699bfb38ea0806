/*
 * Builds an edit result either empty or around its own copy of a runtime result, which the
 * accessors in the class then read.
 */
#include "geodatabase/QmlAttachmentEditResult.h"

QmlAttachmentEditResult::QmlAttachmentEditResult(QObject* parent)
    : QmlGeodatabaseEditError(parent)
{ }

QmlAttachmentEditResult::QmlAttachmentEditResult(const VexaRuntimeQt::AttachmentEditResult& result, QObject* parent)
    : QmlGeodatabaseEditError(parent)
    , m_result(result)
{ }

QmlAttachmentEditResult::~QmlAttachmentEditResult() = default;

#include "moc_QmlAttachmentEditResult.cpp"
