/*
 * Stores attribute sets, reads them back and checks what survives, through whole documents as well
 * as through single proxies kept in memory. The document tests edit attributes, call Reload and
 * look the objects up again, because the earlier references belong to the document before the
 * reload. Reload can be given writers that replace the regular stored form, which is how older and
 * damaged files are imitated. The segment type test runs in child processes because it depends on
 * a global setting.
 */
#include "platform/database/DMeSegmentType.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxException.h"
#include "tests/kq/attributes/AttributeFixture.h"
#include "tests/support/StoredForms.h"

using testing::ElementsAre;

namespace
{

using StorageTest = AttributeTest;
using Flags = ATxAttributeSet::StateFlagsEnum;

// The values are chosen to be easy to damage: an integer near the lower limit, a double with no
// exact decimal form, text with markup characters and a character beyond 16 bits, and bytes that
// include zero.
void AddEveryType(ATxAttributeSet& set)
{
    constexpr uint8_t kBytes[] = {0, 0xFF, 7};
    set.AddAttribute(L"Count")->GetData().SetInteger(-2147483647);
    set.AddAttribute(L"Ratio")->GetData().SetDouble(1.0 / 3);
    set.AddAttribute(L"Note")->GetData().SetString(L"<\U0001F529 & \u00E4>");
    set.AddAttribute(L"Stamp")->GetData().SetBytes(kBytes, sizeof kBytes);
}

// The flags are captured by value because the returned writer runs after this call has ended. It
// stores the given number in place of the set's own flags.
auto SetWithFlags(uint32_t flags)
{
    return [flags](DMeStream& stream, const ATxAttributeSet& set) {
        WriteVector(stream, set.GetAttributes());
        stream.Write(set.GetDisplayName(), flags);
    };
}

TEST_F(StorageTest, AnotherProcessFindsTheAttributesByObjectPatternAndXPath)
{
    const std::wstring path = m_folder.Path(L"Part.kqd");
    InAnotherProcess([&] {
        for (const KQxPathedObject& object : {Body(1), Face(2, 1)})
        {
            AddEveryType(SampleAttributes::AddSet(object, L"Lasting"));
            // The third argument makes this set transient, so it must not reach the file. The
            // count of one set per proxy below depends on that.
            AddEveryType(SampleAttributes::AddSet(object, L"Passing", true));
        }
        ASSERT_TRUE(m_document->Save(path).IsSuccess());
    });

    m_document = SampleDocument::Open(path);
    ASSERT_TRUE(m_document);
    ATxAttributeSet expected;
    AddEveryType(expected);
    ATxMatches proxies;
    for (const KQxPathedObject& object : {Body(1), Face(2, 1)})
    {
        ATxProxy* proxy = Find(object).second;
        ASSERT_TRUE(proxy && proxy->GetAttributeSets().size() == 1);
        for (const ATxAttribute* attribute : expected.GetAttributes())
            EXPECT_EQ(proxy->FindAttributeSet(L"Lasting")->FindAttribute(attribute->GetName())->GetData(),
                      attribute->GetData());
        proxies.push_back({.proxy = proxy});
    }

    ATxMatches byPattern, byXPath;
    // The pattern is in lower case while the attribute is named Stamp, so the match has to ignore
    // case.
    EXPECT_EQ(Manager().QueryProxies(L"", {.matchName = true, .valid = true, .name = L"sta*"}, byPattern), S_OK);
    // Bytes appear as Base64 in the XML that the path is evaluated on: 00 FF 07 splits into the
    // six-bit groups 0, 15, 60 and 7, which are written A, P, 8 and H.
    EXPECT_EQ(Manager().QueryProxiesByXPath(L"Lasting/Stamp[.='AP8H']", false, byXPath), S_OK);
    EXPECT_EQ(byPattern, proxies);
    EXPECT_EQ(byXPath, proxies);
    expected.EraseAllAttributes();
}

TEST_F(StorageTest, WhatIsTransientOrRemovedLeavesNothingInTheFile)
{
    ATxAttributeSet& kept = SampleAttributes::AddSet(Body(0), L"Kept");
    kept.AddAttribute(L"Passing")->MarkTransient(true);
    kept.AddAttribute(L"Lasting");
    SampleAttributes::AddSet(Body(0), L"Passing", true).AddAttribute(L"Secret");
    SampleAttributes::AddSet(Body(1), L"Orphan").AddAttribute(L"N");
    Root().DeleteProxy(Find(Body(1)).second);
    const ATxAttributeSet& last = SampleAttributes::AddSet(Body(2), L"Last");
    // This was the proxy's only set. A single proxy is expected after the reload, so neither this
    // one nor the deleted one may come back empty.
    Find(Body(2)).second->RemoveAttributeSet(&last);

    Reload();
    ASSERT_EQ(Root().Proxies().size(), 1u);
    const ATxAttributeSet& set = *Root().Proxies()[0]->GetAttributeSets().at(0);
    EXPECT_THAT(set.GetAttributes(), ElementsAre(set.FindAttribute(L"Lasting")));
    // The manager, one proxy, one set and one attribute make four. Counting the segment's objects
    // also catches leftovers that no list refers to any more.
    EXPECT_EQ(Root().GetSegment()->Objects().size(), 4u);
}

TEST_F(StorageTest, ACopyThatTheHostKeepsInTheAttributeSegmentIsSaved)
{
    constexpr uint32_t kKeptRoot = 7;
    SampleAttributes::AddSet(Body(0), L"Data").AddAttribute(L"N");
    ATxMatches copies;
    ASSERT_EQ(Manager().CopyAttributeSetsOf(Body(0), Root().GetSegment(), copies, false), S_OK);
    // The root is entered in the model segment but refers to a set in the attribute segment. Once
    // the proxy is deleted, this entry keeps the copy reachable, and saving has to follow it.
    m_document->ModelSegment()->SetRoot(copies.at(0).set, kKeptRoot);
    Root().DeleteProxy(Root().Proxies().at(0));

    Reload();
    Reload();
    const auto kept = m_document->ModelSegment()->GetRoot(kKeptRoot).As<ATxAttributeSet>();
    ASSERT_TRUE(kept.HasTarget());
    EXPECT_NE(kept->FindAttribute(L"N"), nullptr);
    EXPECT_EQ(Root().GetSegment()->Objects().size(), 3u);
}

TEST(StoredFormTest, AProxyHasItsFieldsInTheirOrder)
{
    const HNxGUID namedGuid = HNxGUID::Random(), spareGuid = HNxGUID::Random();
    const Bytes key{1, 2, 3};
    ATxProxy proxy(-2, key, false);
    proxy.GetNamedObject() = {true, namedGuid, L"Seat"};
    proxy.GetSpare() = {true, spareGuid, L"Spare"};
    // The two pairs are stored in opposite orders, the named object as name and then GUID, the
    // spare one as GUID and then name. Making them alike would look tidier but would break the
    // stored form.
    const auto byHand = [&](DMeStream& stream, const ATxProxy&) {
        stream.Write(uint32_t{0x30000002}, uint32_t{0}, true, std::wstring(L"Seat"), namedGuid);
        WriteVector(stream, key);
        stream.Write(false, int32_t{-2}, true, spareGuid, std::wstring(L"Spare"));
    };
    EXPECT_EQ(StoreEmbedded(proxy), StoreEmbedded(proxy, StoredAs().Version<ATxProxy>(0, byHand)));
}

TEST_F(StorageTest, AKeyKeepsTheCapacityThatItWasStoredWithAndACopyHasNoMore)
{
    // A key of a few bytes lies in the proxy; a longer one does not.
    for (const Bytes& key : {Bytes{1, 2, 3}, Bytes(12, 9)})
    {
        const auto withCapacity = [&](size_t capacity) {
            return [&key, capacity](DMeStream& stream, const ATxProxy&) {
                std::vector<uint8_t> stored;
                stored.reserve(capacity);
                stored.assign(key.begin(), key.end());
                stream.Write(uint32_t{0x30000002}, uint32_t{0}, false);
                WriteVector(stream, stored);
                stream.Write(false, int32_t{5}, false, HNxGUID(), std::wstring());
            };
        };
        const ATxProxy source(5, key, false);
        const auto storedWith = [&](size_t capacity) {
            return StoreEmbedded(source, StoredAs().Version<ATxProxy>(0, withCapacity(capacity)));
        };
        ATxProxy loaded(nullptr);
        // Keys of 3 and 12 bytes are stored with capacities of 6 and 24. Storing the loaded proxy
        // again must give 6 and 24, whereas the copy made below is stored with 3 and 12.
        LoadEmbedded(storedWith(2 * key.size()), loaded);
        EXPECT_TRUE(std::ranges::equal(loaded.Key(), key));
        EXPECT_EQ(StoreEmbedded(loaded), storedWith(2 * key.size()));

        ATxProxy* copy = nullptr;
        ASSERT_EQ(Root().CopyProxyInto(&loaded, copy), S_OK);
        EXPECT_EQ(StoreEmbedded(*copy), storedWith(key.size()));
    }
}

TEST(StoredFormTest, AProxyCutShortIsRefusedAndOneDamagedLoadsOrIsRefused)
{
    // Any other exception, or a crash, fails.
    const auto loads = [](ByteView bytes) {
        ATxProxy loaded(nullptr);
        try
        {
            LoadEmbedded(bytes, loaded);
            return true;
        }
        catch (const HNxException&)
        {
            return false;
        }
    };
    for (const Bytes& key : {Bytes{1, 2, 3}, Bytes(12, 9)})
    {
        const Bytes good = StoreEmbedded(ATxProxy(5, key, false));
        ASSERT_TRUE(loads(good));
        for (size_t position = 0; position < good.size(); ++position)
        {
            EXPECT_FALSE(loads(ByteView(good).first(position))) << position;
            for (const uint8_t change : {0x01, 0x80, 0xFF})
            {
                Bytes damaged = good;
                damaged[position] ^= change;
                // The answer is ignored because a changed byte in the key, for example, still
                // makes a valid proxy. What counts is that nothing but HNxException leaves the
                // load.
                static_cast<void>(loads(damaged));
            }
        }
    }
}

TEST_F(StorageTest, TheHostsFieldsSurviveASaveAndAClone)
{
    AddEveryType(SampleAttributes::AddSet(Face(1), L"Data"));
    ATxProxy& named = *Root().Proxies()[0];
    const HNxGUID guid = HNxGUID::Random(), revision = Root().GetRevisionGUID();
    named.GetNamedObject() = {true, guid, L"Seat"};
    named.GetSpare() = {true, guid, L"Spare"};
    named.GetAttributeSets()[0]->SetStateFlag(Flags::kIsCopy);
    AddProxy(Body(0))->GetNamedObject() = {false, guid, L"Not stored"};
    const std::wstring xml = XmlOf(&named);

    Reload();
    DMeCloneCommander commander;
    commander.Add(&Root());
    commander.MapSegment(Root().GetSegment(), m_document->ModelSegment());
    ASSERT_TRUE(commander.CloneObjects().IsSuccess());
    ATxProxyMgr& clone = *commander.CloneOf(&Root());
    EXPECT_EQ(Root().GetRevisionGUID(), revision);
    EXPECT_NE(clone.GetRevisionGUID(), revision);
    EXPECT_EQ(clone.RefCtxt().Blob(), Root().RefCtxt().Blob());

    ATxProxy& twice = *clone.Proxies().at(0);
    EXPECT_EQ(twice.GetSegment(), m_document->ModelSegment());
    EXPECT_EQ(XmlOf(&twice), xml);
    EXPECT_THAT(twice.GetNamedObject(), testing::FieldsAre(true, guid, L"Seat"));
    EXPECT_THAT(twice.GetSpare(), testing::FieldsAre(true, guid, L"Spare"));
    EXPECT_TRUE(twice.GetAttributeSets()[0]->GetStateFlag(Flags::kIsCopy));
    // What is not stored comes back as a new random GUID.
    EXPECT_THAT(clone.Proxies().at(1)->GetNamedObject(),
                testing::FieldsAre(false, testing::AllOf(testing::Ne(guid), testing::Ne(HNxGUID())), L""));
}

TEST_F(StorageTest, Version0HasNeitherFlagsNorARevision)
{
    SampleAttributes::AddSet(Face(0), L"Old").AddAttribute(L"N");
    const std::wstring xml = XmlOf(Root().Proxies()[0]);
    Reload(StoredAs()
               .Version<ATxAttributeSet>(0, SetWithFlags(3))
               .Version<ATxProxyMgr>(0, [](DMeStream& stream, const ATxProxyMgr& root) {
                   WriteVector(stream, root.Proxies());
                   WriteEmbedded(stream, const_cast<ATxProxyMgr&>(root).RefCtxt());
               }));

    const ATxProxy* proxy = Find(Face(0)).second;
    ASSERT_EQ(XmlOf(proxy), xml);
    EXPECT_FALSE(proxy->GetAttributeSets()[0]->GetStateFlag(static_cast<Flags>(3)));
    // The version 0 manager was written without a revision, and loading leaves the default GUID
    // instead of making up a random one.
    EXPECT_EQ(Root().GetRevisionGUID(), HNxGUID());
}

TEST_F(StorageTest, FlagsAndTypesThatOnlyAFileCanBringAreKept)
{
    SampleAttributes::AddSet(Body(0), L"Data").AddAttribute(L"List");
    Reload(StoredAs()
               .Version<ATxAttributeSet>(1, SetWithFlags(4))
               .Version<ATxAttribute>(0, [](DMeStream& stream, const ATxAttribute& attribute) {
                   stream.Write(attribute.GetName(), int32_t{0x3905});
               }));
    Manager();
    // No writers are passed this time, so the loaded flags and type are stored in the regular form
    // and must survive that too.
    Reload();

    ATxAttributeSet& set = *Root().Proxies().at(0)->GetAttributeSets().at(0);
    EXPECT_TRUE(set.SetStateFlag(Flags::kHostFlag4));
    EXPECT_FALSE(set.ResetStateFlag(Flags::kHostFlag4));
    const ATxValue& value = set.GetAttributes().at(0)->GetData();
    EXPECT_EQ(value.Type(), ATxValueType::IntegerArrayType);
    EXPECT_NE(value, ATxValue(value));
    EXPECT_THAT(XmlOf(Root().Proxies()[0]), testing::HasSubstr(L"<Data><List/></Data>"));
}

TEST_F(StorageTest, RepeatedAndEmptyEntriesOfADamagedListAreDropped)
{
    SampleAttributes::AddSet(Body(0), L"Data").AddAttribute(L"N");
    Reload(StoredAs().Version<ATxAttributeSet>(1, [](DMeStream& stream, const ATxAttributeSet& set) {
        const DMeVMeta* attribute = set.GetAttributes()[0];
        // Of the four entries only the first is kept: the second is null, the third is a set and
        // not an attribute, and the last repeats the first.
        WriteVector(stream, std::vector<const DMeVMeta*>{attribute, nullptr, &set, attribute});
        stream.Write(set.GetDisplayName(), 0);
    }));
    EXPECT_EQ(Root().Proxies().at(0)->GetAttributeSets().at(0)->GetAttributes().size(), 1u);
}

TEST_F(StorageTest, AnImpossibleCountFailsTheLoadAndLeavesTheManagerUnready)
{
    SampleAttributes::AddSet(Body(0), L"Data");
    Reload(StoredAs().Version<ATxAttributeSet>(1, [](DMeStream& stream, const ATxAttributeSet&) {
        // Announces nearly 2^32 elements and supplies none, so the load has to fail on the count
        // instead of delivering an empty list.
        stream.Write(DMeTypeCode::kVector, uint32_t{0xFFFFFFF0}, uint32_t{0xFFFFFFF0});
    }));
    EXPECT_FALSE(Host().OpenSegment());
    EXPECT_EQ(Find(Body(0)).first, E_UNEXPECTED);
    EXPECT_THAT(TakeReportedCodes(), testing::Contains(DMeBaseStream::kErrorCode));
}

TEST(SegmentTypeTest, NamesItsMigratorExceptInTheApiOnlyMode)
{
    // Hands the number of steps back as the exit code of the child process. The setting must be in
    // place before the segment type is first requested.
    const auto stepCount = [](bool apiOnly) {
        HNx::Settings().apiOnly = apiOnly;
        // Requested twice in all, so that a migrator added on each request would show up as 2
        // instead of 1.
        KQxIFxAttribHost::AttribSegType();
        std::_Exit(static_cast<int>(KQxIFxAttribHost::AttribSegType()->MigrationSteps().size()));
    };
    // This style starts the test program afresh for each check, so the child inherits no segment
    // type from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(stepCount(false), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(stepCount(true), testing::ExitedWithCode(0), "");
}

} // namespace
