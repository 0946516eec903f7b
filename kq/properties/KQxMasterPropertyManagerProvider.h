#pragma once

#include "platform/Export.h"

#include <memory>
#include <string>

class KQxPropertyFilenameSupport;
class KQxPropertyManager;

/// Finds the manager of a member document's master.
class KQ_API KQxMasterPropertyManagerProvider
{
public:
    virtual ~KQxMasterPropertyManagerProvider() = default;

    /// Valid while the provider lives. Null when the master cannot be opened.
    virtual KQxPropertyManager* GetMasterManager(const std::wstring& path, bool forWrite) = 0;
};

/// Opens the file of the first master that it is asked for, and keeps it.
class KQ_API KQxMasterPropertyManagerDefaultProvider : public KQxMasterPropertyManagerProvider
{
public:
    KQxMasterPropertyManagerDefaultProvider();
    ~KQxMasterPropertyManagerDefaultProvider() override;

    KQxPropertyManager* GetMasterManager(const std::wstring& path, bool forWrite) override;

private:
    std::unique_ptr<KQxPropertyFilenameSupport> m_support;
};
