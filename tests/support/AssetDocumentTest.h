#pragma once

#include "host/SampleStyles.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "tests/support/AssetTest.h"

/// An asset test with a new document.
class AssetDocumentTest : public AssetTest
{
protected:
    KQxLocalStylesManager& Styles() const { return m_document->Get<SampleStyles>().Manager(); }
    FWxStylesCollection& Materials() const { return *Styles().GetStylesCollection("Materials", {}); }

    /// The style library's "Materials" or "Colors" of an asset library; by default, of the active one.
    static FWxStylesCollection& LibraryStyles(const std::string& kind, const std::wstring& libraryId = {})
    {
        return *KQxGlobalStylesManager::GetInstance().GetStylesCollection(kind, libraryId);
    }

    /// These copy a style of the active library into the document.
    FWxVeltrinStyleBase& CopyMaterial(const std::wstring& name) const { return Copy("Materials", name); }
    FWxVeltrinStyleBase& CopyAppearance(const std::wstring& name) const { return Copy("Colors", name); }

    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();

private:
    FWxVeltrinStyleBase& Copy(const std::string& kind, const std::wstring& name) const
    {
        const DMeRef<FWxStyle> original = LibraryStyles(kind).FindOwnStyle(name);
        return dynamic_cast<FWxVeltrinStyleBase&>(*Styles().CopyStyle(original));
    }
};
