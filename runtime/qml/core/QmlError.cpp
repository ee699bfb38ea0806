/*
 * Fills an error's category and description, which stay fixed afterwards.
 */
#include "core/QmlError.h"

QmlError::QmlError(QmlEnums::Category category, const QString& description, QObject* parent)
    : QObject(parent)
    , m_category(category)
    , m_description(description)
{ }
