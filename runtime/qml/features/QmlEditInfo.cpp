/*
 * Holds a copy of one edit-info value and converts its parts to types that scripts can read.
 */
#include "features/QmlEditInfo.h"

QmlEditInfo::QmlEditInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlEditInfo::QmlEditInfo(const VexaRuntimeQt::EditInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QmlEditInfo::~QmlEditInfo() = default;

QmlEnums::ActionType QmlEditInfo::action() const
{
    // The number is passed through unchecked, so both enumerations must use the same numbers;
    // displayPattern() depends on this too.
    return QmlEnums::ActionType(m_info.action());
}

QString QmlEditInfo::dateValue() const
{
    return QString::number(m_info.dateValue());
}

QmlEnums::DateDisplayPattern QmlEditInfo::displayPattern() const
{
    return QmlEnums::DateDisplayPattern(m_info.displayPattern());
}

QString QmlEditInfo::userId() const
{
    return m_info.userId();
}

#include "moc_QmlEditInfo.cpp"
