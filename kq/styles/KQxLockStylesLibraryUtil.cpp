/*
 * Takes and gives up lock files on style library folders, with an optional dialog for trying
 * again. Locks are kept in m_locks under the folder text, and the overloads without a folder pass
 * on the styles folder.
 */
#include "kq/styles/KQxLockStylesLibraryUtil.h"

#include "platform/os/Diagnostics.h"
#include "platform/os/LockFile.h"
#include "platform/os/Paths.h"
#include "platform/util/Folders.h"
#include "platform/util/Messages.h"

namespace
{

constexpr wchar_t kLockFileName[] = L"StylesLibraryLockFile.lck";
constexpr HNxStringResource kLockedCaption = 0x602F0032;
constexpr HNxStringResource kLockedText = 0x602F0033;

bool UserWantsToRetry(const std::wstring& folder)
{
    return HNx::SafeMessageBox(HNx::LoadHNxMessage(kLockedText, {folder}), HNx::LoadHNxMessage(kLockedCaption),
                               MB_RETRYCANCEL | MB_ICONINFORMATION) == IDRETRY;
}

} // namespace

bool KQxLockStylesLibraryUtil::LockStylesLibrary(const std::wstring& folder, bool prompt)
{
    if (CreateStylesLockFile(folder))
        return true;
    // The user is asked only when somebody holds the lock. If the attempt failed for another
    // reason, the call returns false at once.
    if (!prompt || !IsStylesLibraryLocked(folder))
        return false;

    while (UserWantsToRetry(folder))
    {
        if (CreateStylesLockFile(folder))
            return true;
    }
    return false;
}

bool KQxLockStylesLibraryUtil::LockStylesLibrary(bool prompt)
{
    return LockStylesLibrary(HNx::GetStylesFolder(), prompt);
}

bool KQxLockStylesLibraryUtil::UnLockStylesLibrary(const std::wstring& folder)
{
    const auto entry = m_locks.extract(folder);
    // The extracted entry still counts as one share. With two copies of this object, the first to
    // unlock sees 2, leaves the file locked and returns true; the second sees 1 and unlocks it.
    const bool isLastSharer = entry && entry.mapped().use_count() == 1;
    return !isLastSharer || entry.mapped()->Unlock();
}

bool KQxLockStylesLibraryUtil::UnLockStylesLibrary()
{
    return UnLockStylesLibrary(HNx::GetStylesFolder());
}

bool KQxLockStylesLibraryUtil::IsStylesLibraryLocked(const std::wstring& folder)
{
    return LockFile::IsHeld(GetStylesLockFilePath(folder));
}

bool KQxLockStylesLibraryUtil::IsStylesLibraryLocked()
{
    return IsStylesLibraryLocked(HNx::GetStylesFolder());
}

std::wstring KQxLockStylesLibraryUtil::GetStylesLockFilePath(const std::wstring& folder)
{
    return (folder.empty() ? std::wstring{HNx::kPathSeparator} : HNx::WithClosingSeparator(folder)) + kLockFileName;
}

bool KQxLockStylesLibraryUtil::CreateStylesLockFile(const std::wstring& folder)
{
    std::unique_ptr<LockFile> lock = LockFile::TryLock(GetStylesLockFilePath(folder));
    if (!lock)
        return false;
    // Turns sole ownership into shared ownership, which lets copies of this object hold the same
    // lock.
    m_locks[folder] = std::move(lock);
    return true;
}
