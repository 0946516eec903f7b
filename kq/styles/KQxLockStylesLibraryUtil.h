#pragma once

#include "platform/util/HNxString.h"

#include <map>
#include <memory>

class LockFile;

/// Holds the locks that a host takes on style library folders before it writes them. A lock excludes every other
/// holder, in this process too, and ends at the latest with the process.
///
/// Copies share their locks: each ends when the last sharer unlocks it or is destroyed. Without a folder, the
/// operations work on the styles folder.
class KQ_API KQxLockStylesLibraryUtil
{
public:
    /// Fails also when this object holds the lock already.
    /// @param prompt whether to offer Retry and Cancel when the lock is taken.
    /// @{
    bool LockStylesLibrary(const std::wstring& folder, bool prompt);
    bool LockStylesLibrary(bool prompt);
    /// @}

    /// The folder must be spelled as it was for locking; any other is left alone, with the result true.
    /// @return false when the lock file could not be removed. The lock is given up all the same.
    /// @{
    bool UnLockStylesLibrary(const std::wstring& folder);
    bool UnLockStylesLibrary();
    /// @}

    /// By anyone.
    /// @{
    static bool IsStylesLibraryLocked(const std::wstring& folder);
    static bool IsStylesLibraryLocked();
    /// @}

    /// An empty folder means the root.
    static std::wstring GetStylesLockFilePath(const std::wstring& folder);

private:
    bool CreateStylesLockFile(const std::wstring& folder);

    std::map<std::wstring, std::shared_ptr<LockFile>, HNx::OrdinalLess> m_locks;
};
