/*
 * Checks how the hatch pattern manager assigns ids, treats patterns of the same name, keeps its
 * list of offered ids and scales patterns for use. It also covers the built-in set and the stored
 * form. Id 0 belongs to the solid fill, which a new or cleared manager already has, so the first
 * added pattern gets id 1. A pattern that is not managed, or was refused, carries 0xFFFF. Equality
 * of patterns leaves the id out, which is why ids are compared separately throughout.
 */
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "platform/util/HNxException.h"
#include "tests/support/HostTest.h"
#include "tests/support/StoredForms.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numeric>

using testing::DoubleEq;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace
{

using Manager = KQxHatchPatternManager;
using Line = KQxHatchPatternLine;
using enum Manager::EAddResult;

// Gives a pattern with one family of lines at 45 degrees. Two results with the same spacing have
// the same lines whatever their names, and another spacing makes the lines differ.
KQxHatchPattern Hatch(const std::wstring& name, double spacing = 1)
{
    return {name, L"", {Line({}, 45, spacing)}};
}

// Lists ids in the order of the patterns. Comparing the patterns themselves would not show a wrong
// id.
std::vector<uint32_t> IdsOf(const Manager::Patterns& patterns)
{
    std::vector<uint32_t> ids;
    for (const KQxHatchPattern& pattern : patterns)
        ids.push_back(pattern.Id());
    return ids;
}

class HatchPatternManagerTest : public HostTest
{
protected:
    /// The result, and the id that the pattern has afterwards.
    std::pair<Manager::EAddResult, uint32_t> Add(KQxHatchPattern pattern, bool replace = false)
    {
        // The manager writes the id into the pattern it is given, here the local copy. A refused
        // pattern comes back with 0xFFFF.
        const auto result = m_manager.AddManagedPattern(pattern, replace);
        return {result, pattern.Id()};
    }

    KQxHatchPattern Unmodified(uint32_t id) const
    {
        KQxHatchPattern pattern;
        EXPECT_TRUE(m_manager.GetUnmodifiedPattern(id, pattern)) << id;
        return pattern;
    }

    Manager m_manager;
};

TEST(HatchPatternTest, LineFamiliesAreEqualWithinAMillionth)
{
    // Each of the five variants has one value shifted by d: origin, angle, spacing, offset or a
    // dash. A shift of 5e-7 must leave all five equal to the original, and 2e-6 none.
    const auto variants = [](double d) {
        return std::vector<Line>{{{1 + d, 2}, 3, 4, 5, {6, -7}},
                                 {{1, 2}, 3 + d, 4, 5, {6, -7}},
                                 {{1, 2}, 3, 4 + d, 5, {6, -7}},
                                 {{1, 2}, 3, 4, 5 + d, {6, -7}},
                                 {{1, 2}, 3, 4, 5, {6, -7 + d}}};
    };
    const Line line = variants(0).front();
    EXPECT_EQ(std::ranges::count(variants(5e-7), line), 5);
    EXPECT_EQ(std::ranges::count(variants(2e-6), line), 0);
    // A further dash makes the families unequal even when its length is 0.
    EXPECT_NE(line, Line({1, 2}, 3, 4, 5, {6, -7, 0}));
}

TEST(HatchPatternTest, EqualityTakesTextsInAnyCase)
{
    // Name and description are compared without regard to case, accented letters included.
    const KQxHatchPattern pattern(L"Béton", L"Mur", {Line({}, 45, 1)});
    EXPECT_EQ(pattern, KQxHatchPattern(L"BÉTON", L"mur", pattern.PatternLines()));
    EXPECT_NE(pattern, KQxHatchPattern(L"Béton", L"Sol", pattern.PatternLines()));
    EXPECT_NE(pattern, KQxHatchPattern(L"Béton", L"Mur", {}));
    EXPECT_NE(pattern, KQxHatchPattern(L"Other", L"Mur", pattern.PatternLines()));
    // IsSamePattern looks at the lines, so another name and description do not matter.
    EXPECT_TRUE(pattern.IsSamePattern(Hatch(L"Other")));
}

TEST_F(HatchPatternManagerTest, ANamesakeIsKeptOrReplacedUnderItsId)
{
    EXPECT_EQ(Add(Hatch(L"Brick")), std::pair(kAdded, 1u));
    // Brick is withdrawn here to see whether a later replacement offers it again. It must not, as
    // the list further down shows.
    m_manager.SetHatchIsOffered(1, false);
    EXPECT_EQ(Add(Hatch(L"BRICK", 2)), std::pair(kAlreadyManaged, 0xFFFFu));
    // The result tells whether a replacement changed the lines. The id stays 1 in both cases, and
    // the pattern takes the spelling of the newcomer.
    EXPECT_EQ(Add(Hatch(L"BRICK"), true), std::pair(kReplacedWithSameLines, 1u));
    EXPECT_EQ(Add(Hatch(L"brick", 2), true), std::pair(kReplaced, 1u));
    EXPECT_EQ(Unmodified(1).Name(), L"brick");

    Manager::Patterns more{Hatch(L"Tile"), Hatch(L"Brick"), Hatch(L"Slate")};
    // One refused pattern makes the whole call return false, but the others are still added, as 2
    // and 3.
    EXPECT_FALSE(m_manager.AddManagedPatterns(more, false));
    EXPECT_THAT(IdsOf(more), ElementsAre(2, 0xFFFF, 3));
    EXPECT_TRUE(m_manager.AddManagedPatterns(more, true));
    EXPECT_THAT(m_manager.GetOfferedHatches(), ElementsAre(0, 2, 3));

    // Clearing puts the solid fill back as the sole pattern, offers it and starts the ids again at
    // 1.
    m_manager.Clear();
    EXPECT_EQ(Unmodified(0), KQxHatchPattern(L"SOLID", L"Solid/Fill pattern", {}));
    EXPECT_EQ(Add(Hatch(L"Slate")), std::pair(kAdded, 1u));
    EXPECT_THAT(m_manager.GetOfferedHatches(), ElementsAre(0, 1));
    // A failed search must leave the caller's pattern as it was.
    KQxHatchPattern untouched = Hatch(L"Mine");
    EXPECT_FALSE(m_manager.GetPattern(L"Tile", untouched, true));
    EXPECT_FALSE(m_manager.GetPattern(2, untouched, true));
    EXPECT_EQ(untouched, Hatch(L"Mine"));
}

TEST_F(HatchPatternManagerTest, ASolidWithLinesPrefersANamesakeWithLinesToTheSolidFill)
{
    EXPECT_TRUE(m_manager.IsSolidPattern(0));
    EXPECT_EQ(Add(Hatch(L"SOLID")).first, kAlreadyManaged);
    // With no other namesake about, the solid fill itself is replaced. Id 0 then has lines and no
    // longer counts as solid.
    EXPECT_EQ(Add(Hatch(L"SOLID"), true), std::pair(kReplaced, 0u));
    EXPECT_FALSE(m_manager.IsSolidPattern(0));

    // Under another spelling the solid fill is no fallback.
    Add({L"solid", L"", {}}, true);
    EXPECT_EQ(Add(Hatch(L"SOLID")), std::pair(kAdded, 1u));
    // Without lines, the pattern goes to id 0 and gives the fill its usual spelling back. From
    // here two patterns are called SOLID, and the next call, which has lines, must pick the one
    // with lines, id 1.
    EXPECT_EQ(Add({L"SOLID", L"", {}}, true), std::pair(kReplacedWithSameLines, 0u));
    EXPECT_EQ(Add(Hatch(L"SOLID", 2), true), std::pair(kReplaced, 1u));
    EXPECT_TRUE(m_manager.IsSolidPattern(0));
}

TEST_F(HatchPatternManagerTest, TheOfferedListIsKeptAsGiven)
{
    Add(Hatch(L"A"));
    Add(Hatch(L"B"));
    // Unknown ids and repeats are accepted: 9 does not exist and 2 is listed twice. Offering 9
    // again adds nothing, as it is already in the list.
    m_manager.SetOfferedHatches({2, 9, 1, 2});
    m_manager.SetHatchIsOffered(9, true);
    EXPECT_FALSE(m_manager.GetHatchIsOffered(0));

    // The output is appended to, and follows the order of the managed patterns instead of that of
    // the list. 9 is left out and 2 comes once.
    Manager::Patterns offered{Hatch(L"Old")};
    m_manager.GetOfferedPatterns(offered);
    EXPECT_THAT(IdsOf(offered), ElementsAre(0xFFFF, 1, 2));

    // This takes out the first 2 alone, so 2, 9, 1, 2 becomes 9, 1, 2. Offering 0 then appends it
    // at the end.
    m_manager.SetHatchIsOffered(2, false);
    m_manager.SetHatchIsOffered(0, true);
    EXPECT_THAT(m_manager.GetOfferedHatches(), ElementsAre(9, 1, 2, 0));
}

TEST_F(HatchPatternManagerTest, LowIdsAreHandedOutTurnedAndInCentimetres)
{
    // The columns are id, diagonal flag, expected angle and expected scale. Ids up to 8 are in
    // inches and turn by -45 degrees without the flag; 9 to 22 are in millimetres and turn by 45
    // with it. From 23 on the call returns false and leaves both values at 7.
    const std::tuple<uint32_t, bool, double, double> cases[] = {
        {0, true, 0, 2.54}, {8, false, -45, 2.54}, {9, true, 45, 0.1}, {22, false, 0, 0.1}, {23, true, 7, 7}};
    for (const auto& [id, diagonal, expectedAngle, expectedScale] : cases)
    {
        double angle = 7;
        double scale = 7;
        EXPECT_EQ(Manager::GetPatternModifiers(id, angle, scale, diagonal), id <= 22);
        EXPECT_EQ(std::pair(angle, scale), std::pair(expectedAngle, expectedScale)) << id;
    }

    // As the first pattern added it gets id 1, which is in the range that is turned and scaled
    // from inches.
    const Line own({1, 2}, 45, 0.125, 2, {1, -0.5});
    Add({L"Own", L"", {own}});
    KQxHatchPattern pattern;
    ASSERT_TRUE(m_manager.GetPattern(L"OWN", pattern, false));
    // The origin (1, 2) becomes (2.54, 5.08) in centimetres. Turned by -45 degrees its x is (1 +
    // 2) * 2.54 * sqrt(0.5) and its y (2 - 1) * 2.54 * sqrt(0.5), hence 3 * side and side. The
    // angle goes from 45 to 0 and the spacing from 0.125 to 0.3175.
    const double side = 2.54 * std::sqrt(0.5);
    EXPECT_THAT(pattern.PatternLines(), ElementsAre(Line({3 * side, side}, 0, 0.3175, 5.08, {2.54, -1.27})));
    ASSERT_TRUE(m_manager.GetPattern(1, pattern, true));
    EXPECT_THAT(pattern.PatternLines(), ElementsAre(Line({2.54, 5.08}, 45, 0.3175, 5.08, {2.54, -1.27})));
    // Turning and scaling apply to the copy handed out, not to the managed pattern.
    EXPECT_THAT(Unmodified(1).PatternLines(), ElementsAre(own));
}

TEST_F(HatchPatternManagerTest, TheMinimumSpacingNeedsLinesFromId33On)
{
    const auto spacingOf = [this](uint32_t id) {
        // A spacing of -1 marks an output that was not written, which must go together with a
        // return value of false.
        double spacing = -1;
        const bool isKnown = m_manager.GetMinimumPatternSpacing(id, spacing);
        EXPECT_EQ(isKnown, spacing != -1);
        return spacing;
    };
    // Id 32 gets an answer before any such pattern is managed. Id 33 gets none until the built-in
    // patterns exist.
    EXPECT_EQ(spacingOf(32), 0.3175);
    EXPECT_EQ(spacingOf(33), -1);

    m_manager.CreateLegacyHatchPatterns();
    EXPECT_THAT(spacingOf(33), DoubleEq(2.54 * 0.125));
    // Negative spacings count by their size: of -3, -1 and 2 the smallest is 1, which gives 2.54
    // centimetres.
    EXPECT_EQ(spacingOf(Add({L"Mixed", L"", {Line({}, 0, -3), Line({}, 0, -1), Line({}, 0, 2)}}).second), 2.54);
    EXPECT_EQ(spacingOf(Add({L"Empty", L"", {}}).second), -1);
}

TEST_F(HatchPatternManagerTest, TheBuiltInPatternsAreCompleteAndDistinct)
{
    m_manager.CreateLegacyHatchPatterns();
    const Manager::Patterns& patterns = m_manager.GetPatterns();
    std::vector<uint32_t> ids(68);
    std::iota(ids.begin(), ids.end(), 0);
    ASSERT_EQ(IdsOf(patterns), ids);
    EXPECT_THAT(m_manager.GetOfferedHatches(), ElementsAreArray(ids));

    size_t lines = 0;
    for (const KQxHatchPattern& pattern : patterns)
    {
        lines += pattern.PatternLines().size();
        // Each pattern matches itself, so a count of 1 means that no two share the same lines.
        EXPECT_EQ(std::ranges::count_if(patterns, [&](const auto& other) { return pattern.IsSamePattern(other); }), 1);
    }
    EXPECT_EQ(lines, 283u);
    EXPECT_EQ(patterns[29].Description(), L"Gravel pattern");
    EXPECT_EQ(patterns[67].Name(), L"CUST35");
    EXPECT_THAT(patterns[5].PatternLines().back().DashPattern(), ElementsAre(0.3125, -0.0625, 0.015, -0.0625));

    KQxHatchPattern iso;
    ASSERT_TRUE(m_manager.GetPattern(9, iso, true));
    // Id 9 is kept in millimetres and scaled by 0.1, so a dash of 1.2 here is 12 in the managed
    // pattern. The 45 degrees come from the diagonal flag.
    EXPECT_EQ(iso, KQxHatchPattern(L"ISO02W100", L"dashed line", {Line({}, 45, 0.5, 0, {1.2, -0.3})}));
}

TEST_F(HatchPatternManagerTest, BuiltInPatternsReplaceNamesakesUnless67PatternsAreManaged)
{
    // The user's pattern takes id 1, which ANSI 31 has in an empty manager. NET then replaces it
    // under that id, ANSI 31 moves to 2, and the total is still 68.
    Add(Hatch(L"net"));
    m_manager.CreateLegacyHatchPatterns();
    EXPECT_EQ(Unmodified(1).Name(), L"NET");
    EXPECT_EQ(Unmodified(2).Name(), L"ANSI 31");
    EXPECT_EQ(m_manager.GetPatterns().size(), 68u);

    m_manager.Clear();
    // The solid fill counts as well, so 66 patterns are added. With 67 managed, creating the
    // built-in ones changes nothing.
    while (m_manager.GetPatterns().size() < 67)
        Add(Hatch(std::to_wstring(m_manager.GetPatterns().size())));
    m_manager.CreateLegacyHatchPatterns();
    EXPECT_EQ(m_manager.GetPatterns().size(), 67u);
}

TEST_F(HatchPatternManagerTest, ComesBackFromADocumentAndContinuesItsIds)
{
    auto document = SampleDocument::Create();
    auto* manager = new (document->ModelSegment()) Manager;
    // As the root of its segment the manager is stored with the document and can be found again
    // after the reload.
    document->ModelSegment()->SetRoot(manager);
    manager->CreateLegacyHatchPatterns();
    KQxHatchPattern own = Hatch(L"Own");
    manager->AddManagedPattern(own, false);
    manager->SetOfferedHatches({68, 3});
    const Manager::Patterns before = manager->GetPatterns();

    Reopen(document);
    manager = dynamic_cast<Manager*>(document->ModelSegment()->GetRoot().GetTarget());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetPatterns(), before);
    EXPECT_EQ(IdsOf(manager->GetPatterns()), IdsOf(before));
    // The dashes of a loaded pattern must lie in the document's own segment, not just compare
    // equal.
    EXPECT_EQ(DMe::SegmentOf(manager->GetPatterns()[9].PatternLines()[0].DashPattern().data()),
              document->ModelSegment());

    Manager::Patterns more{Hatch(L"OWN"), Hatch(L"Next")};
    // OWN replaces the loaded Own under 68, which is already offered and is not listed again. Next
    // gets 69 and is appended to the list.
    manager->AddManagedPatterns(more, true);
    EXPECT_THAT(IdsOf(more), ElementsAre(68, 69));
    EXPECT_THAT(manager->GetOfferedHatches(), ElementsAre(68, 3, 69));
}

