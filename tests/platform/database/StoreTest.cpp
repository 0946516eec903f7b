/*
 * Stores object graphs from one database, restores them into another and checks both the result
 * and the order of the steps that the objects went through. The sample classes append a word to
 * g_steps in their load, fix, restore and clone steps, and the tests compare that list. The Store
 * fixture holds the source database, the storage between and the restored database;
 * StoreAndRestore has to run before the last two have any content. Global hooks let a test act
 * inside a restore or clone step. Other tests damage the stored bytes, write container bytes by
 * hand, or copy objects with DMeCloneCommander.
 */
#include "host/SampleLibrary.h"
#include "host/model/SampleObject.h"
#include "platform/database/DMeDatabase.h"
#include "platform/database/DMeGuards.h"
#include "platform/database/DMeSegmentMigrator.h"
#include "platform/database/DMeSegmentType.h"
#include "platform/database/DMeTransactionManager.h"
#include "platform/database/DMeValueData.h"
#include "platform/os/Settings.h"
#include "platform/storage/CompoundFile.h"
#include "platform/util/HNxException.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/StoredForms.h"

#include <gmock/gmock.h>

#include <random>

using testing::ElementsAre;

namespace
{

struct Part;

std::vector<std::string> g_steps;
std::function<void(Part&)> g_onRestore;
std::function<void(Part& clone, DMeCloneCommander&)> g_onPostClone;

/// Version 1 stored only the weight, as an integer.
struct Part : SampleObject
{
    using SampleObject::SampleObject;
    const DMeMetaType* GetMeta() const override { return _GetMeta(this); }

    friend const DMeMetaType& _InitMeta(const Part*)
    {
        constexpr HNxGUID kGuid("7A000000-0000-0000-0000-000000000001");
        // The last argument is the current version, 2. Data stored as 1 goes through LoadMigrate,
        // data stored as 2 through Load, and data stored as 3 is refused.
        return kSampleLibrary.Persistent<Part, SampleObject, PLxColor>(L"Part", kGuid, 2);
    }

    void Save(DMeStream& stream) const
    {
        SaveBase(stream, *this);
        stream.Write(weight);
        WriteEmbedded(stream, color);
        WriteMap(stream, uses);
    }

    void Load(DMeStream& stream)
    {
        g_steps.push_back("load");
        LoadBase(stream, *this);
        stream.Read(weight);
        ReadEmbedded(stream, color);
        ReadMap(stream, uses);
    }

    // Takes the place of Load when the stored version is older than 2. Version 1 has neither color
    // nor uses, so both keep their defaults: reading them here would run into bytes that were not
    // written for them.
    void LoadMigrate(DMeStream& stream)
    {
        g_steps.push_back("load " + std::to_string(stream.StoredVersion()));
        LoadBase(stream, *this);
        // Names the stored type: reading into weight itself, as Load does, would take a double
        // where version 1 holds an int32_t. A stored 12 becomes 12.0.
        weight = stream.Read<int32_t>();
    }

    // Runs once the objects are loaded and turns stored references into pointers. Objects of
    // version 1 do not come through here, as the migration test's expected steps show, yet their
    // link still resolves.
    void FixPtrs(DMeMetaContext& context)
    {
        g_steps.push_back("fix");
        FixBase(context, *this);
        FixUp(context, uses);
    }

    HNxResult PostRestore(DMeMetaContext&)
    {
        g_steps.push_back("restore");
        if (g_onRestore)
            g_onRestore(*this);
        return {};
    }

    HNxResult PostRestoreMigrate(DMeMetaContext& context)
    {
        g_steps.push_back("restore old");
        // The context is null unless the segment's type has a step 4 for this class, so an object
        // in a segment without a type is passed over. An added object is counted by the migrator
        // that runs later.
        if (auto* migration = DMe::SegmentMigrationContextDMeRef(GetSegment(), context.GetMT(), 4))
            migration->Add(this);
        return {};
    }

