/*
 * Works out which style a reference should hold in the place where it lives, and counts its use.
 * Copy asks StyleFor, which looks at the holder's segment and leaves ordinary document segments to
 * StyleForDocument. Cloning and restoring have paths of their own.
 */
#include "kq/styles/KQxStyleRef.h"

#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStyleList.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/database/DMeGuards.h"
#include "platform/database/DMeSegment.h"

namespace
{

DMeRef<FWxStyle> StyleForDocument(const FWxStyle& style, DMeDatabase* document)
{
    if (style.GetSegment() == KQxGlobalStylesManager::LibrarySegment())
        return KQxGlobalStyleList::CopyGlobalObjToLocalDocument(document, &style);

    const DMeDatabase* home = DMe::DatabaseOf(&style);
    // A style without a database, or already in this document, is used as it is.
    if (!home || home == document)
        return &style;
    const KQxLocalStylesManager* manager = KQxLocalStylesManager::Of(document);
    if (!manager)
        return nullptr;
    return manager->GetStylesCollection(style.GetInternalStylesCollectionName(), {})
        ->GetStyleByName(style.GetStyleName(), KQxStyleTypes::kDocumentOnly);
}

DMeRef<FWxStyle> StyleFor(const FWxStyle& style, const DMeSegment* holder)
{
    if (holder == KQxGlobalStylesManager::LibrarySegment() && DMe::DatabaseOf(&style))
        return KQxGlobalStyleList::CopyFromDocToGlobalRepository(&style);
    // A reference outside any segment, or in a transient one, takes the style itself without a
    // copy or a search by name.
    return !holder || holder->IsTransient() ? &style : StyleForDocument(style, holder->Database());
}

} // namespace

DMeRef<FWxStyle> KQxStyleRefBase::Copy(const DMeRef<FWxStyle>& style)
{
    if (!style.HasTarget())
        return nullptr;
    const DMeRef<FWxStyle> result = StyleFor(*style, DMe::SegmentOf(this));
    // The use is counted on the style found, which may differ from the one passed in. No old style
    // is given, so the caller must release the previous one itself.
    KQxStyleUtil::ReferenceCount(this, nullptr, result);
    return result;
}

DMeRef<FWxStyle> KQxStyleRefBase::CloneTarget(const KQxStyleRefBase& clone, DMeCloneCommander* commander) const
{
    DMeRef<FWxStyle> target;
    const bool mustBeCloned = KQxStyleUtil::CloneStyleReference(this, &clone, GetRef(), target, commander);
    return mustBeCloned ? commander->CloneRef(GetRef()) : target;
}

void KQxStyleRefBase::CountRestoredUse() const
{
    const DMePreventTessaroChecks unchecked;
    if (FWxStyle* style = GetRef().GetTarget())
        style->IncrementUseCountAfterReset(this);
}
