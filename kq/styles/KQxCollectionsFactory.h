#pragma once

#include "platform/Export.h"

#include <map>
#include <string>

class FWxStylesCollection;
class KQxStylesManager;

/// Making one registers, for the life of the process, how the collections of a kind are made. A later one wins.
class KQ_API KQxCollectionsFactory
{
public:
    /// Never answers null.
    using Create = FWxStylesCollection* (*)(const std::string& name, KQxStylesManager* manager,
                                            const std::wstring& libraryId);

    KQxCollectionsFactory(const std::string& collectionName, Create create);

    /// The registered kind of collection, or else a plain one. Only an asset-backed kind gets the library id.
    /// @param manager null for a library collection.
    static FWxStylesCollection* CreateCollection(const std::string& name, KQxStylesManager* manager,
                                                 const std::wstring& libraryId);

private:
    /// Null until the first registration; never released.
    static std::map<std::string, Create>* c_pFactoryMap;
};
