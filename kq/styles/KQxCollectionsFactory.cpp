/*
 * Keeps a table from collection names to the functions that make them, and makes collections
 * through it or, for an unlisted name, as a plain FWxStylesCollection in the segment that suits
 * its manager.
 */
#include "kq/styles/KQxCollectionsFactory.h"

#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxStyles.h"
#include "platform/util/Lookup.h"

namespace
{

DMeSegment* SegmentFor(const std::string& name, const KQxStylesManager* manager)
{
    if (!manager)
        return KQxGlobalStylesManager::LibrarySegment();
    const auto* host = DMe::InterfaceOf<IFxStyles>(manager);
    DMeSegment* segment = host ? host->GetCollectionSegment(name) : nullptr;
    // A segment that the host names for this collection goes before the manager's own.
    return segment ? segment : manager->GetSegment();
}

} // namespace

std::map<std::string, KQxCollectionsFactory::Create>* KQxCollectionsFactory::c_pFactoryMap = nullptr;

KQxCollectionsFactory::KQxCollectionsFactory(const std::string& collectionName, Create create)
{
    // Made on demand, because registering objects in other source files may be constructed before
    // a static map here would be. The null pointer is set before any of them run.
    if (!c_pFactoryMap)
        c_pFactoryMap = new std::map<std::string, Create>;
    (*c_pFactoryMap)[collectionName] = create;
}

FWxStylesCollection* KQxCollectionsFactory::CreateCollection(const std::string& name, KQxStylesManager* manager,
                                                             const std::wstring& libraryId)
{
    const std::wstring& id = KQxStylesManager::StyleFromVeltrinLibrary(name) ? libraryId : HNxUtil::EmptyString();
    // A null function in the table counts as no entry.
    if (const Create create = c_pFactoryMap ? HNx::ValueOr(*c_pFactoryMap, name, nullptr) : nullptr)
        return create(name, manager, id);
    return new (SegmentFor(name, manager)) FWxStylesCollection(name, manager, id);
}
