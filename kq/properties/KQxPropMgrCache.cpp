#include "kq/properties/KQxPropMgrCache.h"

#include "kq/properties/KQxPropertyFilenameSupport.h"
#include "kq/properties/KQxPropertyManager.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxFileUtil.h"
#include "platform/os/Files.h"
#include "platform/util/HNxPath.h"
#include "platform/util/Immortal.h"

#include <algorithm>

using enum KQxPropMgrCacheEntry::State;

namespace
{

KQxPropertyManager* ManagerOfOpenDocument(const std::wstring& name)
{
    const auto* fileUtil = DMe::StaticInterface<IFxFileUtil>();
    return fileUtil && !name.empty() ? fileUtil->FindOpenPropertyManager(name) : nullptr;
}

/// Whether a lookup of the path may be answered with an entry whose path differs in case at most.
bool Serves(const KQxPropMgrCacheEntry& entry, const std::wstring& path)
{
    if (entry.Path() == path)
        return true;
    const std::wstring file = HNxPath(path).FilePath();
    return !HNx::DoesFileExist(file) || HNx::IsSameFile(file, HNxPath(entry.Path()).FilePath());
}

} // namespace

KQxPropMgrCacheEntry::KQxPropMgrCacheEntry(const std::wstring& path, bool forWrite,
                                           const std::wstring& userSuppliedName, bool outsideCaching)
    : m_path(path), m_forWrite(forWrite), m_madeOutsideCaching(outsideCaching)
{
    KQxPropertyManager* manager = ManagerOfOpenDocument(path);
    if (!manager)
        manager = ManagerOfOpenDocument(userSuppliedName);
    if (manager)
        FollowOpenDocument(manager);
    else
        OpenFile();
}

KQxPropMgrCacheEntry::~KQxPropMgrCacheEntry()
{
    PartFromWrapper();
}

void KQxPropMgrCacheEntry::FollowOpenDocument(KQxPropertyManager* manager)
{
    m_manager = manager;
    m_forWrite = true;
    m_rootRef.Follow(*manager, *this);
}

void KQxPropMgrCacheEntry::OpenFile()
{
    auto support = std::make_unique<KQxPropertyFilenameSupport>(HNxPath(m_path).FullPath(), m_forWrite);
    if (!support->Ok())
    {
        m_state = m_forWrite ? kUnwritable : kUnreadable;
        return;
    }
    KQxCachedMasterPropertyManagerProvider provider;
    m_manager = support->Manager(&provider);
    m_support = std::move(support);
}

// No reference fires for a host's manager that lives outside its document's database.
KQxPropMgrCacheEntry::State KQxPropMgrCacheEntry::GetState() const
{
    return m_manager.IsTargetBogus() ? kInvalidated : m_state;
}

KQxPropertyManager* KQxPropMgrCacheEntry::Manager() const
{
    return m_manager.GetTarget();
}

void KQxPropMgrCacheEntry::Invalidate()
{
    m_state = kInvalidated;
    m_manager = nullptr;
}

bool KQxPropMgrCacheEntry::SaveChanges()
{
    return !m_support || m_support->Flush();
}

SmartPtr<KQxPropMgrWrapper> KQxPropMgrCacheEntry::Wrapper()
{
    if (!m_wrapper)
        m_wrapper = new KQxPropMgrWrapper(this);
    return m_wrapper;
}

void KQxPropMgrCacheEntry::PartFromWrapper()
{
    if (m_wrapper)
        std::exchange(m_wrapper, nullptr)->m_entry = nullptr;
}

void KQxPropMgrCacheEntry::Succeed(KQxPropMgrCacheEntry& old)
{
    m_madeOutsideCaching = old.m_madeOutsideCaching;
    m_wrapper = std::exchange(old.m_wrapper, nullptr);
    if (m_wrapper)
        m_wrapper->m_entry = this;
}

// Handles may outlive every static object. Unloading the library empties the cache instead.
KQxPropMgrCache& KQxPropMgrCache::Get()
{
    static Immortal<KQxPropMgrCache> cache;
    return *cache;
}

KQxPropMgrCacheEntry* KQxPropMgrCache::Find(const std::wstring& path) const
{
    KQxPropMgrCacheEntry* found = nullptr;
    for (auto [entry, end] = m_entries.equal_range(path); entry != end; ++entry)
    {
        if (entry->first == path || (!found && Serves(*entry->second, path)))
            found = entry->second.get();
    }
    return found;
}

SmartPtr<KQxPropMgrWrapper> KQxPropMgrCache::LookUp(const std::wstring& path, bool forWrite,
                                                    const std::wstring& userSuppliedName)
{
    if (path.empty())
        return {};
    KQxPropMgrCacheEntry* old = Find(path);
    if (old && (old->GetState() == kUnreadable || (forWrite && !old->IsForWrite())))
        return {};
    if (old && old->GetState() == kLoaded)
        return old->Wrapper();

    auto entry = std::make_unique<KQxPropMgrCacheEntry>(path, forWrite, userSuppliedName, m_tokens < 1);

    // Making the entry has called the host, which may have used the cache.
    old = Find(path);
    if (old && old->GetState() == kLoaded)
        return LookUp(path, forWrite, userSuppliedName);
    if (!entry->Manager() && (old || m_tokens < 1))
        return {};
    if (old)
    {
        entry->Succeed(*old);
        Drop(*old);
    }
    KQxPropMgrCacheEntry& added = *m_entries.emplace(path, std::move(entry))->second;
    return added.Manager() ? added.Wrapper() : nullptr;
}

void KQxPropMgrCache::Drop(const KQxPropMgrCacheEntry& entry)
{
    const auto [first, last] = m_entries.equal_range(entry.Path());
    m_entries.extract(
        std::find_if(first, last, [&](const auto& candidate) { return candidate.second.get() == &entry; }));
}

void KQxPropMgrCache::OnWrapperDestroyed(KQxPropMgrCacheEntry& entry)
{
    entry.PartFromWrapper();
    if (m_tokens < 1)
        Drop(entry);
}

void KQxPropMgrCache::RemoveToken()
{
    if (--m_tokens < 1)
        Purge(false);
}

void KQxPropMgrCache::Purge(bool all)
{
    // The entries end only once the cache is in order, since the host hears of each manager's end.
    std::vector<Entries::node_type> dropped;
    for (auto next = m_entries.begin(); next != m_entries.end();)
    {
        const auto entry = next++;
        if (!all && entry->second->OutlastsCaching())
            continue;
        entry->second->PartFromWrapper();
        dropped.push_back(m_entries.extract(entry));
    }
}
