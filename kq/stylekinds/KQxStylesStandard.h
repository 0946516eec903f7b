#pragma once

#include "kq/stylekinds/KQxObjectDefaultsStyle.h"

/// The base of a host's standards: a style that binds the object defaults which new objects follow.
///
/// Its own collection, "Styles Standard", has no library file and can have none. A host that keeps standards in files
/// derives a kind of its own, whose create function calls LoadStyle.
class KQ_API KQxStylesStandard : public FWxStyle
{
public:
    KQxStylesStandard(const std::wstring& name, FWxStyleEditFlag editFlag) : FWxStyle(name, editFlag) {}
    KQxStylesStandard(const std::wstring& name, FWxStyleEditFlag editFlag,
                      const DMeRef<KQxObjectDefaultsStyle>& objectDefaults);
    explicit KQxStylesStandard(const DMeStream* stream) : FWxStyle(stream) {}

    const DMeMetaType* GetMeta() const override;

    /// Does nothing for a style that is no standard.
    FWxStyle& operator=(const FWxStyle& other) override;
    KQxStylesStandard& operator=(const KQxStylesStandard& other);

    /// The object defaults are compared by name, in which case counts. Nothing equals a style that lies in no segment.
    bool operator==(const FWxStyle& other) const override;

    void UpdateDependents() override { NotifyOfEdits(); }

    using FWxStyle::GetReferencedStyles;
    void GetReferencedStyles(FWxStyleRefs& styles, Paths* paths, const std::wstring& prefix,
                             EGetReferencedStylesOptions options) const override;
    int32_t SaveAttributes(KQxXmlElement& element) const override;
    std::wstring GetStylesCollectionName() const override;
    const std::string& GetInternalStylesCollectionName() const override;

    /// Binds the library's object defaults that a "Style" element names, unless the standard is bound already.
    /// @throws HNxResult when the element has no such reference or the style cannot be found.
    virtual void LoadStyle(const KQxXmlElement& element, int32_t fileVersion);

    DMeRef<KQxObjectDefaultsStyle> ObjectDefaults() const { return m_objectDefaults.Get(); }
    void ObjectDefaults(const DMeRef<KQxObjectDefaultsStyle>& objectDefaults) { m_objectDefaults = objectDefaults; }

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    void FixPtrs(DMeMetaContext& context);
    HNxResult PostRestore(DMeMetaContext& context);
    HNxResult Clone(KQxStylesStandard* destination, DMeCloneCommander* commander) const;
    HNxResult PostClone(const KQxStylesStandard* source, DMeCloneCommander* commander);

protected:
    void DoReplaceStyle(const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle) override;

private:
    KQxStyleRef<KQxObjectDefaultsStyle> m_objectDefaults;
};

KQ_API const DMeMetaType& _InitMeta(const KQxStylesStandard*);
