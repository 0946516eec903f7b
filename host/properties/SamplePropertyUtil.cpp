/*
 * Carries texts from a master's user-defined properties to a member's design-tracking properties:
 * FindRedirects gathers them by target name, and ApplyRedirects writes them to the member.
 */
#include "host/properties/SamplePropertyUtil.h"

#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"

bool SamplePropertyUtil::FindRedirects(KQxPropertyManager& master, Redirects& redirects)
{
    constexpr std::wstring_view kPrefix = L"Member:";
    KQxPropertySet* userDefined = master.PropertySet(KQP::kUserDefined);
    if (!userDefined)
        return false;
    for (const KQxProperty* property : userDefined->AllProperties())
    {
        // "Member:Material" gives the key "Material"; a later property with the same key replaces
        // the earlier text.
        if (property->InternalName().starts_with(kPrefix))
            redirects[property->InternalName().substr(kPrefix.size())] = property->Value();
    }
    return !redirects.empty();
}

void SamplePropertyUtil::ApplyRedirects(const Redirects& redirects, KQxPropertyManager& member)
{
    for (const auto& [name, text] : redirects)
    {
        KQxProperty* property = member.Property(KQP::kDesignTracking, name);
        // Names that the member lacks are skipped, and so is a text that its formula already
        // equals, which avoids a needless change.
        if (property && property->TextualSet() && property->Formula() != text)
            property->Value(text);
    }
}
