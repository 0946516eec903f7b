/*
 * Checks the built-in tables of property sets and types, and the conversions between values and
 * their texts. Lookups go through the registry that KQxPropertyTypeManager::Get returns, with a
 * set's identifier and either a number or a display name. The expected counts, codes and words are
 * fixed here, so a change to a table has to be matched in these tests. The conversions are tried
 * with bad input and with buffers that are too small, to show when the output stays untouched.
 */
#include "kq/properties/KQxPropertyMigrationUtil.h"
#include "kq/properties/KQxPropertySetDefinitions.h"
#include "kq/properties/KQxPropertySpecifics.h"
#include "kq/properties/KQxPropertyTypeManager.h"
#include "kq/properties/KQxPropertyUtil.h"
#include "platform/os/Settings.h"
#include "tests/kq/properties/PropertyFixture.h"

#include <algorithm>

namespace
{

using PropertyDefinitionsTest = HostTest;

TEST_F(PropertyDefinitionsTest, EveryPredefinedSetAndTypeHasItsTexts)
{
    const KQxPropertyTypeManager& registry = KQxPropertyTypeManager::Get();
    ASSERT_EQ(registry.PropertyTypeSets(), 8U);
    std::vector<const KQxPropertyDisplay*> all;
    for (size_t setIndex = 0; setIndex < registry.PropertyTypeSets(); ++setIndex)
    {
        const KQxPropertyTypeSet* set = registry.PropertyTypeSet(setIndex);
        all.push_back(set);
        for (size_t index = 0; index < set->PropertyTypes(); ++index)
            all.push_back(set->PropertyTypeByIndex(index));
    }
    // The vector holds the sets as well as their types, hence 8 and 111 entries.
    EXPECT_EQ(all.size(), 8U + 111U);
    for (const KQxPropertyDisplay* display : all)
        EXPECT_TRUE(!display->Name().empty() && display->Explanation().ends_with(L'.')) << display->InternalName();
}

TEST_F(PropertyDefinitionsTest, TypesAreFoundByIdOrDisplayName)
{
    const KQxPropertyTypeManager& registry = KQxPropertyTypeManager::Get();
    EXPECT_EQ(registry.PropertyType(kDesignTracking, 55)->InternalName(), L"Stock Number");
    EXPECT_EQ(registry.PropertyType(kDesignTracking, L"estimated COST")->PropID(), kCost);
    // Display names are matched whole and without regard to case. "Cost" is not the display name
    // of kCost, so it finds nothing.
    EXPECT_EQ(registry.PropertyType(kDesignTracking, L"Cost"), nullptr);
    EXPECT_EQ(registry.PropertyType(FMTID_SummaryInformation, kTitle), nullptr);

    std::wstring name = L"untouched";
    // Returns 1 when there is no such property and leaves the name alone; 0 means that the name
    // was filled in.
    EXPECT_EQ(GetMorvelinPropertyDisplayName(&kPrivateModel, 99, &name), 1);
    EXPECT_EQ(name, L"untouched");
    EXPECT_EQ(GetMorvelinPropertyDisplayName(&kPrivateModel, 16, &name), 0);
    EXPECT_EQ(name, L"Sheet Metal Width");

    EXPECT_EQ(registry.PropertyType(kSummary, kTitle)->RevisionPropertyType()->PropID(), kPartRevisionId);
    EXPECT_EQ(registry.PropertyType(kDesignTrackingControl, 5)->RevisionPropertyType(), nullptr);
    // A set that the registry does not know is given the external revision, whereas the tracking
    // control set above has none at all.
    EXPECT_EQ(KQxPropertyTypeSet(L"X", kForeign, eKQxPropertyTypeSet::kOwned).RevisionPropertyType()->PropID(),
              kExternalRevisionId);
}

TEST_F(PropertyDefinitionsTest, TheStandardListsAppendAndCountTheWholeVector)
{
    using namespace KQxPropertySetDefinitions;
    std::vector<KQxPropertyData> properties;
    EXPECT_EQ(GetStandardNexadoc(properties, EStandardPropertyTypeEnum{9}), 0U);
    EXPECT_EQ(GetStandardNexadoc(properties, EStandardPropertyTypeEnum::kAll), 46U);
    // This count is the size of the whole vector: 46 entries from the call before and 36 new ones.
    EXPECT_EQ(GetStandardNexadoc(properties, EStandardPropertyTypeEnum::kGeneral), 46U + 36U);
    // Here the count is 9 although the vector held 82 entries before the call, so the two
    // functions' results must not be read alike.
    EXPECT_EQ(GetDesignTrackingDetailsPropertySet(properties), 9U);
    for (const KQxPropertyData& property : properties)
        EXPECT_TRUE(KQxPropertyTypeManager::Get().PropertyType(property.fmtid, property.id) &&
                    !property.displayName.empty());
}

TEST_F(PropertyDefinitionsTest, CodesAndWordsTranslateBothWays)
{
    using namespace KQxPropertySpecifics;
    EXPECT_TRUE(BooleanStringToBool(L"true") && BooleanStringToBool(L"YES"));
    EXPECT_FALSE(BooleanStringToBool(L"1"));
    EXPECT_EQ(DesignStateStringToInt(L"released"), 3);
    // A code outside the known states gives the same word as 0.
    EXPECT_EQ(DesignStateIntToString(7), DesignStateIntToString(0));
    EXPECT_EQ(TavroCategoryStringToInt(L"walls"), -2000011);
    EXPECT_EQ(TavroCategoryIntToString(-12345), L"<None>");
    EXPECT_EQ(TavroCategoryGeneric(), L"Generic Models");

    EXPECT_EQ(GetTavroCategoryList(), GetTavroCategoriesNonLocalized());
    EXPECT_EQ(GetTavroCategoryList().front(), L"<None>");
    EXPECT_EQ(TavroCategories().size(), 66U);
    EXPECT_EQ(TVKCategories().size(), 53U);
    // This is the code that "walls" gave above. It belongs to the first list of categories but not
    // to the second.
    EXPECT_EQ(std::ranges::count(TVKCategories(), -2000011), 0);

    std::wstring name;
    EXPECT_TRUE(KQxPropertyMigrationUtil::Remaps(L"user defined properties", name));
    EXPECT_EQ(name, L"Morvelin User Defined Properties");
}

TEST_F(PropertyDefinitionsTest, AmountsAreReadExactly)
{
    constexpr LCID kGerman = 0x0407;
    // Marks the cases that must fail. A refused text leaves the amount as it was, and no valid
    // case here comes to 7.
    constexpr int64_t kUntouched = 7;
    // A CY counts ten-thousandths, so 19.99 is 199900. Further digits are cut off, not rounded:
    // 1.23456 gives 12345. Parentheses or a trailing minus make an amount negative, and empty text
    // is a valid zero. 922337203685477.5 lies just below the largest amount and would lose digits
    // if it passed through a double, while 1e20 is too large and is refused.
    const std::tuple<LCID, const wchar_t*, int64_t> cases[] = {
        {kEnglishUnitedStates, L"19.99", 199900},
        {kEnglishUnitedStates, L"$.57", 5700},
        {kEnglishUnitedStates, L"1.23456", 12345},
        {kEnglishUnitedStates, L"(1,234.50)", -12345000},
        {kEnglishUnitedStates, L"5-", -50000},
        {kEnglishUnitedStates, L"1999e-2", 199900},
        {kEnglishUnitedStates, L"0e2000000000", 0},
        {kEnglishUnitedStates, L"922337203685477.5", 9223372036854775000},
        {kEnglishUnitedStates, L"", 0},
        {kEnglishUnitedStates, L"abc", kUntouched},
        {kEnglishUnitedStates, L"1e20", kUntouched},
        {kGerman, L"-1.012,50 €", -10125000},
    };
    for (const auto& [locale, text, expected] : cases)
    {
        HNx::Settings().userLocale = locale;
        CY amount{kUntouched};
        EXPECT_EQ(KQxPropertyUtil::StringToCurrency(text, &amount), expected != kUntouched) << text;
        EXPECT_EQ(amount.int64, expected) << text;
    }
}

TEST_F(PropertyDefinitionsTest, ANumbersTextIsWrittenOnlyWhenItFits)
{
    wchar_t text[KQxPropertyUtil::kNumberTextSize] = L"-";
    // "2.5" needs four characters with its terminator, so a buffer of three is refused and left as
    // it was.
    EXPECT_FALSE(KQxPropertyUtil::PropDouble2String(text, 3, 2.5));
    EXPECT_FALSE(KQxPropertyUtil::CurrencyToString({12345}, text, 5));
    EXPECT_TRUE(KQxPropertyUtil::CurrencyToString({0}, text, 5));
    EXPECT_STREQ(text, L"-");

    // A value as small as 1e-11 is written as plain 0, and one as large as 1e15 changes to
    // exponent form.
    for (const auto& [value, expected] :
         {std::pair(2.5, L"2.5"), {100, L"100"}, {1e-11, L"0"}, {-1e15, L"-1.00000000000000E+15"}})
    {
        EXPECT_TRUE(KQxPropertyUtil::PropDouble2String(text, std::size(text), value));
        EXPECT_STREQ(text, expected);
    }
}

TEST_F(PropertyDefinitionsTest, HostNumbersAndMemberNamesAreResolved)
{
    GUID fmtid = kForeign;
    PROPID id = 0;
    uint32_t info = 0;
    EXPECT_TRUE(KQxPropertyUtil::GetDTPropInfo(46, &fmtid, &id, nullptr));
    // The set goes in as kForeign and comes back unchanged, with the host's number used as the
    // property's number.
    EXPECT_TRUE(fmtid == kForeign && id == 46);
    EXPECT_TRUE(KQxPropertyUtil::FindDTPropByInfo(kSummary, kThumbnail, &info));
    EXPECT_EQ(info, 14U);
    EXPECT_FALSE(KQxPropertyUtil::GetDTPropInfo(1, nullptr, nullptr, nullptr));

    bool notMember = true;
    // The master's name stands between the first two characters and the marker, which is matched
    // without regard to case.
    EXPECT_EQ(KQxPropertyUtil::MasterPathOfMemberPath(L"XYmaster*memberDOCS*m1", notMember), L"master");
    EXPECT_FALSE(notMember);
    // An asterisk within the master's part means that this is no member path. The path comes back
    // whole, and the flag, false from the call before, has to be set again.
    EXPECT_EQ(KQxPropertyUtil::MasterPathOfMemberPath(L"XYa*b*MemberDocs*m1", notMember), L"XYa*b*MemberDocs*m1");
    EXPECT_TRUE(notMember);
}

} // namespace
