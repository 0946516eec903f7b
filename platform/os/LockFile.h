#pragma once

#include "platform/Export.h"

#include <memory>
#include <string>

/// An exclusive lock between processes, and between objects of one process, that shows as an empty file while it is
/// held. A holder that is killed leaves the file behind but no lock.
class KQ_API LockFile
{
public:
    /// Null when another holds the lock or the file cannot be made; IsHeld tells which. A symbolic link is refused.
    static std::unique_ptr<LockFile> TryLock(std::wstring_view path);
    /// Waits for the holder. Null when the file cannot be made.
    static std::unique_ptr<LockFile> Lock(std::wstring_view path);
    /// By anyone, this process included. Asking disturbs nobody who is taking the lock.
    static bool IsHeld(std::wstring_view path);

    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile();

    /// Removes the file and gives the lock up.
    /// @return false when that was done before, or the file could not be removed; the lock is gone all the same.
    bool Unlock();

private:
    LockFile(std::string path, int descriptor);
    static std::unique_ptr<LockFile> Acquire(const std::string& path, int command);

    std::string m_path;
    int m_descriptor;
};
