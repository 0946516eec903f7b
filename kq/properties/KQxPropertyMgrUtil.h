#pragma once

#include "kq/currency/CountedObj.h"
#include "kq/currency/SmartPtr.h"
#include "kq/properties/KQxMasterPropertyManagerProvider.h"

class KQxPropMgrCacheEntry;
class UFRxDocument;
class UFRxRep;

/// The host's hold on a manager of the cache. It is left empty when the last caching token goes, unless it was looked
/// up before the first came.
class KQ_API KQxPropMgrWrapper : public CountedObj
{
public:
    KQxPropMgrWrapper(const KQxPropMgrWrapper&) = delete;
    KQxPropMgrWrapper& operator=(const KQxPropMgrWrapper&) = delete;
    ~KQxPropMgrWrapper() override;

    /// Ask each time: when the open document that it came from has closed or moved, the path is looked up again.
    KQxPropertyManager* PropertyManager();

    /// Saves into the file. The manager of an open document is the host's to save, and the answer is true.
    bool SaveChanges();

private:
    friend class KQxPropMgrCacheEntry;

    explicit KQxPropMgrWrapper(KQxPropMgrCacheEntry* entry) : m_entry(entry) {}

    KQxPropMgrCacheEntry* m_entry;
};

/// While one lives, the cache keeps its managers, and its failures to open a file, although nobody holds them.
class KQ_API KQxPropMgrCachingToken : public CountedObj
{
public:
    KQxPropMgrCachingToken();
    KQxPropMgrCachingToken(const KQxPropMgrCachingToken&) = delete;
    KQxPropMgrCachingToken& operator=(const KQxPropMgrCachingToken&) = delete;
    ~KQxPropMgrCachingToken() override;
};

/// Takes the first master that it is asked for from the cache, and holds it.
class KQ_API KQxCachedMasterPropertyManagerProvider : public KQxMasterPropertyManagerProvider
{
public:
    KQxPropertyManager* GetMasterManager(const std::wstring& path, bool forWrite) override;

private:
    SmartPtr<KQxPropMgrWrapper> m_master;
};

namespace KQxPropertyMgrUtil
{

/// The manager of a document: the host's own when the document is open, else one on its file. Null when the file cannot
/// be opened, and for writing when the cache has it for reading only.
/// @{
KQ_API SmartPtr<KQxPropMgrWrapper> GetManager(const std::wstring& path, bool forWrite);
KQ_API SmartPtr<KQxPropMgrWrapper> GetManager(const UFRxDocument* document, bool forWrite);
KQ_API SmartPtr<KQxPropMgrWrapper> GetManager(const UFRxRep* rep, bool forWrite);
/// @}

KQ_API SmartPtr<KQxPropMgrCachingToken> EnablePropertyManagerCaching();

/// Makes every override the original of its property; a formula in a text is evaluated on the way.
KQ_API void ConvertOverridePropertiesToOriginal(KQxPropertyManager* manager);

} // namespace KQxPropertyMgrUtil