    HNxResult Clone(Part* destination, DMeCloneCommander* commander) const
    {
        g_steps.push_back("clone");
        CloneBase(commander, *this, destination);
        CloneEmbedded(commander, color, destination->color);
        if (weight < 0)
            throw std::runtime_error("refused");
        return {};
    }

    HNxResult PostClone(const Part*, DMeCloneCommander* commander)
    {
        g_steps.push_back("post-clone");
        if (g_onPostClone)
            g_onPostClone(*this, *commander);
        return {};
    }

    double weight = 0;
    PLxColor color;
    DMeMap<DMeRef<Part>, int32_t> uses;
};

/// Has no step of its own after a load: its base's still run.
struct PlainPart : Part
{
    using Part::Part;
    const DMeMetaType* GetMeta() const override { return _GetMeta(this); }

    friend const DMeMetaType& _InitMeta(const PlainPart*)
    {
        constexpr HNxGUID kGuid("7A000000-0000-0000-0000-000000000002");
        return kSampleLibrary.Persistent<PlainPart, Part>(L"PlainPart", kGuid, 0);
    }
};

/// Fixes its pointers only where it was stored in version 0.
struct OlderLink : DMeIDed
{
    OlderLink() = default;
    explicit OlderLink(const DMeStream* stream) : DMeIDed(stream) {}
    const DMeMetaType* GetMeta() const override { return _GetMeta(this); }

    friend const DMeMetaType& _InitMeta(const OlderLink*)
    {
        constexpr HNxGUID kGuid("7A000000-0000-0000-0000-000000000003");
        return kSampleLibrary.Persistent<OlderLink, DMeIDed>(L"OlderLink", kGuid, 1);
    }

    void FixPtrsMigrate(DMeMetaContext& context)
    {
        g_steps.push_back("fix 0");
        FixBase(context, *this);
    }
};

struct Migrator : DMeSegmentMigrator
{
    using DMeSegmentMigrator::DMeSegmentMigrator;

    void Migrate(DMeSegmentMigrationContext& context) override
    {
        // The cast to a reference throws std::bad_cast for a context of another kind, so it also
        // checks what the migrator was handed. A step without a class still gets such a context,
        // with 0 objects.
        g_steps.push_back("migrate " +
                          std::to_string(dynamic_cast<DMeSegmentMigrationContextDMeRef&>(context).Objects()));
    }
};

StoredAs PartsOfVersion(uint16_t version)
{
    return StoredAs().Version<Part>(version, [](DMeStream& stream, const Part&) { stream.Write(12); });
}

class Store : public testing::Test
{
protected:
    // The steps and hooks are global and outlive the test. A hook left behind would run in the
    // next test with references to locals that are gone.
    ~Store() override
    {
        g_steps.clear();
        g_onRestore = nullptr;
        g_onPostClone = nullptr;
    }

    Part* AddRoot(DMeSegment* segment, const wchar_t* name)
    {
        auto* part = new (segment) Part(name);
        segment->SetRoot(part);
        return part;
    }

    Part* AddLazyRoot()
    {
        return AddRoot(m_source.CreateSegment(L"Lazy", nullptr, DMeDatabase::Loading::kOnDemand), L"Lazy");
    }

    static Part* RootOf(DMeDatabase& database, const wchar_t* segment)
    {
        return database.FindSegment(segment)->GetRoot().As<Part>().GetTarget();
    }

    // Returns the code of the restore, 0 for success; a failed store is reported but does not stop
    // the test. Clearing g_steps in between drops whatever was recorded before the restore.
    uint32_t StoreAndRestore(const DMeStoredTypes& storedTypes = {})
    {
        EXPECT_TRUE(m_source.Store(m_storage, storedTypes).IsSuccess());
        g_steps.clear();
        return m_restored.Restore(m_storage).Code();
    }

