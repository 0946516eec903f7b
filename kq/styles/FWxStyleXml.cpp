#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/StyleXml.h"
#include "platform/util/HNxString.h"

using namespace StyleXml;

namespace
{

void AddName(KQxXmlElement& styleElement, LANGID language, const KQxNameDesc& texts)
{
    KQxXmlElement element(kName);
    element[kLanguage] = int32_t{language};
    element.text(texts.name);
    element[kDescription] = texts.description;
    if (!texts.category.empty())
        element[kCategory] = texts.category;
    styleElement.push_back(std::move(element));
}

/// A document style knows one language only; its library copy supplies the others.
void AddDocumentStyleNames(KQxXmlElement& styleElement, const FWxStyle& style)
{
    const LANGID running = FWxStyle::GetStyleLanguage();
    AddName(styleElement, running, {style.GetStyleName(), style.GetStyleDescription(), style.GetCategory()});

    const FWxStylesCollection* library = KQxGlobalStylesManager::GetInstance().GetStylesCollection(
        style.GetInternalStylesCollectionName(), style.GetVeltrinLibraryId());
    const FWxStyle* libraryCopy = library->FindOwnStyle(style.GetStyleName());
    if (!libraryCopy || !libraryCopy->GetLanguageMapConst())
        return;
    for (const auto& [language, texts] : *libraryCopy->GetLanguageMapConst())
    {
        if (language != running)
            AddName(styleElement, language, texts);
    }
}

} // namespace

int32_t FWxStyle::SaveStyle(KQxXmlElement& element) const
{
    element[kInternalName] = m_internalName;
    element[kEditFlag] = static_cast<int32_t>(m_editFlag);
    const int32_t version = SaveAttributes(element);

    if (m_languages)
    {
        for (const auto& [language, texts] : *m_languages)
            AddName(element, language, texts);
    }
    else
    {
        AddDocumentStyleNames(element, *this);
    }
    return version;
}

void FWxStyle::SaveExtendAttributes(KQxXmlElement& element, int32_t version)
{
    SerializeExtendAttributes(element, version);
    if (const DMeAuxData* auxData = GetObAuxData())
        auxData->SaveToXML(element);
}

std::wstring FWxStyle::GetStyleReference(const DMeRef<FWxStyle>& style)
{
    if (!style.HasTarget())
        return {};

    std::wstring text = HNx::MakeWideString(style->GetInternalStylesCollectionName()) + L" '" + style->GetStyleName() +
                        L"' " + std::to_wstring(FWxStylesCollection::GetCurrentLanguage());
    if (const std::wstring& libraryId = style->GetVeltrinLibraryId(); !libraryId.empty())
        text += L' ' + libraryId;
    return text;
}

KQxXmlElement FWxStyle::GetStyleReference(const DMeRef<FWxStyle>& style, std::wstring_view type,
                                          std::wstring_view elementName)
{
    KQxXmlElement element(elementName);
    element[kType] = type;
    if (!style.HasTarget())
        return element;

    element.text(style->GetStyleName());
    element[kLanguage] = int32_t{FWxStylesCollection::GetCurrentLanguage()};
    element[kCollection] = HNx::MakeWideString(style->GetInternalStylesCollectionName());
    if (const std::wstring& libraryId = style->GetVeltrinLibraryId(); !libraryId.empty())
        element[kLibId] = libraryId;
    return element;
}
