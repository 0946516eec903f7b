/*
 * Ties a collection to one XML file in the library folder: works out its path, compares write
 * times, and loads and saves the styles. Loading stores the path in m_ownFile only when the whole
 * root could be read. SaveCollection replaces an existing file only when its path is the one in
 * m_ownFile, so a file that was read in part is not overwritten with the part that was understood.
 * Trouble met while loading is also passed on through the static flags of KQxGlobalStylesManager.
 */
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "kq/styles/StyleXml.h"
#include "platform/os/Files.h"
#include "platform/util/Folders.h"
#include "platform/util/HNxLocaleEnglishSwitch.h"
#include "platform/util/HNxString.h"

#include <algorithm>

using namespace StyleXml;

namespace
{

/// A collection name can be any text of a file or a document.
bool IsFileName(std::string_view name)
{
    return std::ranges::none_of(name, [](char c) { return c == '\0' || HNx::IsPathSeparator(c); });
}

} // namespace

std::wstring FWxStylesCollection::GetCollectionFilename() const
{
    // A separator in the name would lead out of the library folder. The empty path stands for "no
    // file": LoadCollection then stops before reading, and SaveCollection answers kSkipped.
    if (!IsFileName(m_internalName))
        return {};
    return KQxGlobalStylesManager::GetLibraryFolder() + HNx::MakeWideString(m_internalName) + L".xml";
}

void FWxStylesCollection::GetCollectionFileLastWriteTime(FILETIME& time) const
{
    time = HNxSharedUtil::GetFileLastWriteTime(GetCollectionFilename());
}

bool FWxStylesCollection::FileTimeChanged() const
{
    FILETIME current;
    GetCollectionFileLastWriteTime(current);
    // Any difference counts, so a file that was put back with an older time is a change too.
    return CompareFileTime(m_lastUpdated, current) != 0;
}

bool FWxStylesCollection::IsInSync() const
{
    return std::ranges::all_of(GetOwnStyles(), [](const FWxStyle* style) {
        return style->GetUpdateStatus({}) == FWxStyle::UpdateStatus::kInSync;
    });
}

bool FWxStylesCollection::IsWritable() const
{
    const bool isFolderReadOnly = (HNx::GetFolderOptions(HNx::kStylesFolderType) & HNx::kFolderIsReadOnly) != 0;
    return !isFolderReadOnly && !HNx::IsFileOSReadOnly(GetCollectionFilename());
}

void FWxStylesCollection::LoadCollection()
{
    const HNxLocaleEnglishSwitch english;
    if (!KQxStylesManager::StyleHasXmlFile(m_internalName) && !IsAssetBacked())
        return;

    // Taken before the file is read, so that a write during the load still shows up as a change in
    // FileTimeChanged.
    GetCollectionFileLastWriteTime(m_lastUpdated);
    if (IsAssetBacked())
    {
        LoadStyles(false);
        return;
    }

    const std::wstring path = GetCollectionFilename();
    if (path.empty() || KQxGlobalStylesManager::c_bGlobalStylesDisabled)
        return;

    KQxXmlElement root;
    try
    {
        root.load(path);
    }
    catch (const KQxXmlElement::exception&)
    {
        KQxGlobalStylesManager::RecoverFromUnreadableFile(path);
        return;
    }

    // Even a warning counts, since a save would make the repair behind it permanent.
    const HNxResultMessageParent messages;
    // After a partial load m_ownFile is empty and equals no path, so SaveCollection leaves the
    // file alone for as long as it exists.
    m_ownFile = LoadLibraryRoot(root) ? path : std::wstring();
    if (messages.HasPendingMessages())
        KQxGlobalStylesManager::c_bDamagedStylesLibrary = true;
}

bool FWxStylesCollection::LoadLibraryRoot(const KQxXmlElement& root)
{
    const std::wstring expectedName = HNx::MakeWideString(m_internalName);
    // The root element has to bear the collection's internal name; otherwise nothing is read from
    // it.
    if (!root.nameIsEqual(expectedName))
    {
        Report(kItemMissing, __LINE__, expectedName, root.url());
        return false;
    }

    try
    {
        // A kind that cannot make styles from XML may own its file only while that holds no style
        // elements, since a save would drop the ones it could not read.
        const bool isReadable = StyleKinds::CanCreateFromXml(m_internalName) || root.find(kStyle) == root.end();
        return LoadStyles(root, false).IsSuccess() && isReadable;
    }
    catch (const KQxXmlElement::exception& failure)
    {
        Report(kUnusableXml, __LINE__, root.url(), failure.text());
        return false;
    }
}

FWxStylesCollection::SaveOutcome FWxStylesCollection::SaveCollection() const
{
    const HNxLocaleEnglishSwitch english;
    const std::wstring path = GetCollectionFilename();
    // The record of the file that may be replaced sits on the library's collection, also when a
    // document's collection does the saving. That is why this const method can update it.
    FWxStylesCollection& library = *GetLibraryCollection();
    // A path where no file exists yet may be written. An existing file is written only if it was
    // fully loaded from there or saved there before.
    if (path.empty() || (path != library.m_ownFile && HNx::DoesFileExist(path)))
        return SaveOutcome::kSkipped;

    try
    {
        MakeLibraryRoot().save(path);
    }
    catch (const KQxXmlElement::exception& failure)
    {
        Report(kFileNotWritten, __LINE__, path, failure.text());
        return SaveOutcome::kFailed;
    }
    library.m_ownFile = path;
    return SaveOutcome::kWritten;
}

KQxXmlElement FWxStylesCollection::MakeLibraryRoot() const
{
    DMeVector<FWxStyle*> styles;
    // For a document's collection this takes its own styles and the library's that they do not
    // hide, so library styles that the document lacks stay in the file.
    GetAllStyles(styles, KQxStyleTypes::kDocumentFirst);

    KQxXmlElement root = NewRoot(HNx::MakeWideString(m_internalName), L"Created");
    int32_t version = StyleKinds::Version(m_internalName);
    // The last style's answer becomes the version of the file; without styles it is the version of
    // the kind.
    for (FWxStyle* style : styles)
        version = AppendStyle(root, *style);
    root[kVersion] = version;
    return root;
}
