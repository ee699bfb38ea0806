#include "symbology/QmlUniqueValueInfo.h"

#include "symbology/QmlSymbolFactory.h"

QmlUniqueValueInfo::QmlUniqueValueInfo(QObject* parent)
    : QmlObject(parent)
    , m_jsonDelimiter(QStringLiteral(","))
{ }

QmlUniqueValueInfo::QmlUniqueValueInfo(const VexaRuntimeQt::UniqueValueInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
    , m_jsonDelimiter(QStringLiteral("\t"))
{ }

QString QmlUniqueValueInfo::runtimeJsonText() const
{
    return m_info.toJson(m_jsonDelimiter);
}

void QmlUniqueValueInfo::setValue(const QVariantList& value)
{
    if (value == this->value())
        return;
    m_info.setValues(value);
    emit valueChanged();
}

void QmlUniqueValueInfo::setLabel(const QString& label)
{
    if (label == this->label())
        return;
    m_info.setLabel(label);
    emit labelChanged();
}

void QmlUniqueValueInfo::setDescription(const QString& description)
{
    if (description == this->description())
        return;
    m_info.setDescription(description);
    emit descriptionChanged();
}

QmlSymbol* QmlUniqueValueInfo::symbol() const
{
    return QmlSymbolFactory::create(m_info.symbol(), nullptr);
}

void QmlUniqueValueInfo::setSymbol(QmlSymbol* symbol)
{
    if (!symbol) {
        warnNullValue("symbol");
        return;
    }
    m_info.setSymbol(symbol->rtSymbol());
    emit symbolChanged();
}

void QmlUniqueValueInfo::setJsonDelimiter(const QString& delimiter)
{
    m_jsonDelimiter = delimiter;
    emit jsonDelimiterChanged();
}
