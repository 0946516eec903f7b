/*
 * Passes calls on to the library's manager or a document's manager and keeps no state; each copy
 * is made by the manager of the place that the style goes to.
 */
#include "kq/styles/KQxGlobalStyleList.h"

#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"

KQxGlobalStylesManager* KQxGlobalStyleList::GetGlobalStyleList()
{
    // Never null, as the first call creates the manager.
    return &KQxGlobalStylesManager::GetInstance();
}

DMeRef<FWxStyle> KQxGlobalStyleList::CopyFromDocToGlobalRepository(const DMeRef<FWxStyle>& documentStyle)
{
    return GetGlobalStyleList()->CopyStyle(documentStyle);
}

DMeRef<FWxStyle> KQxGlobalStyleList::CopyGlobalObjToLocalDocument(DMeDatabase* database,
                                                                  const DMeRef<FWxStyle>& libraryStyle)
{
    KQxLocalStylesManager* manager = KQxLocalStylesManager::Of(database);
    return manager ? manager->CopyStyle(libraryStyle) : nullptr;
}
