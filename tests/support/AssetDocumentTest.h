#pragma once

#include "host/assets/SampleAssetStyles.h"
#include "kq/assets/AssetAccess.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "tests/support/AssetTest.h"

#include <gmock/gmock.h>

/// A test with the sample asset libraries and one document.
class AssetDocumentTest : public AssetTest
{
protected:
    using Style = FWxVeltrinStyleBase;
    using Names = std::vector<std::wstring>;

    static constexpr const char* kMaterials = "Materials";
    static constexpr const char* kColors = "Colors";
    /// Of the appearance "Oak".
    static constexpr double kOakGlossiness = 0.25;

    KQxLocalStylesManager& Styles() const { return *KQxLocalStylesManager::Of(&m_document->Database()); }
    FWxStylesCollection& DocumentStyles(const std::string& kind = kColors) const;

    /// An empty id means the active library.
    static FWxStylesCollection& LibraryStyles(const std::string& kind = kColors, const std::wstring& libraryId = {});
    static SampleAssetStyle* LibraryStyle(const std::wstring& name, const std::string& kind = kColors,
                                          const std::wstring& libraryId = {});

    /// Copies a library style into the document.
    SampleAssetStyle* Use(const std::wstring& name, const std::string& kind = kColors,
                          const std::wstring& libraryId = {}) const;
    /// Null when the document has no such style.
    SampleAssetStyle* Find(const std::wstring& name, const std::string& kind = kColors) const;
    static Names NamesIn(const FWxStylesCollection& collection);

    /// The glossiness of a generic appearance; -1 for any other asset, or none.
    static double Gloss(const KQxVeltrinAssetPtr& appearance);
    static double Gloss(const Style* style) { return Gloss(style->GetVeltrinAssetInstance(true)); }
    /// Edits the style as a host does.
    static void SetGloss(Style* style, double glossiness);

    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
};
