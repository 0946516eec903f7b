#pragma once

#include "kq/currency/KQxLocaleString.h"
#include "platform/database/DMeIDed.h"

/// One row of a sheet-metal style's list of named thicknesses.
class KQ_API KQxSheetMetalThicknessItem : public DMeIDed
{
public:
    KQxSheetMetalThicknessItem() = default;

    /// The label is in the current language.
    KQxSheetMetalThicknessItem(const std::wstring& label, const std::wstring& thickness);
    explicit KQxSheetMetalThicknessItem(const DMeStream* stream) : DMeIDed(stream) {}

    const DMeMetaType* GetMeta() const override;

    /// The thicknesses are compared as text.
    virtual bool operator==(const KQxSheetMetalThicknessItem& other) const;

    /// Moves a document's label to another language, given the corresponding row of the library, which may be null.
    virtual void TranslateStyleData(LANGID oldLanguage, LANGID newLanguage,
                                    const KQxSheetMetalThicknessItem* reference);

    std::wstring GetLabel() const { return m_label.GetString(); }
    std::wstring GetThickness() const { return m_thickness; }

    /// @return the version written, which is 0.
    int32_t SaveAttributes(KQxXmlElement& element) const;

    /// An item in a document keeps its label.
    void LoadAttributes(const KQxXmlElement& element, int32_t version);

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    HNxResult Clone(KQxSheetMetalThicknessItem* destination, DMeCloneCommander* commander) const;

private:
    void SetLabel(const std::wstring& label) { m_label.SetString(label); }
    void SetThickness(const std::wstring& thickness) { m_thickness = thickness; }

    KQxLocaleString m_label;
    std::wstring m_thickness;
};

KQ_API const DMeMetaType& _InitMeta(const KQxSheetMetalThicknessItem*);

namespace KQxStylesUtil
{

/// Owns its items. Null entries are passed over.
using ThicknessList = DMeVector<KQxSheetMetalThicknessItem*>;

/// Copies of the items, made in the segment; none for a null segment.
KQ_API ThicknessList CloneThicknessList(const ThicknessList& list, DMeSegment* segment);

KQ_API void DeleteAndClearThicknessList(ThicknessList& list);

/// The first item with exactly that label, or the end of the list.
KQ_API ThicknessList::iterator FindItemByLabel(ThicknessList& list, const std::wstring& label);

} // namespace KQxStylesUtil
