#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <string_view>

class KQxPropertyManager;

inline constexpr HNxGUID HNxGuidForIFxFileUtil("7A41C2E0-5B93-4D17-8C60-E92F13B4D508");

/// What the host knows of document files.
class KQ_API IFxFileUtil : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxFileUtil;

    /// Whether the file is there and may be read, or written.
    virtual bool CheckFile(std::wstring_view path, bool forWrite) const = 0;

    /// The property manager of the open document that a file's path, a member's name or a user's name stands for; null
    /// when there is none.
    virtual KQxPropertyManager* FindOpenPropertyManager(std::wstring_view path) const = 0;

    /// Whether the file is one of the host's documents. Only then is CanOpenDocumentFile asked.
    virtual bool IsDocumentFile(std::wstring_view path) const = 0;

    /// False for a document that this host must not read, such as one saved by a later release.
    virtual bool CanOpenDocumentFile(std::wstring_view path) const = 0;
};
