// The typed lists of PortalRestValue, apart from the value so that it needs
// none of the information classes.

#include "portal/PortalFolderInfo.h"
#include "portal/PortalGroupInfo.h"
#include "portal/PortalItemInfo.h"
#include "portal/PortalResourceInfo.h"
#include "portal/PortalRestValue.h"
#include "portal/PortalServiceInfo.h"
#include "portal/PortalUserInfo.h"

#include <QVariantList>

namespace VexaRuntimeQt {

namespace {

template <typename Info>
QList<Info> info_list(const QVariant& value)
{
    QList<Info> list;
    if (value.type() != QVariant::List)
        return list;
    for (const QVariant& element : value.toList())
        list.append(Info(PortalRestValue(element.toMap())));
    return list;
}

} // namespace

QList<PortalFolderInfo> PortalRestValue::toFolderInfoList() const
{
    return info_list<PortalFolderInfo>(toVariant());
}

QList<PortalGroupInfo> PortalRestValue::toGroupInfoList() const
{
    return info_list<PortalGroupInfo>(toVariant());
}

QList<PortalItemInfo> PortalRestValue::toItemInfoList() const
{
    return info_list<PortalItemInfo>(toVariant());
}

QList<PortalResourceInfo> PortalRestValue::toResourceInfoList() const
{
    return info_list<PortalResourceInfo>(toVariant());
}

QList<PortalServiceInfo> PortalRestValue::toServiceInfoList() const
{
    return info_list<PortalServiceInfo>(toVariant());
}

QList<PortalUserInfo> PortalRestValue::toUserInfoList() const
{
    return info_list<PortalUserInfo>(toVariant());
}

} // namespace VexaRuntimeQt
