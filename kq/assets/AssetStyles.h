#pragma once

#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/FWxStylesCollection.h"

#include <span>

inline std::vector<FWxVeltrinStyleBase*> AssetStylesAmong(std::span<FWxStyle* const> styles)
{
    std::vector<FWxVeltrinStyleBase*> assetStyles;
    for (FWxStyle* style : styles)
    {
        if (auto* assetStyle = dynamic_cast<FWxVeltrinStyleBase*>(style))
            assetStyles.push_back(assetStyle);
    }
    return assetStyles;
}

/// The asset-backed styles of this very collection, in the order of their names; none for a null collection.
inline std::vector<FWxVeltrinStyleBase*> AssetStylesOf(const FWxStylesCollection* collection)
{
    return collection ? AssetStylesAmong(collection->GetOwnStyles()) : std::vector<FWxVeltrinStyleBase*>();
}
