/*
 * Checks which style a reference to a material or an appearance leads to when several asset
 * libraries and a document could answer. A reference is written as text or as an XML element, and
 * the manager that reads it decides where to search: the library manager goes on to other
 * libraries, a document's manager does not. The renames go into tables reached through a static
 * getter, so the fixture holds both in scoped guards. Libraries and renames have to be in place
 * before a reference is resolved.
 */
#include "host/styles/SampleStyle.h"
#include "host/styles/SampleStyles.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/util/HNxStyleNameMappingHelper.h"
#include "platform/util/ScopeGuards.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetTest.h"
#include "tests/support/Xml.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace
{

class MaterialReferenceTest : public AssetTest
{
protected:
    static KQxGlobalStylesManager& StyleLibrary() { return KQxGlobalStylesManager::GetInstance(); }

    static FWxStyle* LibraryMaterial(const std::wstring& libraryId, const std::wstring& name)
    {
        // The collection is dereferenced unchecked, so libraryId must name a library that has a
        // Materials collection.
        return StyleLibrary().GetStylesCollection("Materials", libraryId)->FindOwnStyle(name);
    }

    static void Rename(HNxStyleNameMappingHelper::EStyleType type, std::wstring_view oldName, std::wstring_view newName)
    {
        HNxStyleNameMappingHelper::Get(type).Add(oldName, kEnglishUnitedStates, newName);
    }

    /// The library id and the name of the style that a reference element leads to; both empty for none.
    static std::pair<std::wstring, std::wstring> Resolve(const std::wstring& name, const std::wstring& libraryId,
                                                         const KQxStylesManager& manager = StyleLibrary())
    {
        // Both strings are pasted in unescaped, so they must not contain characters that are
        // special in XML. An empty libraryId still writes the attribute, as LibId=''.
        KQxXmlElement element =
            Xml(L"<R Type='T' Language='1033' Collection='Materials' LibId='" + libraryId + L"'>" + name + L"</R>");
        const DMeRef<FWxStyle> style = manager.GetStyleByReferenceElement(element, "Materials", L"T");
        if (!style.HasTarget())
            return {};
        // The id is taken from the style that was found, not from the request. Asking for "Gone"
        // can therefore answer with kHostMaterialsId, which is how the tests see a fallback.
        return {style->GetVeltrinLibraryId(), style->GetStyleName()};
    }

    const ScopedValue<HNxStyleNameMappingHelper> m_materialNames{
        HNxStyleNameMappingHelper::Get(HNxStyleNameMappingHelper::kMaterial)};
    const ScopedValue<HNxStyleNameMappingHelper> m_appearanceNames{
        HNxStyleNameMappingHelper::Get(HNxStyleNameMappingHelper::kAppearance)};
    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
    // Bound once to the first document, and so declared after m_document. A test that reopens the
    // document has to ask m_document for the manager again.
    KQxLocalStylesManager& m_styles = m_document->Get<SampleStyles>().Manager();
    const std::wstring m_path = m_folder.Path(L"Export.xml");
};

TEST_F(MaterialReferenceTest, BothFormsCarryTheAssetLibrary)
{
    const FWxStyle* brass = LibraryMaterial(kWorkshopId, L"Brass");
    const std::wstring text = FWxStyle::GetStyleReference(brass);
    EXPECT_EQ(text, L"Materials 'Brass' 1033 WorkshopMaterials");
    EXPECT_EQ(m_styles.GetStyleByReference(text).GetTarget(), brass);
    EXPECT_EQ(FWxStyle::GetStyleReference(brass, L"T", L"R")[L"LibId"].as_str(), kWorkshopId);
}

TEST_F(MaterialReferenceTest, TheNamedLibraryComesFirstAndThenEveryOther)
{
    // Oak and Brass also exist in the host's and the workshop's libraries, while Cork is the one
    // name that leads to "Mine" without naming it.
    Library(MakeLibrary(L"Mine", L"<Asset id='a' schema='PhysMatSchema' name='Oak'/>"
                                 L"<Asset id='b' schema='PhysMatSchema' name='Brass'/>"
                                 L"<Asset id='c' schema='PhysMatSchema' name='Cork'/>"))
        .SetUserAddedLibrary(true);
    Rename(HNxStyleNameMappingHelper::kMaterial, L"Yellow Alloy", L"Brass");

    EXPECT_THAT(Resolve(L"Oak", L"Mine"), Pair(L"Mine", L"Oak"));
    // No library is called "Gone", so the others are searched, and the host's Oak comes before the
    // one in "Mine".
    EXPECT_THAT(Resolve(L"Oak", L"Gone"), Pair(kHostMaterialsId, L"Oak"));
    // The old name is first turned into Brass. Without a library id, the workshop's Brass then
    // wins over the one in "Mine".
    EXPECT_THAT(Resolve(L"Yellow Alloy", L""), Pair(kWorkshopId, L"Brass"));
    // The workshop has no Cork, so the search moves on, and it matches without regard to case.
    EXPECT_THAT(Resolve(L"cork", kWorkshopId), Pair(L"Mine", L"Cork"));
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());
}

