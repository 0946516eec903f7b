/*
 * Wraps a temporary folder whose lifetime is that of the object. Names are resolved against the
 * folder's path by Path, which the reading and writing methods go through, and a failed file
 * operation is turned into an exception that names the path.
 */
#include "tests/support/TempFolder.h"

#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

void Require(FileStatus status, std::wstring_view path)
{
    if (!status)
        throw std::runtime_error(HNx::NativePath(path) + ": " + status.Message());
}

} // namespace

TempFolder::TempFolder() : m_path(HNx::CreateTemporaryFolder())
{
    // Throwing here means the destructor does not run, so no removal is tried with an empty path.
    if (m_path.empty())
        throw std::runtime_error("no temporary folder could be made");
}

TempFolder::~TempFolder()
{
    // An exception leaving a destructor would end the program, so a failed removal is recorded as
    // a test failure instead.
    EXPECT_TRUE(HNx::RemoveFolderTree(m_path));
}

std::wstring TempFolder::Path(std::wstring_view name) const
{
    return HNxUtil::AddPaths(m_path, name);
}

std::wstring TempFolder::Write(std::wstring_view name, std::string_view content) const
{
    // The parent folders have to exist before the file is saved.
    MakeFolder(HNx::FolderOf(name));
    Require(HNx::SaveFile(Path(name), content), Path(name));
    return Path(name);
}

std::string TempFolder::Read(std::wstring_view name) const
{
    std::optional<std::string> content = HNx::ReadTextFile(Path(name));
    if (!content)
        throw std::runtime_error(HNx::NativePath(Path(name)) + " cannot be read");
    // The move avoids a copy, which returning *content alone would make.
    return std::move(*content);
}

std::wstring TempFolder::MakeFolder(std::wstring_view name) const
{
    Require(HNx::CreateFolders(Path(name)), Path(name));
    return HNx::WithClosingSeparator(Path(name));
}

std::vector<std::wstring> TempFolder::List() const
{
    return HNx::ListFolder(m_path);
}