    DMeDatabase m_source;
    // Initialized from m_source, so m_source has to be declared above it.
    DMeSegment* m_primary = m_source.PrimarySegment();
    DMeSegment* m_other = m_source.CreateSegment(L"Other");
    CompoundStorage m_storage;
    DMeDatabase m_restored;
};

/// Runs a container operation under a meta context, on hand-made bytes.
template <class Container>
Container ReadContainer(const std::function<void(DMeStream&)>& write)
{
    struct Holder
    {
        void Load(DMeStream& stream)
        {
            if constexpr (requires { typename Container::key_type; })
                ReadMap(stream, container);
            else
                ReadVector(stream, container);
        }
        Container container;
    } holder;
    DMeStream output;
    write(output);
    const Bytes bytes = output.TakeBytes();
    DMeStream input(bytes);
    kSampleLibrary.Value<Holder>(L"Holder", HNxGUID::Random(), 0)._Load(&holder, input);
    return std::move(holder.container);
}

} // namespace

TEST_F(Store, KeepsFieldsPointersAndReferencesAcrossSegments)
{
    Part* a = AddRoot(m_primary, L"A \U0001F529");
    Part* b = AddRoot(m_other, L"B");
    a->weight = 1.5;
    a->color = PLxColor{0.25f, 0.5f, 0.75f, 1};
    a->SetLink(b);
    a->uses = {{b, 2}, {a, 1}};
    b->AddChild(new (m_other) SampleObject(L"Kept"));
    // A transient object is not stored, but its place among the children is: the restored list
    // reads back as the kept child and a null.
    b->AddChild(new (m_other) SampleObject(L"Transient"))->MarkTransient(true);
    const SampleObject outside(L"On the stack");
    b->SetLink(&outside);

    KQxXmlElement auxElement;
    auxElement.xml(L"<AuxData><Note text=\"kept\"/></AuxData>");
    a->SetObAuxData(std::make_shared<DMeAuxData>());
    a->GetObAuxData()->LoadFromXML(auxElement);

    ASSERT_EQ(StoreAndRestore(), 0u);
    // Each phase ends for both parts before the next begins, so a fix can rely on the objects of
    // both segments being loaded, and a restore step on their pointers being set. The plain
    // SampleObject child records nothing.
    EXPECT_THAT(g_steps, ElementsAre("load", "load", "fix", "fix", "restore", "restore"));
    const Part* newA = RootOf(m_restored, L"Primary");
    const Part* newB = RootOf(m_restored, L"Other");
    EXPECT_EQ(newA->Name(), a->Name());
    EXPECT_EQ(newA->weight, 1.5);
    EXPECT_EQ(newA->color, a->color);
    EXPECT_EQ(newA->Link().GetTarget(), newB);
    EXPECT_EQ(newA->uses, (DMeMap<DMeRef<Part>, int32_t>{{newA, 1}, {newB, 2}}));
    EXPECT_THAT(newB->Children(), ElementsAre(testing::NotNull(), nullptr));
    EXPECT_TRUE(newB->Link().IsNull());
    EXPECT_EQ(newB->GetSegment()->Guid(), m_other->Guid());

    KQxXmlElement parent;
    newA->GetObAuxData()->SaveToXML(parent);
    EXPECT_EQ(parent.begin()->xml(), auxElement.xml());
}

