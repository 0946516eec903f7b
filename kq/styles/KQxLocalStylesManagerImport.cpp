/*
 * Imports the styles of an XML file into a document by way of a temporary styles library.
 * ImportStyle reads the file, sets the current library aside with an ImportScope, fills the
 * temporary one through LoadIntoLibrary and passes the loaded styles in library order to
 * CopyIntoDocument. The helpers reach the library through GetInstance, so they depend on that
 * scope, and copying must be over before it ends. Copying starts only after the whole file has
 * loaded, so a failed load brings no style into the document.
 */
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/KQxStyleUtil.h"
#include "kq/styles/KQxStylesFactory.h"
#include "kq/styles/StyleXml.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxObjectStyleSupport.h"
#include "platform/util/HNxLocaleEnglishSwitch.h"
#include "platform/util/HNxString.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

using namespace StyleXml;

class KQxGlobalStylesManager::ImportScope
{
public:
    // A destructor's body runs before its members are destroyed, so this deletes the temporary
    // library while c_pInstance still points to it. Only then does m_library put back the one that
    // was set aside.
    ~ImportScope() { delete c_pInstance; }

private:
    ScopedValue<KQxGlobalStylesManager*> m_library{c_pInstance, nullptr};
    ScopedValue<bool> m_importing{c_bImporting, true};
    ScopedValue<bool> m_damaged{c_bDamagedStylesLibrary, false};
    ScopedValue<bool> m_willMigrate{c_bWillMigrate, false};
};

namespace
{

HNxResult LoadIntoLibrary(const KQxXmlElement& root, FWxStyleRefs& loaded)
{
    if (!root.nameIsEqual(kExport))
        return Report(kItemMissing, __LINE__, kExport, root.url());

    for (const KQxXmlElement& wrapper : root)
    {
        const std::string collectionName = HNx::MakeNarrowString(wrapper.name());
        if (!StyleKinds::IsRegistered(collectionName))
            return Report(kUnusableXml, __LINE__, root.url(), wrapper.name());

        FWxStylesCollection* collection = KQxGlobalStylesManager::GetInstance().GetStylesCollection(
            collectionName, FWxStylesCollection::GetVeltrinLibIdFromNode(wrapper));
        if (const HNxResult result = collection->LoadStyles(wrapper, true, &loaded); !result.IsSuccess())
            return result;
    }
    return {};
}

/// Each of the styles once, by collection and by name. The library may hold more than these: resolving one reference
/// to an asset brings in its whole asset library.
std::vector<FWxStyle*> InLibraryOrder(FWxStyleRefs styles)
{
    // The binary search below needs sorted references. The result follows the collections and not
    // this list, so a style loaded as A, B, A comes out once.
    std::ranges::sort(styles);
    std::vector<FWxStyle*> ordered;
    for (const FWxStylesCollection* collection : KQxGlobalStylesManager::GetInstance().GetAllCollections())
    {
        std::ranges::copy_if(collection->GetOwnStyles(), std::back_inserter(ordered), [&](const FWxStyle* style) {
            return std::ranges::binary_search(styles, DMeRef<FWxStyle>(style));
        });
    }
    return ordered;
}

/// Gives an asset-backed style of an earlier release its current name.
/// @return whether the style is asset-backed.
bool MigrateAssetStyleName(FWxStyle& style)
{
    auto* assetStyle = dynamic_cast<FWxVeltrinStyleBase*>(&style);
    if (!assetStyle)
        return false;
    std::wstring oldName;
    std::wstring newName;
    assetStyle->GetMigratedNames(oldName, newName);
    if (oldName != newName)
        style.GetOwningCollection()->RenameMigrationStyle(oldName, newName);
    return true;
}

HNxResult CopyIntoDocument(const std::vector<FWxStyle*>& styles, KQxLocalStylesManager& document,
                           std::vector<FWxStyle*>* imported)
{
    auto* support = DMe::InterfaceOf<IFxObjectStyleSupport>(&document);
    DMeRef<FWxStyle> copy;
    bool hasAssetStyles = false;
    for (FWxStyle* style : styles)
    {
        // Migration comes first, so that the name put into the list below is already the current
        // one.
        hasAssetStyles |= MigrateAssetStyleName(*style);
        KQxStyleUtil::KQxDeepStyleAssignmentContext overwrite;
        const std::vector names{style->GetStyleName()};
        overwrite.DeepStyles(&names);

        copy = document.CopyStyle(style);
        if (support)
            support->StyleImported(copy, 0);
        // A copy without a target is not listed, so three styles may yield two entries.
        if (imported && copy.HasTarget())
            imported->push_back(copy.GetTarget());
    }
    // With no styles, copy was never set. Otherwise it now holds the copy of the last style.
    if (support && !styles.empty())
        support->ImportFinished(copy);
    return hasAssetStyles ? Report(kAssetStylesImported, __LINE__) : HNxResult();
}

} // namespace

HNxResult KQxLocalStylesManager::ImportStyle(const std::wstring& path, std::vector<FWxStyle*>* imported)
{
    // Cleared before anything can fail, so that no entries of an earlier call remain after an
    // error.
    if (imported)
        imported->clear();

    const HNxLocaleEnglishSwitch english;
    KQxXmlElement root;
    try
    {
        root.load(path);
    }
    catch (const KQxXmlElement::exception&)
    {
        return Report(kFileNotRead, __LINE__, path);
    }

    // Opened only after the file has been read, so a file that cannot be read leaves the current
    // library in place.
    const KQxGlobalStylesManager::ImportScope temporaryLibrary;
    try
    {
        FWxStyleRefs loaded;
        const HNxResult result = LoadIntoLibrary(root, loaded);
        return result.IsSuccess() ? CopyIntoDocument(InLibraryOrder(std::move(loaded)), *this, imported) : result;
    }
    catch (const KQxXmlElement::exception& failure)
    {
        return Report(kUnusableXml, __LINE__, root.url(), failure.text());
    }
}