TEST_F(MaterialReferenceTest, AnUnknownMaterialBecomesTheDefaultWithAWarning)
{
    // The fallback style is itself subject to renaming: the expected result is Generic, not
    // Default.
    Rename(HNxStyleNameMappingHelper::kMaterial, L"Default", L"Generic");
    EXPECT_THAT(Resolve(L"Mithril", L""), Pair(kHostMaterialsId, L"Generic"));
    EXPECT_THAT(TakeReportedCodes(), ElementsAre(0xA02F001D));
}

TEST_F(MaterialReferenceTest, ADocumentSearchesOnlyItselfAndTheNamedLibrary)
{
    // The document's copy keeps the library id of its origin, so a hit in the document still
    // reports kHostMaterialsId.
    m_styles.CopyStyle(LibraryMaterial(kHostMaterialsId, L"Oak"));
    Rename(HNxStyleNameMappingHelper::kAppearance, L"Timber", L"Oak");

    // The rename sits in the appearance table, yet it serves a material reference. The document's
    // Oak answers although the reference names the workshop.
    EXPECT_THAT(Resolve(L"Timber", kWorkshopId, m_styles), Pair(kHostMaterialsId, L"Oak"));
    EXPECT_THAT(Resolve(L"Brass", kWorkshopId, m_styles), Pair(kWorkshopId, L"Brass"));
    // Neither the document nor the host's library has Brass. Unlike the library manager, the
    // document's manager offers no default and reports no warning.
    EXPECT_THAT(Resolve(L"Brass", kHostMaterialsId, m_styles), Pair(L"", L""));
    EXPECT_THAT(TakeReportedCodes(), IsEmpty());
}

TEST_F(MaterialReferenceTest, ResolvingAnAppearanceLeavesNothingInTheDocumentThatItCannotSave)
{
    const FWxStyle* oak = StyleLibrary().GetStylesCollection("Colors", {})->FindOwnStyle(L"Oak");
    const KQxXmlElement reference = FWxStyle::GetStyleReference(oak, L"T", L"R");
    const DMeRef<FWxStyle> resolved = m_styles.GetStyleByReferenceElement(reference, "Colors", L"T");
    EXPECT_EQ(resolved.GetTarget(), oak);

    // Resolving gave the library's own object, so the copy made here is the first style the
    // document owns. A second one after reopening would be a leftover of the resolving.
    m_styles.CopyStyle(resolved)->SetStyleDescription(L"Stained");
    Reopen(m_document);
    const auto styles = m_document->Get<SampleStyles>().Manager().GetStylesCollection("Colors", {})->GetOwnStyles();
    ASSERT_EQ(styles.size(), 1u);
    EXPECT_EQ(styles.front()->GetStyleDescription(), L"Stained");
}

TEST_F(MaterialReferenceTest, AnImportedReferenceBringsItsMaterialAndNoOther)
{
    m_folder.Write(L"Export.xml", "<Export><Text Version='1'><Style><Name Language='1033'>Engraved</Name>"
                                  "<SubStyle Type='Uses' Language='1033' Collection='Materials'>Brass</SubStyle>"
                                  "</Style></Text></Export>");
    std::vector<FWxStyle*> imported;
    EXPECT_TRUE(m_styles.ImportStyle(m_path, &imported).IsSuccess());

    ASSERT_EQ(imported.size(), 1u);
    FWxStyle* material = dynamic_cast<SampleStyle&>(*imported.front()).SubStyle().GetTarget();
    EXPECT_EQ(material->GetStyleName(), L"Brass");
    // The import lists just the text style, but the Brass it refers to has been copied into the
    // document, without the rest of its library.
    EXPECT_THAT(m_styles.GetStylesCollection("Materials", {})->GetOwnStyles(), ElementsAre(material));
}

TEST_F(MaterialReferenceTest, AnImportedMaterialGetsItsCurrentNameAndAWarning)
{
    StyleLibrary().ExportStyle({LibraryMaterial(kWorkshopId, L"Bronze")}, m_path);
    // Added after the export, so that the file still holds the old name and the import has to
    // translate it.
    Rename(HNxStyleNameMappingHelper::kMaterial, L"Bronze", L"Cast Bronze");

    std::vector<FWxStyle*> imported;
    EXPECT_EQ(m_styles.ImportStyle(m_path, &imported).Code(), 0xA02F001F);
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported.front()->GetStyleName(), L"Cast Bronze");
    EXPECT_EQ(imported.front()->GetVeltrinLibraryId(), kWorkshopId);
    // The new name belongs to the imported copy; the library's style keeps its own.
    EXPECT_NE(LibraryMaterial(kWorkshopId, L"Bronze"), nullptr);
}

} // namespace