TEST_F(HatchPatternManagerTest, AStoredListWithoutTheSolidFillGetsItBack)
{
    // This writes the record by hand: two patterns, 9 before 5 and no solid fill, then the offered
    // ids 5 and 0.
    const auto write = [](DMeStream& stream, const Manager&) {
        stream.Write(DMeTypeCode::kVector, 2u, 2u, DMeTypeCode::kClass);
        stream.WriteMeta(*_GetMeta<KQxHatchPattern>());
        stream.Write(9u, L"Nine", L"", DMeTypeCode::kVector, 0u);
        stream.Write(5u, L"Five", L"Text");
        WriteVector(stream, KQxHatchPattern::Lines{Line({1, 2}, 3, 4)});
        WriteVector(stream, Manager::Ids{5, 0});
    };
    // Loading must replace what the manager held, so this pattern is gone afterwards and can be
    // added again as new.
    Add(Hatch(L"Gone"));
    LoadEmbedded(StoreEmbedded(m_manager, StoredAs().Version<Manager>(0, write)), m_manager);

    EXPECT_EQ(Unmodified(5), KQxHatchPattern(L"Five", L"Text", {Line({1, 2}, 3, 4)}));
    // The restored solid fill is offered first, even though the stored list already names 0.
    EXPECT_THAT(m_manager.GetOfferedHatches(), ElementsAre(0, 5, 0));
    // New ids follow the highest one loaded, 9, and not the last one in the list, 5.
    Add(Hatch(L"Gone"));
    Add(Hatch(L"New"));
    EXPECT_THAT(IdsOf(m_manager.GetPatterns()), ElementsAre(0, 9, 5, 10, 11));
}

