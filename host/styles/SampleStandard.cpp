/*
 * Connects the host's standards to the database and the style library, and finds the standard that
 * new objects follow. RegisterKind hands ReadStandard to the style library as the way to turn an
 * XML element into a standard. SampleStandardUtil adds itself to the document's database and looks
 * the default up afresh on each request, so it has no state to keep in step.
 */
#include "host/styles/SampleStandard.h"

#include "host/SampleLibrary.h"
#include "kq/stylekinds/KQxObjectStyleRef.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "platform/xml/KQxXmlElement.h"

namespace
{

FWxStyle* ReadStandard(const KQxXmlElement& element, int32_t fileVersion)
{
    const FWxStyle::FWxStyleEditFlag editFlag{element[L"EditFlag"].as_uint()};
    // The standard starts with an empty name in the library's segment and stays owned here until
    // LoadStyle has returned; release then passes it to the caller.
    DMeOwned<SampleStandard> standard(new (KQxGlobalStylesManager::LibrarySegment()) SampleStandard({}, editFlag));
    standard->LoadStyle(element, fileVersion);
    return standard.release();
}

} // namespace

const DMeMetaType& _InitMeta(const SampleStandard*)
{
    constexpr HNxGUID kClassGuid("5A3E1C70-94B2-4D68-8F1E-C27B60D9A440");
    return kSampleLibrary.Persistent<SampleStandard, KQxStylesStandard>(L"SampleStandard", kClassGuid, 0);
}

void SampleStandard::RegisterKind()
{
    _GetMeta<SampleStandard>();
    KQxStylesFactory(KQxStylesManager::c_StandardCollection, ReadStandard);
}

const DMeMetaType* SampleStandard::GetMeta() const
{
    return _GetMeta(this);
}

const std::string& SampleStandard::GetInternalStylesCollectionName() const
{
    return KQxStylesManager::c_StandardCollection;
}

SampleStandardUtil::SampleStandardUtil(SampleDocument& document)
{
    document.Database().Interfaces().Add<IFxStandardUtil>(*this);
}

DMeRef<KQxStylesStandard> SampleStandardUtil::GetDefaultStandard(const KQxObjectStyleRef& assignment) const
{
    const KQxLocalStylesManager* manager = KQxLocalStylesManager::Of(DMe::DatabaseOf(&assignment));
    // A database without a local manager and a manager without this collection both end in a null
    // standard.
    FWxStylesCollection* standards =
        manager ? manager->GetLocalStylesCollection(KQxStylesManager::c_StandardCollection, {}, false) : nullptr;
    return standards ? standards->GetDefaultStyle().As<KQxStylesStandard>() : nullptr;
}
