#pragma once

#include "kq/styles/FWxStyle.h"
#include "platform/graphics/PLxColor.h"
#include "platform/graphics/PLxLineStyle.h"

/// How the lines of the objects on a layer look, and whether they are shown and printed. A layer that comes from an
/// external reference (an XRef layer) is never purged, exported, renamed or replaced.
class KQ_API KQxLayerStyle : public FWxStyle
{
public:
    /// A layer with the default values. For a transient segment it is made in the segment that such layers share, and
    /// for a document's segment in that document's styles segment.
    static KQxLayerStyle* CreateStyle(DMeSegment* segment, const std::wstring& name, FWxStyleEditFlag editFlag);

    /// Made in that very segment.
    static KQxLayerStyle* CreateStyle(DMeSegment* segment, const std::wstring& name, FWxStyleEditFlag editFlag,
                                      const PLxColor& color, double lineThickness, uint32_t linePattern, bool visible,
                                      double lineTypeScale, bool scaleByLineWeight, bool printable, bool xRef);

    /// A nameless library layer from a "Style" element.
    static FWxStyle* CreateStyle(const KQxXmlElement& element, int32_t fileVersion);

    /// Where the database makes a clone: in a document always in the styles segment.
    static DMeSegment& ConstructionSegment(DMeSegment& requested);

    static const std::string& GetInternalStylesCollectionNameStatic();

    explicit KQxLayerStyle(const DMeStream* stream) : FWxStyle(stream) {}

    const DMeMetaType* GetMeta() const override;

    /// Does nothing for a style of another kind.
    FWxStyle& operator=(const FWxStyle& other) override;
    KQxLayerStyle& operator=(const KQxLayerStyle& other);

    /// Visibility takes no part. Without the host's IFxLineTypeUtil a layer does not even equal itself.
    bool operator==(const FWxStyle& other) const override;

    void UpdateDependents() override { NotifyOfEdits(); }

    /// An XRef layer, and one that the host's drawing exchange needs, is not purgeable.
    PurgeStatus GetPurgeStatus(const std::wstring& libraryId) const override;

    using FWxStyle::GetReferencedStyles;
    void GetReferencedStyles(FWxStyleRefs&, Paths*, const std::wstring&, EGetReferencedStylesOptions) const override {}

    /// Files hold neither the visibility nor the XRef flag.
    int32_t SaveAttributes(KQxXmlElement& element) const override;
    std::wstring GetStylesCollectionName() const override;
    const std::string& GetInternalStylesCollectionName() const override;

    bool AllowedAsStandardSubStyle() const override { return !m_xRef; }
    bool CanExport() const override { return !m_xRef; }
    bool CanRename() const override { return !m_xRef; }
    bool CanReplace() const override { return !m_xRef; }
    uint32_t TextColorInStylesEditor() const override;

    virtual PurgeStatus GetPurgeStatus() const { return GetPurgeStatus({}); }

    double LineThickness() const { return m_lineThickness; }

    /// A line type id.
    uint32_t LinePattern() const { return m_linePattern; }
    void LineThicknessAndPattern(double thickness, uint32_t pattern);

    /// With 0 the line is solid, whatever its pattern.
    double LineTypeScale() const { return m_lineTypeScale; }
    void LineTypeScale(double scale);

    bool ScaleByLineWeight() const { return m_scaleByLineWeight; }

    /// Switching it on is ignored for an XRef layer.
    void ScaleByLineWeight(bool scaleByLineWeight);

    const PLxColor& Color() const { return m_color; }
    void Color(const PLxColor& color) { m_color = color; }
    bool Visible() const { return m_visible; }
    void Visible(bool visible) { m_visible = visible; }
    bool Printable() const { return m_printable; }
    void Printable(bool printable) { m_printable = printable; }
    bool XRef() const { return m_xRef; }
    void XRef(bool xRef) { m_xRef = xRef; }

    /// Built on the first request after a change of the thickness, the pattern or its scaling.
    const PLxLineStyle& LineStyle() const;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void LoadMigrate(DMeStream& stream) { Load(stream); }
    HNxResult Clone(KQxLayerStyle* destination, DMeCloneCommander* commander) const;

private:
    KQxLayerStyle(const std::wstring& name, FWxStyleEditFlag editFlag) : FWxStyle(name, editFlag) {}
    KQxLayerStyle(const std::wstring& name, FWxStyleEditFlag editFlag, const PLxColor& color, double lineThickness,
                  uint32_t linePattern, bool visible, double lineTypeScale, bool scaleByLineWeight, bool printable,
                  bool xRef);

    void CopyLayerData(const KQxLayerStyle& source);
    bool HasSameLinePattern(const KQxLayerStyle& other) const;
    bool IsNeededByHost() const;

    void InitializeLineStyle() const;
    void InitializeLineStyle(PLxLineStyle& lineStyle, double thickness, uint32_t pattern, double lineTypeScale,
                             bool scaleByLineWeight) const;
    void InvalidateCachedLineStyle() { m_isLineStyleValid = false; }

    double m_lineThickness = 1.0;
    uint32_t m_linePattern = 1;
    mutable PLxLineStyle m_lineStyle;
    PLxColor m_color;
    bool m_visible = true;
    double m_lineTypeScale = 0.0;
    bool m_scaleByLineWeight = false;
    bool m_printable = true;
    bool m_xRef = false;
    mutable bool m_isLineStyleValid = false;
};

KQ_API const DMeMetaType& _InitMeta(const KQxLayerStyle*);
