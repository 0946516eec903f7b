#pragma once

#include <string>
#include <vector>

/// A new, empty folder that is removed with the object. Names are relative to it. Every failure throws.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    /// With a closing separator.
    const std::wstring& Path() const { return m_path; }
    std::wstring Path(std::wstring_view name) const;

    /// Creates the folders on the way too.
    /// @return the file's path.
    std::wstring Write(std::wstring_view name, std::string_view content) const;
    std::string Read(std::wstring_view name) const;
    /// @return the folder's path, with a closing separator.
    std::wstring MakeFolder(std::wstring_view name) const;
    /// The names at the top, in order.
    std::vector<std::wstring> List() const;

private:
    std::wstring m_path;
};
