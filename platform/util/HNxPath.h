#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>

/// The name of a document: the path of its file, or the name of a member that lives inside another document's file
/// (two characters, that file's path, "*MemberDocs*" and the member).
class KQ_API HNxPath
{
public:
    enum class Kind
    {
        kFile = 0,
        kMember = 1,
    };

    /// With either flag there is no file of this name to open.
    enum Flag : uint32_t
    {
        kUnnamed = 4,
        kInsideAnotherFile = 8,
    };

    HNxPath() = default;
    /// A file's path gets the platform's separators, single and without "./" between them; it is neither made
    /// absolute nor resolved. A member's name is kept as it is.
    explicit HNxPath(std::wstring_view text);

    /// The name of a member of the document in that file.
    static HNxPath OfMember(std::wstring_view masterPath, std::wstring_view member);

    const std::wstring& FullPath() const { return m_text; }
    bool IsKindOf(Kind kind) const { return m_kind == kind; }
    uint32_t Flags() const;

    /// The file that holds the document, which for a member is its master's.
    std::wstring FilePath() const;
    /// Empty for a file.
    std::wstring MemberName() const;

    std::wstring FileName() const;
    std::wstring FileNameNoExt() const;

    bool operator==(const HNxPath&) const = default;

private:
    std::wstring m_text;
    Kind m_kind = Kind::kFile;
};
