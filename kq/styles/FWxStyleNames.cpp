#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/InternalNames.h"
#include "platform/os/Characters.h"
#include "platform/util/Format.h"
#include "platform/util/HNxResult.h"

#include <algorithm>

namespace
{

void ReportUnusableLocaleOnce()
{
    constexpr HNxError kNameRepairUnavailable{"styles\\kqxstyles", 0xE02F0011, 170};
    static bool isReported = false;
    if (!std::exchange(isReported, true))
    {
        HNx::ReportResult(HNxErrorN(kNameRepairUnavailable, HNxUtil::GetRunningLanguageName(),
                                    HNx::FormatString16(L"0x{:x}", HNxUtil::GetRunningLanguageID())));
    }
}

} // namespace

bool FWxStyle::RepairStyleName(std::wstring& name)
{
    if (!FWxStylesCollection::IsLocaleUsable())
    {
        ReportUnusableLocaleOnce();
        return false;
    }

    // A tab or a line feed at either end is trimmed, yet counts as a repair.
    const bool hadControls = std::ranges::any_of(name, HNx::IsControl);
    if (const std::wstring_view trimmed = HNx::Trim(name); trimmed.size() != name.size())
        name = std::wstring(trimmed);
    if (name.empty())
    {
        name = L"Unnamed Style";
        return true;
    }
    if (hadControls)
        std::ranges::replace_if(name, HNx::IsControl, L'_');
    return hadControls;
}

bool FWxStyle::IsRepairedStyleName(std::wstring_view name)
{
    return FWxStylesCollection::IsLocaleUsable() && !name.empty() && HNx::Trim(name).size() == name.size() &&
           std::ranges::none_of(name, HNx::IsControl);
}

void FWxStyle::SetStyleName(const std::wstring& name)
{
    if (name == m_name)
        return;
    m_name = name;
    AssignInternalName(m_name, false);
    if (IsLibraryStyle())
        AddNameTranslation(GetStyleLanguage(), m_name);
}

void FWxStyle::SetStyleDescription(const std::wstring& description)
{
    m_description = description;
    if (IsLibraryStyle())
        AddDescriptionTranslation(GetStyleLanguage(), m_description);
}

void FWxStyle::SetCategory(const std::wstring& category)
{
    if (IsLibraryStyle())
        AddCategoryTranslation(GetStyleLanguage(), category);
}

void FWxStyle::AssignInternalName(const std::wstring& name, bool force)
{
    if (!name.empty() && (force || m_internalName.empty()))
        SetInternalName(HasInternalNamePrefix(name) ? name : MakeInternalName(name));
}

void FWxStyle::AssignInternalName(std::wstring&& name, bool force)
{
    if (!name.empty() && (force || m_internalName.empty()))
        SetInternalName(HasInternalNamePrefix(name) ? std::move(name) : MakeInternalName(name));
}

void FWxStyle::MigrateDefaultInternalName()
{
    if (m_internalName == L"1:Default\n")
        SetInternalName(L"1:Generic\n");
}

void FWxStyle::SetInternalName(std::wstring name)
{
    m_internalName = std::move(name);
    if (m_owningCollection.HasTarget())
        m_owningCollection->m_internalNames.reset();
}

std::wstring FWxStyle::FormatFullyQualifiedStyleName(const std::wstring& prefix, const std::wstring& name) const
{
    return (prefix.empty() ? m_name : prefix) + L'\\' + name;
}

LANGID FWxStyle::GetStyleLanguage()
{
    // A library style may be named before any collection has fetched the language.
    return static_cast<LANGID>(FWxStylesCollection::GetCurrentLCID());
}

KQxNameDesc* FWxStyle::TranslationToEdit(LANGID language)
{
    if (!m_languages)
        return nullptr;
    const auto [entry, isNew] = m_languages->try_emplace(language);
    if (isNew)
        entry->second = {m_name, m_description, GetCategory()};
    return &entry->second;
}

bool FWxStyle::AddNameTranslation(LANGID language, const std::wstring& name)
{
    KQxNameDesc* texts = TranslationToEdit(language);
    if (!texts)
    {
        std::wstring repaired = name;
        return RepairStyleName(repaired);
    }
    // Repaired in its place, the translation keeps its storage, which often holds the name already.
    texts->name = name;
    return RepairStyleName(texts->name);
}

void FWxStyle::AddDescriptionTranslation(LANGID language, const std::wstring& description)
{
    if (KQxNameDesc* texts = TranslationToEdit(language))
        texts->description = description;
}

void FWxStyle::AddDescriptionTranslation(LANGID language, std::wstring&& description)
{
    if (KQxNameDesc* texts = TranslationToEdit(language))
        texts->description = std::move(description);
}

void FWxStyle::AddCategoryTranslation(LANGID language, const std::wstring& category)
{
    if (KQxNameDesc* texts = TranslationToEdit(language))
        texts->category = category;
}

const KQxNameDesc* FWxStyle::FindTranslation(LANGID language) const
{
    return m_languages && m_languages->contains(language) ? &m_languages->at(language) : nullptr;
}

const std::wstring& FWxStyle::GetNameByLanguage(LANGID language) const
{
    const KQxNameDesc* texts = FindTranslation(language);
    return texts ? texts->name : HNxUtil::EmptyString();
}

void FWxStyle::GetAllLanguages(std::vector<LANGID>* languages) const
{
    if (!m_languages || !languages)
        return;
    languages->reserve(m_languages->size());
    for (const auto& [language, texts] : *m_languages)
        languages->push_back(language);
}
