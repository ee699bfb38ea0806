#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// Fields for a service, every key and value percent-encoded whole: the
// services read them as a form, where a bare "+" is a blank, so nothing but
// unreserved characters may stand as written (QUrlQuery leaves "+" bare).
class FormQuery
{
public:
    void add(const QString& key, const QString& value);
    // "key=value" pairs joined by "&", for a query or a form body.
    QByteArray encoded() const { return m_fields.join('&'); }

private:
    QByteArrayList m_fields;
};
