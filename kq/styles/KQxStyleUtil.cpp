#include "kq/styles/KQxStyleUtil.h"

#include "kq/stylekinds/KQxLineType.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/database/DMeSegment.h"
#include "platform/interfaces/IFxStyleStaticUtil.h"
#include "platform/interfaces/IFxStyles.h"
#include "platform/util/Lookup.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

namespace
{

KQxStyleUtil::KQxDeepStyleAssignmentContext* g_currentContext = nullptr;

/// The style of the same kind and name where the owner lives: in its document, or else in the library.
DMeRef<FWxStyle> FindNamesake(const FWxStyle& style, const void* owner)
{
    const std::string& collectionName = style.GetInternalStylesCollectionName();
    const DMeSegment* segment = DMe::SegmentOf(owner);
    if (!segment || segment->IsTransient())
    {
        return KQxGlobalStylesManager::GetInstance()
            .GetStylesCollection(collectionName, style.GetVeltrinLibraryId())
            ->GetStyleByName(style.GetStyleName(), KQxStyleTypes::kDocumentFirst);
    }
    const auto* host = DMe::InterfaceOf<IFxStyles>(segment->Database());
    const FWxStylesCollection* collection = host ? host->GetStylesCollection(collectionName) : nullptr;
    return collection ? collection->GetStyleByName(style.GetStyleName(), KQxStyleTypes::kDocumentOnly) : nullptr;
}

bool IsCounted(const DMeRef<FWxStyle>& style)
{
    return style.HasTarget() && KQxStyleUtil::CountsUses(style->GetSegment());
}

} // namespace

namespace KQxStyleUtil
{

KQxDeepStyleAssignmentContext::KQxDeepStyleAssignmentContext()
{
    g_currentContext = this;
}

KQxDeepStyleAssignmentContext::~KQxDeepStyleAssignmentContext()
{
    g_currentContext = nullptr;
}

void KQxDeepStyleAssignmentContext::DeepStyles(const std::vector<std::wstring>* names)
{
    if (!names)
        return;
    m_sortedNames = m_names = *names;
    std::ranges::sort(m_sortedNames);
}

bool KQxDeepStyleAssignmentContext::Lists(const std::wstring& name) const
{
    return std::ranges::binary_search(m_sortedNames, name);
}

KQxDeepStyleAssignmentContext* GetDeepStyleAssignmentContext()
{
    return g_currentContext;
}

bool IsDeepStyle(const std::wstring& name)
{
    return g_currentContext && g_currentContext->Lists(name);
}

void OverwriteStyle(FWxStyle& target, const FWxStyle& source)
{
    static std::vector<const FWxStyle*> underway;
    if (HNx::Contains(underway, &target))
        return;
    underway.push_back(&target);
    const ScopeExit finished([] { underway.pop_back(); });
    target = source;
}

bool CountsUses(const DMeSegment* segment)
{
    return segment && !segment->IsTransient() && segment != DMe::TemplateSegment();
}

void ReferenceCount(const void* owner, const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle)
{
    if (!CountsUses(DMe::SegmentOf(owner)))
        return;
    if (IsCounted(oldStyle))
        DMe::IsTransient(owner) ? oldStyle->DecrementTransCount(owner, 1) : oldStyle->DecrementUseCount(owner, 1);
    if (IsCounted(newStyle))
        DMe::IsTransient(owner) ? newStyle->IncrementTransCount(owner) : newStyle->IncrementUseCount(owner);
}

bool CloneStyleReference(const void* /*sourceOwner*/, const void* destinationOwner, const DMeRef<FWxStyle>& sourceStyle,
                         DMeRef<FWxStyle>& destinationStyle, DMeCloneCommander* commander)
{
    const FWxStyle* source = sourceStyle.GetTarget();
    if (!source)
        return false;
    destinationStyle = FindNamesake(*source, destinationOwner);
    if (!destinationStyle.HasTarget())
        return true;

    DMeRef<FWxStyle> chosen = destinationStyle;
    if (IsDeepStyle(source->GetStyleName()))
        OverwriteStyle(*chosen, *source);
    else if (const auto* host = DMe::StaticInterface<IFxStyleStaticUtil>())
        chosen = host->ChooseStyleForClone(source, destinationStyle);
    if (!chosen.HasTarget())
        return true;
    commander->Map(source, chosen.GetTarget());
    return false;
}

void CreatePLxLineStyle(PLxLineStyle& lineStyle, float width, uint32_t lineTypeId, float scale, bool scaleByLineWeight,
                        float unit)
{
    KQxLineType::CreatePLxLineStyle(lineStyle, width, lineTypeId, scale, scaleByLineWeight, unit, nullptr);
}

DMeSegment* LayersTransientSegment(bool create)
{
    static DMeSegment* segment = nullptr;
    if (!segment && create)
        segment = DMe::CreateTransactingTransientSegment();
    return segment;
}

} // namespace KQxStyleUtil
