#pragma once

#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/FWxStylesCollection.h"

/// The asset-backed styles of this very collection, in the order of their names; none for a null collection.
inline std::vector<FWxVeltrinStyleBase*> AssetStylesOf(const FWxStylesCollection* collection)
{
    std::vector<FWxVeltrinStyleBase*> styles;
    for (FWxStyle* style : collection ? collection->GetOwnStyles() : std::vector<FWxStyle*>())
    {
        if (auto* assetStyle = dynamic_cast<FWxVeltrinStyleBase*>(style))
            styles.push_back(assetStyle);
    }
    return styles;
}
