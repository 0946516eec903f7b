#include "platform/util/HNxMorvelinProject.h"

#include "platform/os/Paths.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxPath.h"

std::wstring HNxMorvelinProject::GetFolder(FolderKind kind) const
{
    const auto found = m_folders.find(kind);
    return HNx::WithClosingSeparator(GetFullPathForProjectPath(found != m_folders.end() ? found->second : L"./"));
}

std::wstring HNxMorvelinProject::GetFullPathForProjectPath(std::wstring_view projectPath) const
{
    if (projectPath.empty() || HNx::IsAbsolutePath(projectPath))
        return HNxPath(projectPath).FullPath();
    return HNxPath(HNxUtil::AddPaths(m_folder, projectPath)).FullPath();
}

const HNxMorvelinProject* HNx::GetCurrentProject()
{
    return Settings().currentProject.get();
}
