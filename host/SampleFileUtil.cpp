#include "host/SampleFileUtil.h"

#include "platform/documents/UFRxDocument.h"
#include "platform/os/Files.h"

namespace
{

/// Nothing for a file that is no document.
std::optional<HNxVersionInfo> SavedBy(std::wstring_view path)
{
    const std::optional<CompoundStorage> storage = ReadCompoundFile(std::wstring(path));
    return storage ? DMeDatabase::StoredVersionInfo(*storage) : std::nullopt;
}

bool IsNamed(const UFRxRep& rep, std::wstring_view name)
{
    const std::wstring path = rep.Path().FullPath();
    return path == name ||
           (rep.IsPrimary() && (HNx::IsSameFile(path, name) || rep.Document()->UserSuppliedName() == name));
}

} // namespace

bool SampleFileUtil::CheckFile(std::wstring_view path, bool forWrite) const
{
    return HNx::IsRegularFile(path) && !(forWrite && HNx::IsFileOSReadOnly(path));
}

KQxPropertyManager* SampleFileUtil::FindOpenPropertyManager(std::wstring_view path) const
{
    for (UFRxRep* rep : UFRxRep::GetRepsForAPI())
    {
        if (!path.empty() && IsNamed(*rep, path))
            return rep->GetKQxPropertyManager();
    }
    return nullptr;
}

bool SampleFileUtil::IsDocumentFile(std::wstring_view path) const
{
    return SavedBy(path).has_value();
}

bool SampleFileUtil::CanOpenDocumentFile(std::wstring_view path) const
{
    const std::optional<HNxVersionInfo> version = SavedBy(path);
    return version && version->MajorRelease() <= HNxVersionInfo(true).MajorRelease();
}
