// Fuzz target of the portal values: whatever the text, setJson followed by
// every typed reader of every member and by every getter of the information
// values returns without throwing, and a reread of toJson gives the same
// object.

#include "portal/PortalFolderInfo.h"
#include "portal/PortalGroupInfo.h"
#include "portal/PortalInfo.h"
#include "portal/PortalItemInfo.h"
#include "portal/PortalProgressInfo.h"
#include "portal/PortalResourceInfo.h"
#include "portal/PortalRestValue.h"
#include "portal/PortalSearchParameters.h"
#include "portal/PortalServiceInfo.h"
#include "portal/PortalUserInfo.h"

#include "geometry/Envelope.h"

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

namespace {

// Volatile, so the store at the end of read_every_kind must happen and the compiler cannot drop
// the sum, and the reads behind it, as unused.
volatile std::size_t sink;

// Runs the typed readers on one value, with a default where the reader takes one. The sum means
// nothing; negative numbers wrap in std::size_t, which is well defined for unsigned types.
void read_every_kind(const PortalRestValue& v)
{
    std::size_t n = 0;
    n += std::size_t(v.toString().size());
    n += v.toBool(false) ? 1 : 0;
    n += std::size_t(v.toInt(0));
    n += std::size_t(v.toInt64(0));
    n += v.toDouble(0) > 0 ? 1 : 0;
    n += std::size_t(v.toDateTime().isValid());
    n += std::size_t(v.toUrl().isEmpty());
    n += std::size_t(v.toStringList().size());
    n += std::size_t(v.toEnvelope().isEmpty());
    n += std::size_t(
        v.toAccess(PortalAccessPublic) + v.toItemType() + v.toPortalMode() + v.toFileType() + v.toStatus());
    n += std::size_t(v.toJson().size());
    n += std::size_t(v.toFolderInfoList().size() + v.toGroupInfoList().size() + v.toItemInfoList().size()
        + v.toResourceInfoList().size() + v.toServiceInfoList().size() + v.toUserInfoList().size());
    sink = n;
}

// The property list macros expand this once per property. Only name is used, and the reader is
// called on a local that must be called info, hence that name in each block below.
#define TF_READ(Type, name, setter, key, reader, writer) (void)info.name();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes carry no terminating null, so the length goes along. Invalid UTF-8 becomes
    // replacement characters instead of failing, so arbitrary input still gives a text.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    PortalRestValue value;
    value.setJson(text);

    read_every_kind(value);
    const QVariantMap object = value.toMap();
    // Goes two levels down: the members, then the members of each member.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const PortalRestValue member = value.item(it.key());
        read_every_kind(member);
        const QVariantMap inner = member.toMap();
        for (auto jt = inner.constBegin(); jt != inner.constEnd(); ++jt)
            read_every_kind(member.item(jt.key()));
    }

    PortalRestValue reread;
    // Two outputs of toJson are compared, not the input with an output, so blanks or key order
    // lost in the first parse do not count as a difference. The abort is what makes the fuzzer
    // report a mismatch.
    reread.setJson(value.toJson());
    if (reread.toJson() != value.toJson())
        std::abort();

    {
        const PortalInfo info { value };
        TF_PORTAL_INFO_PROPERTIES(TF_READ)
        (void)info.user().thumbnailUrl();
    }
    {
        const PortalUserInfo info { value };
        TF_PORTAL_USER_INFO_PROPERTIES(TF_READ)
    }
    {
        const PortalGroupInfo info { value };
        TF_PORTAL_GROUP_INFO_PROPERTIES(TF_READ)
    }
    {
        const PortalItemInfo info { value };
        TF_PORTAL_ITEM_INFO_PROPERTIES(TF_READ)
        (void)info.spatialReference();
    }
    {
        const PortalFolderInfo info { value };
        TF_PORTAL_FOLDER_INFO_PROPERTIES(TF_READ)
    }
    {
        const PortalResourceInfo info { value };
        TF_PORTAL_RESOURCE_INFO_PROPERTIES(TF_READ)
    }
    {
        const PortalServiceInfo info { value };
        TF_PORTAL_SERVICE_INFO_PROPERTIES(TF_READ)
    }
    {
        const PortalProgressInfo info { value };
        TF_PORTAL_PROGRESS_INFO_PROPERTIES(TF_READ)
    }
    {
        const PortalSearchParameters info { value };
        TF_PORTAL_SEARCH_PARAMETERS_PROPERTIES(TF_READ)
    }
    return 0;
}
