#include "kq/styles/FWxStyle.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/StyleXml.h"
#include "platform/util/HNxLocaleEnglishSwitch.h"
#include "platform/util/HNxString.h"
#include "platform/util/Ranges.h"

#include <deque>

using namespace StyleXml;

namespace
{

/// One occasion for writing a style: it was given, or a style that is written refers to it.
struct QueuedStyle
{
    /// Whether the chain of references that led here, this end included, holds the style.
    bool ChainHolds(const DMeRef<FWxStyle>& other) const
    {
        for (const QueuedStyle* link = this; link; link = link->referrer)
        {
            if (link->style == other)
                return true;
        }
        return false;
    }

    DMeRef<FWxStyle> style;
    const QueuedStyle* referrer = nullptr;
};

KQxXmlElement MakeWrapper(FWxStyle& style)
{
    KQxXmlElement wrapper(HNx::MakeWideString(style.GetInternalStylesCollectionName()));
    wrapper[kVersion] = AppendStyle(wrapper, style);
    return wrapper;
}

DMeRef<FWxStyle> ResolveSilently(const KQxStylesManager& manager, const KQxXmlElement& reference)
{
    // Loaded beforehand, so that what is wrong with a library file is still heard of.
    const std::string collectionName = HNx::MakeNarrowString(reference[kCollection].str());
    if (KQxStylesManager::StyleHasXmlFile(collectionName))
        KQxGlobalStylesManager::GetInstance().GetStylesCollection(collectionName, {});

    HNxResultMessageParent messages;
    try
    {
        return manager.GetStyleByReferenceElement(reference, collectionName, reference[kType].str());
    }
    catch (const HNxResult&)
    {
        messages.AbortMessages();
        return nullptr;
    }
}

} // namespace

void KQxStylesManager::ExportStyle(const FWxStyleRefs& styles, const std::wstring& path) const
{
    const HNxLocaleEnglishSwitch english;
    Code codeOnFailure = kUnusableXml;
    try
    {
        const KQxXmlElement root = MakeExportRoot(styles);
        codeOnFailure = kFileNotWritten;
        root.save(path);
    }
    catch (const KQxXmlElement::exception& failure)
    {
        Report(codeOnFailure, __LINE__, path, failure.text());
    }
}

KQxXmlElement KQxStylesManager::MakeExportRoot(const FWxStyleRefs& styles) const
{
    std::deque<QueuedStyle> queue;
    for (const DMeRef<FWxStyle>& style : styles)
    {
        if (style.HasTarget())
            queue.push_back({style});
    }

    // A style is written once more for every reference to it. Reversed, that puts it ahead of all its users.
    std::vector<KQxXmlElement> wrappers;
    for (size_t next = 0; next < queue.size(); ++next)
    {
        const QueuedStyle& current = queue[next];
        wrappers.push_back(MakeWrapper(*current.style));

        std::list<DMeRef<FWxStyle>> subStyles;
        FindSubStyles(wrappers.back(), subStyles);
        for (const DMeRef<FWxStyle>& subStyle : subStyles)
        {
            if (!current.ChainHolds(subStyle))
                queue.push_back({subStyle, &current});
        }
    }

    KQxXmlElement root = NewRoot(kExport, L"Exported");
    for (KQxXmlElement& wrapper : HNx::Reversed(wrappers))
        root.push_back(std::move(wrapper));
    return root;
}

void KQxStylesManager::FindSubStyles(const KQxXmlElement& element, std::list<DMeRef<FWxStyle>>& styles) const
{
    for (const KQxXmlElement& child : element)
    {
        if (!child.nameIsEqual(kSubStyle) || child.text().empty())
            FindSubStyles(child, styles);
        else if (const DMeRef<FWxStyle> style = ResolveSilently(*this, child); style.HasTarget())
            styles.push_back(style);
    }
}
