#pragma once

#include "kq/properties/KQxPropMgrRootRef.h"
#include "kq/properties/KQxPropertyMgrUtil.h"
#include "platform/database/DMeRef.h"
#include "platform/util/HNxString.h"

#include <map>

/// The manager of one path, or the failure to open it.
class KQxPropMgrCacheEntry
{
public:
    enum class State
    {
        kLoaded,
        kUnreadable,
        kUnwritable,
        kInvalidated ///< The open document that it followed has closed, moved or replaced its manager.
    };

    KQxPropMgrCacheEntry(const std::wstring& path, bool forWrite, const std::wstring& userSuppliedName,
                         bool outsideCaching);
    KQxPropMgrCacheEntry(const KQxPropMgrCacheEntry&) = delete;
    KQxPropMgrCacheEntry& operator=(const KQxPropMgrCacheEntry&) = delete;
    ~KQxPropMgrCacheEntry();

    const std::wstring& Path() const { return m_path; }
    bool IsForWrite() const { return m_forWrite; }
    State GetState() const;
    KQxPropertyManager* Manager() const;
    bool SaveChanges();
    void Invalidate();

    /// Whether the entry stays when the last caching token goes.
    bool OutlastsCaching() const { return GetState() == State::kLoaded && m_madeOutsideCaching && m_wrapper; }

    /// The entry's one wrapper, made when there is none.
    SmartPtr<KQxPropMgrWrapper> Wrapper();
    /// Each forgets the other.
    void PartFromWrapper();
    /// Takes the place of an entry for the same path, with its wrapper.
    void Succeed(KQxPropMgrCacheEntry& old);

private:
    void FollowOpenDocument(KQxPropertyManager* manager);
    void OpenFile();

    std::wstring m_path;
    bool m_forWrite;
    State m_state = State::kLoaded;
    bool m_madeOutsideCaching;
    std::unique_ptr<KQxPropertyFilenameSupport> m_support; ///< Null for an open document.
    DMeRef<KQxPropertyManager> m_manager;
    KQxPropMgrRootRef m_rootRef;
    KQxPropMgrRootRefReactor m_reactor{m_rootRef};
    KQxPropMgrWrapper* m_wrapper = nullptr;
};

/// The process-wide cache of managers by path. Spellings that differ only in case share an entry, unless they name
/// different files.
class KQxPropMgrCache
{
public:
    static KQxPropMgrCache& Get();

    SmartPtr<KQxPropMgrWrapper> LookUp(const std::wstring& path, bool forWrite, const std::wstring& userSuppliedName);
    void OnWrapperDestroyed(KQxPropMgrCacheEntry& entry);

    void AddToken() { ++m_tokens; }
    void RemoveToken();

    /// Without `all`, leaves the entries that outlast caching.
    void Purge(bool all);

private:
    using Entries = std::multimap<std::wstring, std::unique_ptr<KQxPropMgrCacheEntry>, HNx::NoCaseLess>;

    KQxPropMgrCacheEntry* Find(const std::wstring& path) const;
    void Drop(const KQxPropMgrCacheEntry& entry);

    Entries m_entries;
    int32_t m_tokens = 0;
};
