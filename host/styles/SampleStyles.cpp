/*
 * Keeps a document's styles manager as a root of its primary segment and serves the library's
 * style interfaces from there. The manager is looked up at each call rather than cached, so
 * EnsureManager must have run, on creation or opening, before Manager is used. Styles changed by
 * the library collect in a list until TakeStylesToRedraw empties it.
 */
#include "host/styles/SampleStyles.h"

#include "kq/stylekinds/KQxLineType.h"
#include "kq/styles/KQxStyleUtil.h"

namespace
{

/// Where among the primary segment's roots the manager is kept.
constexpr uint32_t kManagerRoot = 100;

} // namespace

SampleStyles::SampleStyles(SampleDocument& document) : m_segment(document.PrimarySegment())
{
    document.Database().Interfaces().Add<IFxStyles>(*this);
    document.Database().Interfaces().Add<IFxObjectStyleSupport>(*this);
    m_segment->Interfaces().Add<IFxStylesDocSupport>(*this);
}

void SampleStyles::EnsureManager()
{
    if (!GetStylesManager())
        m_segment->SetRoot(new (m_segment) KQxLocalStylesManager, kManagerRoot);
}

KQxLocalStylesManager* SampleStyles::GetStylesManager() const
{
    // Gives null when the root is empty or holds an object of another class.
    return dynamic_cast<KQxLocalStylesManager*>(m_segment->GetRoot(kManagerRoot).GetTarget());
}

FWxStylesCollection* SampleStyles::GetStylesCollection(const std::string& collectionName) const
{
    const KQxLocalStylesManager* manager = GetStylesManager();
    return manager ? manager->GetStylesCollection(collectionName, {}) : nullptr;
}

bool SampleStyles::CanHarvestStyle(const FWxStyle& style, std::wstring& reason) const
{
    // The reason is written only on refusal; otherwise the caller's text is left as it was.
    if (!style.CanExport())
        reason = L"The style cannot leave its document.";
    return style.CanExport();
}

bool SampleStyles::BeforeStyleAssignment(FWxStyle& documentStyle, const FWxStyle& libraryStyle)
{
    return documentStyle != libraryStyle;
}

// Ignores null and drops only immediate repeats: A, A, B, A is kept as A, B, A.
void SampleStyles::Redraw(const DMeRef<FWxStyle>& style)
{
    // An import tells of a style that it has overwritten twice in a row.
    if (style.HasTarget() && (m_toRedraw.empty() || m_toRedraw.back() != style))
        m_toRedraw.push_back(style);
}

void SampleStyles::ImportFinished(const DMeRef<FWxStyle>&)
{
    m_segment->Database()->MarkChanged(DMeDatabase::kContentChanged);
}

void SampleStyles::BuildLineStyle(PLxLineStyle& lineStyle, double thickness, uint32_t linePattern, double lineTypeScale,
                                  bool scaleByLineWeight) const
{
    KQxStyleUtil::CreatePLxLineStyle(lineStyle, static_cast<float>(thickness), linePattern,
                                     static_cast<float>(lineTypeScale), scaleByLineWeight, KQxLineType::kPatternUnit);
}