TEST_F(Store, ReadsAnOlderVersionAndRunsOnlyTheMigratorsOfTheSegmentType)
{
    const Migrator migrator(L"PartMigrator");
    DMeSegmentType type(L"Migrating", 1);
    type.AddMigrationStep({4, L"Parts", L"PartMigrator", _GetMeta<Part>()});
    // No object asks for step 5, so it must not show up in g_steps. Step 1 names a migrator that
    // does not exist, and the restore still has to succeed.
    type.AddMigrationStep({5, L"Never asked for", L"PartMigrator", _GetMeta<Part>()});
    type.AddMigrationStep({1, L"Nobody supplies it", L"MissingMigrator"});
    AddRoot(m_primary, L"Unbound")->SetLink(AddRoot(m_source.CreateSegment(L"Typed", &type), L"Bound"));

    ASSERT_EQ(StoreAndRestore(PartsOfVersion(1)), 0u);
    // Both parts are read as version 1, but the one in the primary segment finds no context, since
    // that segment has no type. The migrator therefore counts 1 object, not 2.
    EXPECT_THAT(g_steps, ElementsAre("load 1", "load 1", "restore old", "restore old", "migrate 1"));
    EXPECT_EQ(RootOf(m_restored, L"Primary")->weight, 12);
    EXPECT_EQ(RootOf(m_restored, L"Primary")->Link()->Name(), L"Bound");
    EXPECT_EQ(DMe::SegmentMigrationContext(m_restored.FindSegment(L"Typed"), _GetMeta<Part>(), 4), nullptr);
}

TEST_F(Store, AClassWithoutStepsOfItsOwnRunsThoseOfItsBaseAndOfItsOlderVersions)
{
    AddRoot(m_primary, L"Whole");
    m_primary->SetRoot(new (m_primary) PlainPart(L"Plain"), 1);
    new (m_primary) OlderLink();

    ASSERT_EQ(StoreAndRestore(StoredAs().Version<OlderLink>(0, [](DMeStream&, const OlderLink&) {})), 0u);
    EXPECT_THAT(g_steps, ElementsAre("load", "load", "fix", "fix", "fix 0", "restore", "restore"));
}

TEST_F(Store, RefusesANewerVersion)
{
    AddRoot(m_primary, L"Future");
    EXPECT_EQ(StoreAndRestore(PartsOfVersion(3)), DMeStream::kErrorCode);
}

TEST_F(Store, KeepsASegmentThatWasNeverLoadedAndItsReferences)
{
    Part* doomed = new (m_primary) Part(L"Doomed");
    AddRoot(m_primary, L"Target")->SetLink(doomed);
    Part* lazy = AddLazyRoot();
    lazy->SetLink(RootOf(m_source, L"Primary"));
    lazy->uses = {{doomed, 1}};
    ASSERT_EQ(StoreAndRestore(), 0u);
    ASSERT_FALSE(m_restored.FindSegment(L"Lazy")->IsLoaded());

    // Changes the primary segment while Lazy is still stored bytes. Its reference to Target must
    // survive, and the one to the deleted part must not end up at the newcomer.
    delete RootOf(m_restored, L"Primary")->Link().GetTarget();
    new (m_restored.PrimarySegment()) Part(L"Newcomer");
    ASSERT_TRUE(m_restored.Store(m_storage).IsSuccess());
    DMeDatabase third;
    ASSERT_TRUE(third.Restore(m_storage).IsSuccess());

    std::wstring alert;
    HNx::Settings().bugAlert = [&](std::wstring_view text) { alert = text; };
    {
        const DMePreventSegmentLoad guard(L"Not now");
        EXPECT_FALSE(third.LoadSegment(*third.FindSegment(L"Lazy")));
        EXPECT_THAT(alert, testing::HasSubstr(L"Not now"));
    }
    ASSERT_TRUE(third.LoadSegment(*third.FindSegment(L"Lazy")));
    EXPECT_EQ(RootOf(third, L"Lazy")->Link()->Name(), L"Target");
    EXPECT_TRUE(RootOf(third, L"Lazy")->uses.empty());
}

TEST_F(Store, SavesWhatWasAddedToASegmentThatWasNeverLoaded)
{
    AddLazyRoot();
    ASSERT_EQ(StoreAndRestore(), 0u);
    AddRoot(m_restored.PrimarySegment(), L"Holder")->SetLink(new (m_restored.FindSegment(L"Lazy")) Part(L"Added"));
    ASSERT_TRUE(m_restored.Store(m_storage).IsSuccess());

    DMeDatabase third;
    ASSERT_TRUE(third.Restore(m_storage).IsSuccess());
    EXPECT_EQ(RootOf(third, L"Primary")->Link()->Name(), L"Added");
    EXPECT_EQ(RootOf(third, L"Lazy")->Name(), L"Lazy");
}

