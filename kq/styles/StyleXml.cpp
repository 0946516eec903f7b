#include "kq/styles/StyleXml.h"

#include "kq/styles/FWxStyle.h"
#include "platform/util/HNxVersionInfo.h"

KQxXmlElement StyleXml::NewRoot(std::wstring_view name, std::wstring_view verb)
{
    KQxXmlElement root(name);
    root.comment(std::wstring(verb) + L" by Quorvane Morvelin Version " + HNxVersionInfo(true).VersionLabel());
    root.comment(L"The schema of this file is subject to change without notice and is not guaranteed to remain the "
                 L"same from one release to the next.");
    return root;
}

int32_t StyleXml::AppendStyle(KQxXmlElement& parent, FWxStyle& style)
{
    KQxXmlElement element(kStyle);
    const int32_t version = style.SaveStyle(element);
    style.SaveExtendAttributes(element, version);
    parent.push_back(std::move(element));
    return version;
}

LANGID StyleXml::LanguageOf(const KQxXmlElement& element)
{
    return static_cast<LANGID>(element[kLanguage].as_int());
}

std::wstring StyleXml::WithCarriageReturns(std::wstring text)
{
    if (text.find(L'\n') == text.npos)
        return text;

    std::wstring result;
    for (const wchar_t c : text)
    {
        if (c == L'\n' && !result.ends_with(L'\r'))
            result += L'\r';
        result += c;
    }
    return result;
}

void StyleXml::ShowTranslation(FWxStyle& style, const KQxNameDesc& texts)
{
    // Showing a name overwrites the name of the running language's translation, which may be these texts, but leaves
    // its description and category: nothing read below has changed.
    if (FWxStyle::IsRepairedStyleName(texts.name))
    {
        style.SetStyleName(texts.name);
    }
    else
    {
        std::wstring name = texts.name;
        FWxStyle::RepairStyleName(name);
        style.SetStyleName(name);
    }
    style.SetStyleDescription(texts.description);
    if (!texts.category.empty())
        style.SetCategory(texts.category);
}
