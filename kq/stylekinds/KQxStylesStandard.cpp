/*
 * Binds a named style to one object defaults style and keeps that binding through assignment,
 * comparison, replacement and XML. SaveAttributes writes the binding as a named reference, and
 * LoadStyle resolves such a reference through the global styles manager. Both use the same type
 * name and the same sub-style key, so these must change together.
 */
#include "kq/stylekinds/KQxStylesStandard.h"

#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/StyleXml.h"
#include "platform/util/Messages.h"

namespace
{

constexpr HNxStringResource kCollectionDisplayName = 0x602F002A;
constexpr int32_t kFileVersion = 1;
constexpr std::wstring_view kObjectDefaultsType = L"ObjectDefaults";

} // namespace

KQxStylesStandard::KQxStylesStandard(const std::wstring& name, FWxStyleEditFlag editFlag,
                                     const DMeRef<KQxObjectDefaultsStyle>& objectDefaults)
    : FWxStyle(name, editFlag), m_objectDefaults(objectDefaults)
{}

FWxStyle& KQxStylesStandard::operator=(const FWxStyle& other)
{
    const auto* standard = dynamic_cast<const KQxStylesStandard*>(&other);
    // The cast pointer makes this call the overload for standards below, and not this method
    // again.
    return standard ? *this = *standard : *this;
}

KQxStylesStandard& KQxStylesStandard::operator=(const KQxStylesStandard& other)
{
    if (&other != this)
    {
        FWxStyle::operator=(other);
        m_objectDefaults = other.m_objectDefaults;
    }
    return *this;
}

bool KQxStylesStandard::operator==(const FWxStyle& other) const
{
    const auto* standard = dynamic_cast<const KQxStylesStandard*>(&other);
    // Only the other style's segment is tested, so the result can depend on which side a style
    // without a segment stands.
    if (!standard || !standard->GetSegment() || !FWxStyle::operator==(other))
        return false;
    const FWxStyle* own = m_objectDefaults.GetTarget();
    const FWxStyle* others = standard->m_objectDefaults.GetTarget();
    // Two bound standards match by the name of their defaults, even if these are different
    // objects. If one or both have none, the pointers are compared: null with null is equal, null
    // with a style is not.
    return own && others ? own->GetStyleName() == others->GetStyleName() : own == others;
}

void KQxStylesStandard::GetReferencedStyles(FWxStyleRefs& styles, Paths* paths, const std::wstring& prefix,
                                            EGetReferencedStylesOptions options) const
{
    GetReferencedStylesHelper(ObjectDefaults(), styles, paths, prefix, options);
}

void KQxStylesStandard::DoReplaceStyle(const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle)
{
    const auto replacement = newStyle.As<KQxObjectDefaultsStyle>();
    // A new style of another kind, or one outside any segment, is ignored and the old binding
    // stays.
    if (ObjectDefaults() == oldStyle && replacement.HasTarget() && replacement->GetSegment())
        m_objectDefaults = replacement;
}

int32_t KQxStylesStandard::SaveAttributes(KQxXmlElement& element) const
{
    element.push_back(GetStyleReference(ObjectDefaults(), kObjectDefaultsType, StyleXml::kSubStyle));
    return kFileVersion;
}

void KQxStylesStandard::LoadStyle(const KQxXmlElement& element, int32_t)
{
    // Keeps a binding that was made before the element is read.
    if (m_objectDefaults.IsSet())
        return;
    const DMeRef<FWxStyle> style = KQxGlobalStylesManager::GetStyleByReference(
        element, KQxStylesManager::c_ObjectDefaultsCollection, kObjectDefaultsType, StyleXml::kSubStyle);
    m_objectDefaults = style.As<KQxObjectDefaultsStyle>();
}

std::wstring KQxStylesStandard::GetStylesCollectionName() const
{
    return HNx::LoadHNxMessage(kCollectionDisplayName);
}

const std::string& KQxStylesStandard::GetInternalStylesCollectionName() const
{
    return KQxStylesManager::c_StylesStandardCollection;
}
