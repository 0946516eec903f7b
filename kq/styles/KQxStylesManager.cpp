#include "kq/styles/KQxStylesManager.h"

#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxCollectionsFactory.h"

#include <algorithm>

namespace
{

template <class Iterator>
void AppendCollections(Iterator first, Iterator last, std::vector<FWxStylesCollection*>& collections)
{
    for (; first != last; ++first)
    {
        if (FWxStylesCollection* collection = first->second.GetTarget())
            collections.push_back(collection);
    }
}

} // namespace

KQxStylesManager::~KQxStylesManager()
{
    DeleteAllCollections();
}

void KQxStylesManager::Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const
{
    DMeIDed::Dump_Children(type, children);
    if (type != DMeChildrenType::kDefault)
        return;
    for (const FWxStylesCollection* collection : GetAllCollections())
        children.Add(collection);
}

FWxStylesCollection* KQxStylesManager::GetStylesCollection(const std::string& name, const std::wstring& libraryId) const
{
    const auto [first, last] = m_collections.equal_range(name);
    const auto found = std::find_if(first, last, [&](const auto& entry) {
        return entry.second.HasTarget() && entry.second->GetVeltrinLibId() == libraryId;
    });
    return found == last ? nullptr : found->second.GetTarget();
}

FWxStylesCollection* KQxStylesManager::CreateCollection(const std::string& name, KQxStylesManager* manager,
                                                        const std::wstring& libraryId) const
{
    FWxStylesCollection* collection = KQxCollectionsFactory::CreateCollection(name, manager, libraryId);

    // A dead entry would be saved in front of this one, and a load keeps only the first of a name.
    std::erase_if(m_collections, [](const auto& entry) { return !entry.second.HasTarget(); });
    m_collections.emplace(name, collection);
    return collection;
}

void KQxStylesManager::GetAllCollections(const std::string& name, std::vector<FWxStylesCollection*>* collections) const
{
    const auto [first, last] = m_collections.equal_range(name);
    AppendCollections(first, last, *collections);
}

void KQxStylesManager::GetAllCollections(std::vector<FWxStylesCollection*>* collections) const
{
    AppendCollections(m_collections.begin(), m_collections.end(), *collections);
}

std::vector<FWxStylesCollection*> KQxStylesManager::GetAllCollections() const
{
    std::vector<FWxStylesCollection*> collections;
    GetAllCollections(&collections);
    return collections;
}

void KQxStylesManager::DeleteStylesCollection(const std::string& name)
{
    std::vector<FWxStylesCollection*> collections;
    GetAllCollections(name, &collections);
    m_collections.erase(name);
    for (const FWxStylesCollection* collection : collections)
        DMe::Delete(collection);
}

void KQxStylesManager::DeleteAllCollections()
{
    for (const auto& [name, collection] : std::exchange(m_collections, {}))
        DMe::Delete(collection.GetTarget());
}
