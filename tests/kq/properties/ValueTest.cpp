/*
 * Tests single property values, from the variant that holds one up to the property with its
 * original and its override. The variant tests need no document and check conversion, equality and
 * emptiness. The others change properties of the open document and look at what follows: the
 * revision id, events, recorded changes, dates and dumps. Several tests run their steps on one
 * property in sequence, so a later expectation often rests on the state an earlier step left
 * behind.
 */
#include "kq/properties/KQxPropertyDates.h"
#include "kq/properties/KQxPropertyEvent.h"
#include "kq/properties/KQxPropertyMgrUtil.h"
#include "kq/properties/KQxPropertyOverrideUtil.h"
#include "platform/database/DMeMetaType.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxPref_Reg.h"
#include "tests/kq/properties/PropertyFixture.h"
#include "tests/support/EnvironmentVariable.h"

#include <cmath>
#include <thread>

namespace
{

using PropertyValueTest = PropertyTest;

KQxPropVariant Holding(eKQxPropertyType valueType, const PROPVARIANT& value)
{
    // The constructor fixes the kind and the assignment does the converting, so the two steps
    // cannot be merged into one.
    KQxPropVariant holder(valueType);
    holder = value;
    return holder;
}

TEST(PropVariantTest, AnAssignmentKeepsTheKindAndNeverTakesANumberForAPointer)
{
    uint8_t byte = 0;
    // The size of a CLIPDATA counts its four-byte format as well, so 3 would leave a data length
    // of minus one. The holder must come out empty.
    CLIPDATA tooShort{3, 0, &byte};
    const struct
    {
        eKQxPropertyType holder;
        ScopedVariant source;
        bool isCompatible;
        const wchar_t* result;
    } cases[] = {
        {PT_Integer, Number(VT_I2, &PROPVARIANT::iVal, -1), true, L"[VT_I4](-1)"},
        {PT_String, ScopedVariant::FromText("naïve"), true, L"[VT_LPWSTR](\"naïve\")"},
        {PT_String, ScopedVariant::FromGuid(kForeign), true,
         L"[VT_LPWSTR](\"{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}\")"},
        {PT_Variant, ScopedVariant::FromBstr(L"b"), true, L"[VT_LPWSTR](\"b\")"},
        {PT_Variant, ScopedVariant::FromDouble(2.5), true, L"[VT_R8]2.5"},
        {PT_String, ScopedVariant::FromDouble(2.5), false, L"[VT_LPWSTR](\"\")"},
        {PT_Clsid, ScopedVariant::FromInt(1), false, L"[VT_CLSID](0-0-0-0)"},
        {PT_Integer, Text(L"1"), false, L"[VT_I4](0)"},
        {PT_String, Vector(VT_LPWSTR, {Text(L"a")}), false, L"[VT_LPWSTR](\"\")"},
        {PT_Variant, Vector(VT_I4, {ScopedVariant::FromInt(1)}), false, L"[???]"},
    };
    // An incompatible source leaves the empty value of the holder's own kind: 2.5 put into a text
    // gives "", and a text put into an integer gives 0, even if it reads "1".
    for (const auto& [valueType, source, isCompatible, result] : cases)
    {
        EXPECT_EQ(KQxPropVariant(valueType).Compatible(source), isCompatible) << result;
        EXPECT_EQ(KQxProperty::DumpVariant(Holding(valueType, source)), result);
    }
    EXPECT_TRUE(Holding(PT_ClipData, {.vt = VT_CF, .pclipdata = &tooShort}).IsNull());

    KQxPropVariant blob = Holding(PT_Blob, Blob({1, 2}));
    // The source is the holder's own memory, so it must be copied before the old value is
    // released.
    blob = blob.Get();
    EXPECT_TRUE(blob.IsEqual(Holding(PT_Blob, Blob({1, 2}))));
}

TEST(PropVariantTest, EqualityIsStricterThanEmptiness)
{
    const KQxPropVariant empty = Holding(PT_String, ScopedVariant::FromBstr(L""));
    // An empty text and one that was never set both count as null, but they are not equal, so null
    // on both sides does not prove equality.
    EXPECT_TRUE(empty.IsNull() && KQxPropVariant(PT_String).IsNull());
    EXPECT_FALSE(empty.IsEqual(KQxPropVariant(PT_String)));
    EXPECT_FALSE(
        Holding(PT_Boolean, ScopedVariant::FromInt(1)).IsEqual(Holding(PT_Boolean, ScopedVariant::FromBool(true))));
    EXPECT_FALSE(Holding(PT_ClipData, Picture({1}, 2)).IsEqual(Holding(PT_ClipData, Picture({1}, 3))));
    // Negative zero compares equal to zero and is therefore null. NaN compares unequal to
    // everything, so it counts as a value.
    EXPECT_TRUE(Holding(PT_Double, ScopedVariant::FromDouble(-0.0)).IsNull());
    EXPECT_FALSE(Holding(PT_Double, ScopedVariant::FromDouble(NAN)).IsNull());
    // Only the low 32 bits belong to a VT_I4. The bits above the 5 and the second word are
    // leftovers that a comparison of the whole memory would trip over.
    EXPECT_TRUE(Holding(PT_Integer, {.vt = VT_I4, .words = {0xFFFFFFFF00000005, 1}})
                    .IsEqual(Holding(PT_Integer, ScopedVariant::FromInt(5))));
}

TEST_F(PropertyValueTest, AChangeDirtiesRenewsTheRevisionAndIsReported)
{
    Reopen(m_document);
    Root();
    Reopen(m_document);
    const GUID before = Tracked(kPartRevisionId).RawDataClsid();
    Title().Value();
    // Looking up a property and reading its value must not mark the database as changed.
    EXPECT_EQ(m_document->Database().Changes(), 0U);

    std::vector<GUID> seen;
    const DMeSubscription events(&Root(), DMeNotifier::kBefore | DMeNotifier::kAfter, [&](DMeEvent& event, uint64_t) {
        if (const auto* revision = dynamic_cast<KQxPropertyEvent*>(&event))
            seen.push_back(revision->Property()->RawDataClsid());
    });
    Title().Value(L"Bracket");
    // The event before the change still sees the old revision and the one after it sees the new,
    // so the revision is renewed between the two.
    EXPECT_EQ(seen, (std::vector{before, Support().LatestRevision()}));
    EXPECT_NE(Support().LatestRevision(), before);
    EXPECT_EQ(m_document->Database().Changes(), DMeDatabase::kPropertiesChanged);
    // Only the title is reported; the renewed revision id adds no entry of its own.
    EXPECT_EQ(Support().TakeChanges(), std::vector{KQxPropertyChangeData(L"", kValueChanged, kSummary, L"Title")});

    // A picture is only marked, and a temporary change posts no event.
    Tracked(kPartIcon).RawDataClipData(*Picture({1}).pclipdata);
    EXPECT_TRUE(Tracked(kPartIcon).IsStateModified() && TakeChangeTypes().empty());
    Support().SetMakingTempPropChanges(true);
    Title().Value(L"Other");
    // A temporary change still renews the revision, while the number of recorded events stays at
    // two.
    EXPECT_NE(Support().LatestRevision(), seen.back());
    EXPECT_EQ(seen.size(), 2U);
    // The document goes while the subscription is still alive, so the subscription must bear
    // outliving its notifier.
    m_document.reset();
}

TEST_F(PropertyValueTest, AnOverrideLiesOnTopOfTheOriginal)
{
    KQxProperty& status = Tracked(kDesignStatus);
    status.RawDataInt(1);
    // A double is no match for an integer property, so no override comes into being.
    status.SetRawDataDouble(2.0, kOverride);
    EXPECT_FALSE(status.HasOverride());

    status.SetRawDataInt(-5, kOverride);
    std::wstring original;
    EXPECT_TRUE(status.Formula(original, kOriginal));
    // This is two texts in a row: the original "1" and the visible override "-5".
    EXPECT_EQ(original + status.Value(), L"1-5");
    status.Clear(kOverride);
    EXPECT_EQ(status.RawDataInt(), 1);
    // Taking the override away uncovers the 1 and does not mark the property for deletion.
    // Clearing the original does.
    EXPECT_FALSE(status.Formula(original, kOverride) || status.MarkedForDelete());
    status.Clear();
    EXPECT_TRUE(status.IsNull() && status.MarkedForDelete());

    KQxProperty& subtype = Tracked(31);
    subtype.SetValue(kForeign.ToBracedString(), kOverride);
    // This property takes no override, and the value goes to the original instead.
    EXPECT_TRUE(!subtype.HasOverride() && subtype.RawDataClsid() == kForeign);
}

TEST_F(PropertyValueTest, TextsAreReadAndWrittenByKind)
{
    // The order of the rows matters, as properties keep their value from row to row: the
    // unreadable cost shows the amount set just before it. A number is read up to the first
    // character that does not fit, so " -42x" gives -42, and one that is too large stops at the
    // limit of 32 bits.
    const std::tuple<PROPID, std::wstring, const wchar_t*> cases[] = {
        {kDesignStatus, L" -42x", L"-42"},
        {kDesignStatus, L"99999999999", L"2147483647"},
        {kMass, L"2.50", L"2.5"},
        {44, L"tRuE", L"Yes"},
        {44, L"xyz", L"No"},
        {kCost, L"1234.5", L"$1,234.50"},
        {kCost, L"unreadable", L"$1,234.50"},
        {kCost, L"0", L""},
        {31, std::wstring(300, L'{'), L"{00000000-0000-0000-0000-000000000000}"},
        {kPartIcon, L"", L"(not shown as text)"},
        {11, L"abc", L"(not shown as text)"},
    };
    for (const auto& [id, text, shown] : cases)
    {
        Tracked(id).Value(text);
        EXPECT_EQ(Tracked(id).Value(), shown) << text;
    }
    EXPECT_EQ(Root().Property(kSummary, kThumbnail)->Value(), L"(none)");
}

TEST_F(PropertyValueTest, DatesAreLocalDaysUnlessTheThreadAsksForTheOlderBehaviour)
{
    HNx::Settings().timeZone = "Europe/Berlin";
    // In May Berlin is two hours ahead of UTC, so 22:30 on the 2nd is 00:30 on the 3rd there. The
    // stored value is midnight of that local day.
    HNx::Settings().clock = [] { return Time(2043, 5, 2, 22, 30); };
    KQxProperty& date = Tracked(11);
    EXPECT_EQ(date.Value(), L"");
    date.SetToNow();
    EXPECT_EQ(date.RawDataFileTime(), Time(2043, 5, 3));

    SetPreTuvoDatePropertyBehavior(true);
    // The switch belongs to the thread that sets it, so a new thread starts without it.
    std::thread([] { EXPECT_FALSE(GetPreTuvoDatePropertyBehavior()); }).join();
    date.SetToNow();
    // The older behaviour stores the exact moment in UTC and turns it into a local day only for
    // display. Without it the same value is shown as it is stored, hence the 2nd.
    EXPECT_EQ(date.RawDataFileTime(), Time(2043, 5, 2, 22, 30));
    EXPECT_EQ(date.Value(), L"5/3/2043");
    SetPreTuvoDatePropertyBehavior(false);
    EXPECT_EQ(date.Value(), L"5/2/2043");

    HKEY key;
    HNxPref_Reg::OpenKey(HNxUtil::GetSystemKey(), HNxUtil::GetSystemPreferencesKeyString(), key);
    HNxPref_Reg::CreateKey(HKEY(key), L"Transcript", key);
    ASSERT_EQ(HNxPref_Reg::Write(key, L"MorvelinDateString", L"some day"), HNxPref_Reg::kSuccess);
    const EnvironmentVariable customDate("MORVELIN_USECUSTOMDATE", "1");
    // The date string is cached, so the new setting has no effect until the reset.
    EXPECT_EQ(date.Value(), L"5/2/2043");
    KQxProperty::ResetMorvelinDateString();
    EXPECT_EQ(date.Value(), L"some day");
}

TEST_F(PropertyValueTest, OnlyACustomPropertyChangesItsTypeAndNames)
{
    Title().ChangeTypeAndValue(ScopedVariant::FromInt(3));
    Title().Name(L"Heading");
    Title().InternalName(L"Heading");
    // A predefined property takes the number as its value but still reports text as its kind, and
    // it keeps both names.
    EXPECT_EQ(Title().RawDataInt(), 3);
    EXPECT_TRUE(Title().PropertyValueType() == PT_String && Title().Name() == L"Title" &&
                Title().InternalName() == L"Title");

    KQxProperty& custom = AddText(L"Old", L"text");
    // Making the property has recorded a change of its own, which is dropped here so that the next
    // list holds only the two that follow.
    TakeChangeTypes();
    custom.ChangeTypeAndValue(PT_Integer, L"7");
    custom.InternalName(L"New");
    EXPECT_EQ(TakeChangeTypes(), (std::vector{kValueAndTypeChanged, kValueChanged}));
    EXPECT_TRUE(Custom().Property(L"new") == &custom && !Custom().Property(L"Old"));

    custom.SetRawDataInt(9, kOverride);
    // Both layers are converted, the 7 below and the 9 on top. Otherwise clearing the override
    // would uncover a value of the wrong kind.
    KQxPropertyOverrideUtil::PropertyTypeChangeIntToDouble(&custom);
    double original = 0;
    EXPECT_TRUE(custom.PropertyValueType() == PT_Double && custom.GetRawDataDouble(original, kOriginal));
    EXPECT_EQ(std::pair(original, custom.RawDataDouble()), std::pair(7.0, 9.0));
}

TEST_F(PropertyValueTest, APredefinedIntegerIsConvertedOnceAndAnyClearingKeepsTheKind)
{
    KQxProperty& status = Tracked(kDesignStatus);
    status.RawDataInt(7);
    KQxPropertyOverrideUtil::PropertyTypeChangeIntToDouble(&status);
    // The second call finds a double and must leave it alone; the 7 may not be read as an integer
    // again.
    KQxPropertyOverrideUtil::PropertyTypeChangeIntToDouble(&status);
    EXPECT_EQ(status.RawDataDouble(), 7.0);

    status.Clear(KQxProperty::EProptyFlag{2});
    // Clearing empties the value but does not undo the conversion.
    EXPECT_TRUE(status.IsNull() && status.PropertyValueType(kOriginal) == PT_Double);
}

TEST_F(PropertyValueTest, AValueMayBeSetFromThePropertysOwnMemory)
{
    KQxProperty& blob = *Custom().CreateCustomProperty(L"Blob", Blob({1, 2, 3}));
    // The new value starts at the second byte of the buffer it replaces, so the bytes 2 and 3 must
    // be copied before the buffer is freed. The next three calls hand the property its own value
    // in other ways.
    blob.RawDataBlob({2, blob.RawDataBlob().data + 1});
    blob.Value(&blob, true);
    blob.PropVariant(blob.PropVariant());
    blob.ChangeTypeAndValue(blob.PropVariant());
    const KQxBLOB held = blob.RawDataBlob();
    EXPECT_EQ(Bytes(held.data, held.data + held.size), (Bytes{2, 3}));
}

TEST_F(PropertyValueTest, OverridesBecomeOriginalsWithoutLoss)
{
    // The number is compared exactly later on, so it must not pass through a rounded display text.
    Tracked(kMass).SetRawDataDouble(1e-12, kOverride);
    Tracked(11).SetRawDataFileTime(Time(1969, 7, 20), kOverride);
    Title().SetValue(L"=<Part Number>!", kOverride);
    KQxProperty& changed = AddText(L"Changed", L"text");
    // The override has another type than the original text, which therefore has to take on the
    // type too. A currency counts ten-thousandths, so 12345 is 1.2345.
    changed.ChangeTypeAndValue(ScopedVariant::FromCurrency({12345}), kOverride);

    KQxPropertyMgrUtil::ConvertOverridePropertiesToOriginal(&Root());
    EXPECT_FALSE(Tracked(kMass).HasOverride() || Title().HasOverride() || changed.HasOverride());
    EXPECT_EQ(Tracked(kMass).RawDataDouble(), 1e-12);
    EXPECT_EQ(Tracked(11).RawDataFileTime(), Time(1969, 7, 20));
    // The formula is resolved before it is moved: the part number is empty, and only the "!"
    // remains.
    EXPECT_EQ(Title().Formula(), L"!");
    EXPECT_EQ(changed.RawDataCurrency().int64, 12345);
}

TEST_F(PropertyValueTest, DumpsShowStatesAndValues)
{
    KQxProperty& property = AddText(L"Note", L"hello");
    DMeDumpAttrs attributes;
    property.Dump_Attributes(attributes);
    using Texts = std::vector<std::wstring>;
    EXPECT_EQ(attributes.ValuesOf(L"%FN7State"), (Texts{L"KQx_Created", L"KQx_Modified"}));
    EXPECT_EQ(attributes.ValuesOf(L"PropVariant"), Texts{L"[VT_LPWSTR](\"hello\")"});
    EXPECT_EQ(property.GetMeta()->Base()->Name(), L"KQxPropertyState");

    Root().GetPropertyManager(L"1")->Delete(true);
    Root().Dump_Attributes(attributes);
    EXPECT_EQ(attributes.ValuesOf(L"OnDisk"), Texts{L"OnDisk"});
    EXPECT_EQ(attributes.Attributes().back().rows, DMeDumpAttrs::Table{{L"1"}});

    // A VT_DATE counts days from 30 December 1899, so 36585 is the leap day of 2000. The half day
    // is noon and is not printed.
    EXPECT_EQ(KQxProperty::DumpVariant(Number(VT_DATE, &PROPVARIANT::date, 36585.5)), L"[VT_DATE](2000.2.29)");
    EXPECT_EQ(KQxProperty::DumpVariant(ScopedVariant::FromFileTime(Time(2003, 5, 2, 22, 30))),
              L"[VT_FILETIME](2003.5.2 - 22:30:0.0)");
}

} // namespace
