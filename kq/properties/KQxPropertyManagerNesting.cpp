/*
 * Names, finds, makes and marks for deletion the managers nested in a root. Lookups end in
 * FindPropertyManager, which passes over deleted managers, and GetPropertyManager turns a miss
 * into a new manager through AddNestedManager. The map m_nested owns the managers, while
 * m_components keeps the list of their IDs. Removal sets only a flag and leaves the map entry
 * where it is.
 */
#include "kq/properties/KQxPropertyEvent.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"
#include "platform/documents/UFRxDocument.h"
#include "platform/documents/UFRxFactory.h"
#include "platform/documents/UFRxPropertySupport.h"
#include "platform/util/Numbers.h"

std::wstring KQxPropertyManager::GetWrapperID()
{
    return L"PWRAPP";
}

std::wstring KQxPropertyManager::GenerateWrapperManagerName(const GUID& representation)
{
    return representation.IsNull() ? GetWrapperID() : GetWrapperID() + representation.GetName();
}

std::wstring KQxPropertyManager::GetPathID(std::wstring_view id)
{
    // "12" becomes "P12", while "" and "a:b" both give an empty ID. FindPropertyManager takes an
    // empty ID for the root itself, so a caller must check for it.
    return id.empty() || id.find(L':') != std::wstring_view::npos ? std::wstring() : L'P' + std::wstring(id);
}

std::wstring KQxPropertyManager::GetPathID(uint32_t number)
{
    return GetPathID(HNxConvertor::AsString16(number));
}

std::wstring KQxPropertyManager::GetOverrideManagerInstanceID() const
{
    // Cuts off the leading "P", so "P12" gives "12". A wrapper's ID starts with the same letter,
    // so "PWRAPP" gives "WRAPP".
    return IsOverridesManager() ? m_id.substr(1) : std::wstring();
}

KQxPropertyManager* KQxPropertyManager::GetRemoteManager() const
{
    return m_support && IsOverridesManager() ? m_support->GetRemoteManager(GetOverrideManagerInstanceID()) : nullptr;
}

std::vector<KQxPropertyManager*> KQxPropertyManager::NestedManagers() const
{
    std::vector<KQxPropertyManager*> managers;
    // Managers marked as deleted are included, unlike in FindPropertyManager. The copied pointers
    // let callers loop while the map changes, but they own nothing.
    for (const auto& [id, manager] : m_nested)
        managers.push_back(manager.get());
    return managers;
}

KQxPropertyManager* KQxPropertyManager::FindPropertyManager(std::wstring_view id)
{
    if (!IsDefaultManager())
        return nullptr;
    if (id.empty())
        return this;
    const auto found = m_nested.find(id);
    return found == m_nested.end() || found->second->IsDeleted() ? nullptr : found->second.get();
}

KQxPropertyManager* KQxPropertyManager::GetPropertyManager(const std::wstring& id)
{
    KQxPropertyManager* found = FindPropertyManager(id);
    // A miss on a nested manager stays null, for only a root may add. A deleted manager counts as
    // a miss, so a new one takes its place.
    return found || !IsDefaultManager() ? found : AddNestedManager(id, false);
}

KQxPropertyManager* KQxPropertyManager::AddNestedManager(const std::wstring& id, bool isStored)
{
    DMeOwned<KQxPropertyManager> made(new (GetSegment()) KQxPropertyManager(this, id));
    KQxPropertyManager* nested = made.get();
    // Must come before the map entry is assigned, or the ID would always be found. It must also
    // precede CreateProperties, where ReadOverrideSet uses the flag to ignore what the deleted
    // manager left in storage.
    nested->m_replacesStoredPart = !isStored && m_nested.contains(id);
    nested->CreateProperties(true);
    // Only a manager that does not come from storage has its sets marked as created.
    if (!isStored)
        nested->ForEachSet([](KQxPropertySet& set) { set.SetStateCreated(); });
    m_nested[nested->GetID()] = std::move(made);
    Components().Add(nested->GetID());

    KQxPropertyEvent(this, nested).Announce([&] { OnPropertyManagerAdded(nested); });
    return nested;
}

KQxPropertyManager* KQxPropertyManager::GetActiveWrapperManager()
{
    // Null both without a support and with one of another kind; either way there is no wrapper.
    const auto* support = dynamic_cast<const UFRxPropertySupport*>(m_support);
    const UFRxDocument* document = support ? support->Document() : nullptr;
    if (!document || !document->HasWrapperSource())
        return nullptr;

    // A level of detail gets a wrapper of its own only when its row is active and its database is
    // loaded. Every other case shares the plain "PWRAPP".
    UFRxFactoryRow* row = document->IsLODDoc() ? document->GetFactory()->GetActiveFactoryRow() : nullptr;
    const bool isActive = row && row->GetLODRep()->IsDatabaseLoaded();
    return GetPropertyManager(isActive ? GenerateWrapperManagerName(row->GetLODRep()->Guid()) : GetWrapperID());
}

std::wstring KQxPropertyManager::GetNextUnusedID()
{
    if (!IsDefaultManager())
        return {};
    return HNxConvertor::AsString16(m_components ? m_components->TakeNumber() : 0);
}

bool KQxPropertyManager::GetVirtualComponentIDs(std::vector<std::wstring>& ids) const
{
    // Replaces what the caller had in the vector, even when there is no list.
    ids = m_components ? m_components->Ids() : std::vector<std::wstring>();
    return !ids.empty();
}

bool KQxPropertyManager::Delete(bool mark)
{
    if (IsDefaultManager())
        return false;
    // The mark is a separate bit, so what is known about the disk survives it: on disk, 1 becomes
    // 5, and taking the mark away gives 1 again. While it is marked, IsOnDisk answers false, as it
    // compares the whole value.
    m_diskState = mark ? m_diskState | kDeletedFromDisk : m_diskState & ~kDeletedFromDisk;
    if (mark)
        OnPropertyManagerMarkedAsDeleted(m_id);
    return true;
}

bool KQxPropertyManager::RemovePropertyManager(std::wstring_view id)
{
    KQxPropertyManager* nested = FindPropertyManager(id);
    // An empty ID finds the root, whose Delete refuses, so the root cannot be removed this way.
    if (nested && nested->Delete(true))
    {
        KQxPropertyEvent(this, nested).Announce([this] {
            if (KQxProperty* partNumber = Property(KQP::kDesignTracking, KQP::kPartNumber))
                partNumber->UpdateGuid();
        });
    }
    return false;
}

bool KQxPropertyManager::RemoveWrapperManager(const GUID& representation)
{
    return RemovePropertyManager(GenerateWrapperManagerName(representation));
}
