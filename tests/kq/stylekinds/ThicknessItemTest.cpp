/*
 * Checks sheet metal thickness items and the functions for lists of them. A library item keeps its
 * label in each language of its XML row, while one in a document has a single label, which
 * TranslateStyleData replaces from the library item. Lists may contain null entries, which
 * cloning, searching and deleting have to pass over.
 */
#include "kq/currency/KQxStyleLanguage.h"
#include "kq/stylekinds/KQxSheetMetalThicknessItem.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/util/HNxResult.h"
#include "platform/util/ScopeGuards.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/HostTest.h"

using namespace KQxStylesUtil;

namespace
{

using Item = KQxSheetMetalThicknessItem;

constexpr LANGID kGerman = 1031;

// Saved XML is compared with this as text, so the order of the languages matters.
constexpr std::wstring_view kLibraryRow = LR"(<Row ThicknessValue="0.5 mm"><ThicknessLabel>)"
                                          LR"(<Item Language="1031" String="Dünn"/>)"
                                          LR"(<Item Language="1033" String="Thin"/></ThicknessLabel></Row>)";

class ThicknessItemTest : public HostTest
{
protected:
    ThicknessItemTest()
    {
        m_row.xml(kLibraryRow);
        m_library.LoadAttributes(m_row, 0);
    }

    // Fixes the language for the length of a test, so the library item's label reads "Thin"
    // whatever the machine's setting.
    ScopedValue<LCID> m_language{KQxStyleLanguage::c_CurrentLocale, kEnglishUnitedStates};
    std::unique_ptr<SampleDocument> m_document = SampleDocument::Create();
    KQxXmlElement m_row;
    Item m_library;
};

TEST_F(ThicknessItemTest, ALibraryRowKeepsEveryLanguageInXml)
{
    KQxXmlElement saved(L"Row");
    EXPECT_EQ(m_library.SaveAttributes(saved), 0);
    EXPECT_EQ(saved.xml(), m_row.xml());
    // Saving into the same element shows that an empty thickness overwrites the 0.5 mm already
    // there.
    Item().SaveAttributes(saved);
    EXPECT_TRUE(saved.attribute_exists(L"ThicknessValue"));
    EXPECT_EQ(saved[L"ThicknessValue"].str(), L"");
}

TEST_F(ThicknessItemTest, AListGoesFromTheLibraryIntoADocumentAndIsTranslatedThere)
{
    const ThicknessList library{nullptr, &m_library};
    EXPECT_TRUE(CloneThicknessList(library, nullptr).empty());
    const ThicknessList copies = CloneThicknessList(library, m_document->ModelSegment());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(*copies[0], m_library);

    // As the root, the copy can be found again in the reopened document; the pointers in copies
    // belong to the old one.
    m_document->ModelSegment()->SetRoot(copies[0]);
    Reopen(m_document);
    Item* item = dynamic_cast<Item*>(m_document->ModelSegment()->GetRoot().GetTarget());
    ASSERT_NE(item, nullptr);
    // Without a library item there is nothing to translate from, so the label stays.
    item->TranslateStyleData(kEnglishUnitedStates, kGerman, nullptr);
    EXPECT_EQ(*item, m_library);
    item->TranslateStyleData(kEnglishUnitedStates, kGerman, &m_library);
    EXPECT_EQ(*item, Item(L"Dünn", L"0.5 mm"));
    EXPECT_NE(*item, Item(L"Dünn", L"0.5 mm "));
}

TEST_F(ThicknessItemTest, ADocumentsRowTakesOnlyTheThicknessFromXmlAndIsClonedWhole)
{
    Item* item = new (m_document->ModelSegment()) Item(L"Mine", L"1 mm");
    // The row's labels are passed over: "Mine" stays, while 1 mm becomes 0.5 mm.
    item->LoadAttributes(m_row, 0);

    DMeCloneCommander commander;
    commander.Add(item);
    ASSERT_TRUE(commander.CloneObjects().IsSuccess());
    EXPECT_EQ(*commander.CloneOf(item), Item(L"Mine", L"0.5 mm"));
}

TEST_F(ThicknessItemTest, ListsAreSearchedExactlyAndFreedAroundNullEntries)
{
    ThicknessList list{nullptr, new Item(L"thin", L"1"), new (m_document->ModelSegment()) Item(L"Thin", L"2"),
                       new Item(L"Thin", L"3")};
    // Index 1 differs by case, and of the two exact matches the first is returned.
    EXPECT_EQ(FindItemByLabel(list, L"Thin"), list.begin() + 2);
    EXPECT_EQ(FindItemByLabel(list, L"THIN"), list.end());

    // Refers to the item that lives in the document, and loses its target only if that item is
    // itself deleted, not just dropped from the list.
    const DMeRef<Item> item = list[2];
    DeleteAndClearThicknessList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(item.HasTarget());
}

} // namespace