TEST_F(Store, AFailedLoadOnDemandLeavesTheSegmentAsItWasStored)
{
    AddLazyRoot();
    ASSERT_EQ(StoreAndRestore(), 0u);
    // Set after the first restore, which leaves Lazy unloaded, so it runs in LoadSegment. It adds
    // an object before failing, and that object has to go along with the loaded ones.
    g_onRestore = [](Part& part) {
        new (part.GetSegment()) Part(L"Repair");
        DMeStream::ThrowError();
    };
    DMeSegment& lazy = *m_restored.FindSegment(L"Lazy");
    EXPECT_FALSE(m_restored.LoadSegment(lazy));
    EXPECT_TRUE(lazy.Objects().empty());

    CompoundStorage again;
    ASSERT_TRUE(m_restored.Store(again).IsSuccess());
    EXPECT_EQ(again, m_storage);
}

TEST_F(Store, WhatALoadRepairsIsNoPartOfTheOpenTransaction)
{
    AddRoot(m_primary, L"Broken");
    // The rename happens inside the open transaction, during the restore. Were it recorded there,
    // Abort would take the name back to Broken.
    g_onRestore = [](Part& part) { part.Rename(L"Repaired"); };
    DMeTransactionManager::Get().Begin();
    ASSERT_EQ(StoreAndRestore(), 0u);
    DMeTransactionManager::Get().Abort();
    EXPECT_EQ(RootOf(m_restored, L"Primary")->Name(), L"Repaired");
}

TEST_F(Store, ASegmentOfAnUnknownTypeKeepsItsVersionUntilItCanBeMigrated)
{
    {
        const DMeSegmentType earlier(L"Foreign", 2);
        m_source.CreateSegment(L"Foreign", &earlier);
    }
    ASSERT_EQ(StoreAndRestore(), 0u);
    // The type earlier is gone by now, so the segment has to carry its version 2 through this
    // restore and store without a type to go by.
    ASSERT_TRUE(m_restored.Store(m_storage).IsSuccess());

    const Migrator migrator(L"Migrator");
    DMeSegmentType later(L"Foreign", 3);
    later.AddMigrationStep({1, L"Done long ago", L"Migrator"});
    later.AddMigrationStep({2, L"Due", L"Migrator"});
    for (int opening = 0; opening < 2; ++opening)
    {
        DMeDatabase database;
        ASSERT_TRUE(database.Restore(m_storage).IsSuccess());
        ASSERT_TRUE(database.Store(m_storage).IsSuccess());
        // The first opening finds version 2, runs the step Due and skips step 1; the store then
        // writes version 3. The second opening finds nothing to run, and since g_steps is not
        // cleared in the loop, a single entry after both shows it.
        EXPECT_THAT(g_steps, ElementsAre("migrate 0"));
    }
}

TEST_F(Store, DamagedSegmentsGiveOnlyTheStreamError)
{
    Part* root = AddRoot(m_primary, L"Root");
    root->AddChild(new (m_primary) Part(L"Child"))->uses = {{root, 1}};
    root->AddChild(AddRoot(m_other, L"Elsewhere"))->SetLink(root);
    ASSERT_EQ(StoreAndRestore(), 0u);

    std::mt19937 random(1);
    for (auto& [name, stream] : m_storage.storages.at(L"Database").streams)
    {
        const Bytes good = stream;
        for (size_t position = 0; position < good.size(); ++position)
        {
            stream.assign(good.begin(), good.begin() + position);
            EXPECT_EQ(DMeDatabase().Restore(m_storage).Code(), DMeStream::kErrorCode);
            // Flips the lowest bit, then the lowest two, then takes a drawn value. Such a byte may
            // go unnoticed, and the drawn one may equal the original, so a successful restore is
            // allowed, provided that the primary segment has objects.
            for (const uint8_t value : {uint8_t(good[position] ^ 1), uint8_t(good[position] ^ 3), uint8_t(random())})
            {
                (stream = good)[position] = value;
                DMeDatabase database;
                if (const HNxResult result = database.Restore(m_storage); !result.IsSuccess())
                    EXPECT_EQ(result.Code(), DMeStream::kErrorCode);
                else
                    EXPECT_FALSE(database.PrimarySegment()->Objects().empty()) << position;
            }
        }
        stream = good;
    }
}

