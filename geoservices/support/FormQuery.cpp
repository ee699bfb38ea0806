/*
 * Encodes key and value separately, leaving the joining "=" bare.
 */
#include "support/FormQuery.h"

#include <QUrl>

void FormQuery::add(const QString& key, const QString& value)
{
    m_fields.append(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value));
}
