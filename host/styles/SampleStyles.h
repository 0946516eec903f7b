#pragma once

#include "host/SampleDocument.h"
#include "kq/styles/FWxStyle.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "platform/interfaces/IFxObjectStyleSupport.h"
#include "platform/interfaces/IFxStyles.h"
#include "platform/interfaces/IFxStylesDocSupport.h"

/// Gives a document its styles manager, and answers the library's questions about the document's styles.
class SampleStyles : public SampleDocumentService,
                     public IFxStyles,
                     public IFxStylesDocSupport,
                     public IFxObjectStyleSupport
{
public:
    explicit SampleStyles(SampleDocument& document);

    void OnCreated() override { EnsureManager(); }
    void OnOpened() override { EnsureManager(); }

    KQxLocalStylesManager& Manager() const { return *GetStylesManager(); }
    void AllowPurging(bool isAllowed) { m_canPurge = isAllowed; }

    /// The styles that the library has overwritten or imported since the last call, for their objects to be redrawn.
    FWxStyleRefs TakeStylesToRedraw() { return std::exchange(m_toRedraw, {}); }

    KQxLocalStylesManager* GetStylesManager() const override;
    FWxStylesCollection* GetStylesCollection(const std::string& collectionName) const override;
    DMeSegment* GetCollectionSegment(const std::string&) const override { return m_segment; }
    const void* GetStyleListSubject() const override { return this; }
    bool CanPurgeStyles() const override { return m_canPurge; }

    /// A style that may not be exported stays out of the library too.
    bool CanHarvestStyle(const FWxStyle& style, std::wstring& reason) const override;

    bool BeforeStyleAssignment(FWxStyle& documentStyle, const FWxStyle& libraryStyle) override;
    void AfterStyleAssignment(FWxStyle& documentStyle) override { Redraw(&documentStyle); }
    void StyleImported(const DMeRef<FWxStyle>& style, uint32_t) override { Redraw(style); }
    void ImportFinished(const DMeRef<FWxStyle>&) override;
    void BuildLineStyle(PLxLineStyle& lineStyle, double thickness, uint32_t linePattern, double lineTypeScale,
                        bool scaleByLineWeight) const override;

private:
    void EnsureManager();
    void Redraw(const DMeRef<FWxStyle>& style);

    DMeSegment* m_segment;
    bool m_canPurge = true;
    FWxStyleRefs m_toRedraw;
};
