#pragma once

#include "kq/styles/KQxStyleRef.h"

/// The sample host's own style kind, which serves its text styles and its dimension styles: a size, and another style
/// that it may use, as a dimension style uses a text style.
class SampleStyle : public FWxStyle
{
public:
    SampleStyle(std::string collectionName, const std::wstring& name, double size = 1.0,
                FWxStyleEditFlag editFlag = ModDel);
    explicit SampleStyle(const DMeStream* stream) : FWxStyle(stream) {}

    /// Lets the library read the "Text" and "Dimension" styles of library and export files.
    static void RegisterKinds();

    /// Makes a library style from a "Style" element.
    /// @throws HNxResult when the style that it uses cannot be found.
    static SampleStyle* CreateStyle(const std::string& collectionName, const KQxXmlElement& element);

    const DMeMetaType* GetMeta() const override;
    FWxStyle& operator=(const FWxStyle& other) override;
    bool operator==(const FWxStyle& other) const override;
    void UpdateDependents() override { NotifyOfEdits(); }

    using FWxStyle::GetReferencedStyles;
    void GetReferencedStyles(FWxStyleRefs& styles, Paths* paths, const std::wstring& prefix,
                             EGetReferencedStylesOptions options) const override;
    int32_t SaveAttributes(KQxXmlElement& element) const override;
    std::wstring GetStylesCollectionName() const override;
    const std::string& GetInternalStylesCollectionName() const override { return m_collectionName; }

    double Size() const { return m_size; }
    const DMeRef<FWxStyle>& SubStyle() const { return m_subStyle.Get(); }

    /// Each counts as an edit.
    /// @{
    void SetSize(double size);
    void SetSubStyle(const DMeRef<FWxStyle>& style);
    /// @}

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult Clone(SampleStyle* destination, DMeCloneCommander* commander) const;
    HNxResult PostClone(const SampleStyle* source, DMeCloneCommander* commander);

protected:
    void DoReplaceStyle(const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle) override;

private:
    std::string m_collectionName;
    double m_size = 1.0;
    KQxStyleRef<FWxStyle> m_subStyle;
};

const DMeMetaType& _InitMeta(const SampleStyle*);