TEST_F(HatchPatternManagerTest, TheDatabaseBuildsPatternsBlankAndRefusesToCloneThem)
{
    const auto document = SampleDocument::Create();
    // Returns the place that the exception names, or an empty text if cloning went through, which
    // fails the comparisons below.
    const auto refusal = [&](const DMeMetaType* meta) {
        DMeSegment* segment = document->ModelSegment();
        try
        {
            DMeCloneCommander commander;
            static_cast<void>(meta->_Clone(meta->Construct(segment), meta->Construct(segment), commander));
        }
        catch (const HNxException& error)
        {
            EXPECT_EQ(error.Code(), 0xE0020325);
            return std::string(error.Source()) + ":" + std::to_string(error.Line());
        }
        return std::string();
    };
    EXPECT_EQ(refusal(_GetMeta<Line>()), "DMeMeta\\metaKQxHatchPattern:66");
    EXPECT_EQ(refusal(_GetMeta<KQxHatchPattern>()), "DMeMeta\\metaKQxHatchPattern:124");
    EXPECT_EQ(refusal(_GetMeta<Manager>()), "DMeMeta\\metaKQxHatchPatternManager:70");

    const DMeMetaType* meta = _GetMeta<KQxHatchPattern>();
    auto* blank = static_cast<KQxHatchPattern*>(meta->Construct(document->ModelSegment()));
    // The source has id 0xFFFF and the constructed pattern 0, so a blank that still has 0 shows
    // that the refusal came before its id was copied.
    const KQxHatchPattern source = Hatch(L"Brick");
    DMeCloneCommander commander;
    EXPECT_THROW(static_cast<void>(meta->_Clone(&source, blank, commander)), HNxException);
    EXPECT_EQ(blank->Id(), 0u);
}

} // namespace