TEST(Containers, TrustNeitherCountNorCapacityNorCode)
{
    using enum DMeTypeCode;
    using Numbers = std::vector<int32_t>;
    // The bytes are the vector's code, its count, its capacity, the element code and the elements.
    // A count of 3 with a capacity of 1 gives three elements: the count decides.
    EXPECT_THAT(ReadContainer<Numbers>([](DMeStream& s) { s.Write(kVector, 3, 1, kInt32, 7, 8, 9); }),
                ElementsAre(7, 8, 9));
    // A capacity of 4,294,967,295 for one element must not be reserved; the vector ends with room
    // for 2.
    EXPECT_EQ(ReadContainer<Numbers>([](DMeStream& s) { s.Write(kVector, 1, 0xFFFFFFFFu, kInt32, 7); }).capacity(), 2u);
    EXPECT_THROW(ReadContainer<Numbers>([](DMeStream& s) { s.Write(kVector, 0x80000000u, 1, kInt32, 7); }),
                 HNxException);
    EXPECT_THROW(ReadContainer<Numbers>([](DMeStream& s) { s.Write(kMap, 0); }), HNxException);
    EXPECT_THROW(ReadContainer<Numbers>([](DMeStream& s) { s.Write(kVector, 1, 1, kFloat, 7); }), HNxException);

    using Map = std::map<int32_t, int32_t>;
    // For a key that comes twice, the first value stays: 5 maps to 1, and the 2 is dropped.
    EXPECT_EQ(ReadContainer<Map>([](DMeStream& s) { s.Write(kMap, 2, kInt32, kInt32, 5, 1, 5, 2); }), (Map{{5, 1}}));
}

