/*
 * Keeps labelled thicknesses, reads and writes them as XML attributes, and manages lists that own
 * them through raw pointers. Saving and loading use the same two names, so a row written by one
 * can be read by the other. The list functions skip null entries, and copies must later be
 * released with DeleteAndClearThicknessList.
 */
#include "kq/stylekinds/KQxSheetMetalThicknessItem.h"

#include "platform/xml/KQxXmlElement.h"

#include <algorithm>

namespace
{

constexpr std::wstring_view kLabelElement = L"ThicknessLabel";
constexpr std::wstring_view kValueAttribute = L"ThicknessValue";

} // namespace

KQxSheetMetalThicknessItem::KQxSheetMetalThicknessItem(const std::wstring& label, const std::wstring& thickness)
    : m_thickness(thickness)
{
    SetLabel(label);
}

bool KQxSheetMetalThicknessItem::operator==(const KQxSheetMetalThicknessItem& other) const
{
    return m_label == other.m_label && m_thickness == other.m_thickness;
}

void KQxSheetMetalThicknessItem::TranslateStyleData(LANGID oldLanguage, LANGID newLanguage,
                                                    const KQxSheetMetalThicknessItem* reference)
{
    // Without a library row there is nothing to translate from, so the label stays as it is.
    if (reference)
        m_label.TranslateStyleData(oldLanguage, newLanguage, reference->m_label);
}

int32_t KQxSheetMetalThicknessItem::SaveAttributes(KQxXmlElement& element) const
{
    m_label.SaveAttributes(element, kLabelElement);
    element[kValueAttribute] = m_thickness;
    return 0;
}

void KQxSheetMetalThicknessItem::LoadAttributes(const KQxXmlElement& element, int32_t version)
{
    m_label.LoadAttributes(element, version, kLabelElement);
    SetThickness(element[kValueAttribute].str());
}

KQxStylesUtil::ThicknessList KQxStylesUtil::CloneThicknessList(const ThicknessList& list, DMeSegment* segment)
{
    ThicknessList copies;
    for (const KQxSheetMetalThicknessItem* item : list)
    {
        // Null entries are dropped, so the result can be shorter and positions may differ: {a,
        // null, b} gives two copies, with b's at index 1.
        if (item && segment)
            copies.push_back(new (segment) KQxSheetMetalThicknessItem(*item));
    }
    return copies;
}

void KQxStylesUtil::DeleteAndClearThicknessList(ThicknessList& list)
{
    for (const KQxSheetMetalThicknessItem* item : list)
        DMe::Delete(item);
    // The pointers dangle after the loop, so they must go before the list is used again.
    list.clear();
}

KQxStylesUtil::ThicknessList::iterator KQxStylesUtil::FindItemByLabel(ThicknessList& list, const std::wstring& label)
{
    return std::ranges::find_if(list, [&](const auto* item) { return item && item->GetLabel() == label; });
}
