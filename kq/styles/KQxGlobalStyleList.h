#pragma once

#include "kq/styles/KQxStyleTypes.h"

class DMeDatabase;
class KQxGlobalStylesManager;

/// A short way to the style library, and to the two directions of KQxStylesManager::CopyStyle.
class KQ_API KQxGlobalStyleList
{
public:
    KQxGlobalStyleList() = delete;

    static KQxGlobalStylesManager* GetGlobalStyleList();
    static DMeRef<FWxStyle> CopyFromDocToGlobalRepository(const DMeRef<FWxStyle>& documentStyle);

    /// Null when the database has no styles manager.
    static DMeRef<FWxStyle> CopyGlobalObjToLocalDocument(DMeDatabase* database, const DMeRef<FWxStyle>& libraryStyle);
};