TEST(Containers, AStoredIndexOfNothingOrOfAnotherClassGivesNull)
{
    SampleObject notAPart(L"Plain");
    const DMeAddrVector addresses{nullptr, &notAPart};
    const DMeMetaContext context(*_GetMeta<Part>(), nullptr, &addresses);
    // Three little-endian indexes of four bytes: 1, 2 and 1. Index 1 is notAPart, which fits a
    // SampleObject reference but no Part pointer; index 2 is past the end of the two addresses.
    const Bytes indexes{1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
    DMeStream stream(indexes);
    Part* wrongClass = nullptr;
    SampleObject* outOfRange = nullptr;
    DMeRef<SampleObject> right;
    stream.Read(wrongClass, outOfRange, right);
    EXPECT_FALSE(right.IsLoaded());

    FixUp(context, wrongClass, outOfRange, right);
    EXPECT_EQ(wrongClass, nullptr);
    EXPECT_EQ(outOfRange, nullptr);
    EXPECT_EQ(right.GetTarget(), &notAPart);
}

TEST_F(Store, MetaTypesConstructObjectsAndMigrationInstances)
{
    const DMeMetaType* meta = DMeMeta<Part>::Get();
    EXPECT_TRUE(_GetMeta<DMeIDed>()->IsMetaBaseOf(meta));
    EXPECT_FALSE(meta->IsMetaBaseOf(_GetMeta<SampleObject>()));
    EXPECT_EQ(meta->Construct(*m_primary, 0), nullptr);
    EXPECT_EQ(_GetMeta<DMeIDed>()->Construct(m_primary), nullptr);

    const auto* parts = static_cast<Part*>(static_cast<DMeVMeta*>(meta->Construct(*m_primary, 3)));
    EXPECT_EQ(parts[2].GetSegment(), m_primary);
    EXPECT_EQ(parts[2].GetMeta(), meta);

    const auto older = meta->MigrateInst(1);
    EXPECT_EQ(older->GetFlags(), 0xF58u);
    EXPECT_EQ(older->Version(), 1);
    EXPECT_EQ(older->CurrentInst(), meta);
}

TEST_F(Store, CloningFollowsOwnersAndMappedSegmentsAndSharesTheRest)
{
    Part* root = AddRoot(m_primary, L"Root");
    Part* child = root->AddChild(new (m_other) Part(L"Child"));
    Part* mapped = root->AddChild(new (m_primary) Part(L"Mapped"));
    Part* shared = new (m_other) Part(L"Shared");
    Part* substitute = new (m_restored.PrimarySegment()) Part(L"Substitute");
    root->color = PLxColor{1, 0, 0, 1};
    root->SetLink(new (m_primary) SampleObject(L"Referenced"));
    child->SetLink(shared);

    DMeCloneCommander commander;
    commander.Add(root);
    commander.Map(mapped, substitute);
    // What is cloned depends on how it is reached. Child is owned by root, so it is cloned though
    // its segment is not mapped. Referenced is merely linked but lies in the mapped segment.
    // Shared is linked and lies outside it, so the clone links to the same object. Mapped is
    // replaced by substitute.
    commander.MapSegment(m_primary, m_restored.PrimarySegment());
    ASSERT_TRUE(commander.CloneObjects().IsSuccess());

    EXPECT_THAT(g_steps, ElementsAre("clone", "clone", "post-clone", "post-clone"));
    const Part* clone = commander.CloneOf(root);
    EXPECT_EQ(clone->color, root->color);
    EXPECT_EQ(clone->Link()->GetSegment(), m_restored.PrimarySegment());
    EXPECT_THAT(clone->Children(), ElementsAre(commander.CloneOf(child), substitute));
    EXPECT_EQ(commander.CloneOf(child)->GetSegment(), m_restored.PrimarySegment());
    EXPECT_EQ(commander.CloneOf(child)->Link().GetTarget(), shared);
}

TEST_F(Store, APostCloneMayDeleteClonesAndAskForMore)
{
    Part* root = AddRoot(m_primary, L"Root");
    const Part* unwanted = root->AddChild(new (m_primary) Part(L"Unwanted"));
    const SampleObject* late = new (m_primary) SampleObject(L"Late");
    // The hook runs for the clone of root and deletes the other clone before its own turn, hence
    // two clone steps but one post-clone. Late is reached by nothing else, so CloneRef has to
    // clone it at this late point.
    g_onPostClone = [&](Part& clone, DMeCloneCommander& commander) {
        DMe::Delete(commander.CloneOf(unwanted));
        clone.SetLink(commander.CloneRef(DMeRef(late)));
    };

    DMeCloneCommander commander;
    commander.Add(root);
    commander.MapSegment(m_primary, m_other);
    ASSERT_TRUE(commander.CloneObjects().IsSuccess());
    EXPECT_THAT(g_steps, ElementsAre("clone", "clone", "post-clone"));
    EXPECT_EQ(commander.CloneOf(unwanted), nullptr);
    EXPECT_EQ(commander.CloneOf(root)->Link()->Name(), L"Late");
}

TEST_F(Store, ARefusedCloneLeavesNothingBehind)
{
    Part* root = AddRoot(m_primary, L"Root");
    root->AddChild(new (m_primary) Part(L"Refusing"))->weight = -1;

    DMeCloneCommander commander;
    commander.Add(root);
    commander.MapSegment(nullptr, m_other);
    // The commander passes the exception on instead of turning it into a result, and takes back
    // the clones made up to then, that of root included.
    EXPECT_THROW(commander.CloneObjects(), std::runtime_error);
    EXPECT_TRUE(m_other->Objects().empty());
    EXPECT_EQ(commander.CloneOf(root), nullptr);
}
