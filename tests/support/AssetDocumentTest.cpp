#include "tests/support/AssetDocumentTest.h"

#include "tests/support/StyleNames.h"

namespace
{

constexpr wchar_t kGlossiness[] = L"generic_glossiness";

} // namespace

FWxStylesCollection& AssetDocumentTest::DocumentStyles(const std::string& kind) const
{
    return *Styles().GetStylesCollection(kind, {});
}

FWxStylesCollection& AssetDocumentTest::LibraryStyles(const std::string& kind, const std::wstring& libraryId)
{
    return *KQxGlobalStylesManager::GetInstance().GetStylesCollection(kind, libraryId);
}

SampleAssetStyle* AssetDocumentTest::LibraryStyle(const std::wstring& name, const std::string& kind,
                                                  const std::wstring& libraryId)
{
    return dynamic_cast<SampleAssetStyle*>(LibraryStyles(kind, libraryId).FindOwnStyle(name));
}

SampleAssetStyle* AssetDocumentTest::Use(const std::wstring& name, const std::string& kind,
                                         const std::wstring& libraryId) const
{
    return Styles().CopyStyle(LibraryStyle(name, kind, libraryId)).As<SampleAssetStyle>().GetTarget();
}

SampleAssetStyle* AssetDocumentTest::Find(const std::wstring& name, const std::string& kind) const
{
    return dynamic_cast<SampleAssetStyle*>(DocumentStyles(kind).FindOwnStyle(name));
}

AssetDocumentTest::Names AssetDocumentTest::NamesIn(const FWxStylesCollection& collection)
{
    return NamesOf(collection.GetOwnStyles());
}

double AssetDocumentTest::Gloss(const KQxVeltrinAssetPtr& appearance)
{
    double glossiness = -1.0;
    KQxVeltrinUtil::GetPropertyValue(appearance, kGlossiness, glossiness);
    return glossiness;
}

void AssetDocumentTest::SetGloss(Style* style, double glossiness)
{
    ASSERT_TRUE(KQxVeltrinUtil::SetPropertyValue(style->GetEditVeltrinAssetInstance(true), kGlossiness, glossiness));
    style->OnEditFinished();
}
