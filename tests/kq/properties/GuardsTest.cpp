/*
 * Exercises the scope guards that hold back, delay or undo the side effects of property changes.
 * Each test opens guards in a block, changes a property, and looks at state, revision, database
 * changes and notifications once the block has closed. Because the guards act in their
 * destructors, the braces and the order of declaration are part of what is tested. Two switches
 * apply to the whole process, while the others are given a property or a manager.
 */
#include "kq/properties/KQxPropertyTemporaryChange.h"
#include "platform/documents/UFRxFactory.h"
#include "tests/kq/properties/PropertyFixture.h"

namespace
{

class PropertyGuardsTest : public PropertyTest
{
protected:
    // Saving and reopening gives every test a title that is stored as `Saved` and in a clean
    // state, which the state checks depend on.
    PropertyGuardsTest()
    {
        Title().Value(L"Saved");
        Reopen(m_document);
    }

    // Turns the document into one with levels of detail, adds a row and returns the support
    // belonging to that row, whose manager is separate from `Root()`.
    SamplePropertySupport& AddLevelOfDetail() const
    {
        return SamplePropertySupport::Of(*m_document->Document().MakeLODDoc().AddRow()->GetLODRep());
    }
};

TEST_F(PropertyGuardsTest, EachGuardStopsOneEffectOfAChange)
{
    {
        // The new value is still announced here; only the state and the revision are held back.
        const KQxPropertySuspendStateChange noStates(&Root());
        const KQxPropertySuspendRevingPropMgr noRevisions(&Root());
        Title().Value(L"A");
        EXPECT_TRUE(Title().IsStateClean());
    }
    {
        // The complement of the block above: the state may change, but the database, the revision
        // and the listeners must not notice.
        const KQxPropertySuspendDirty notDirty(&Root());
        const KQxPropertySuspendReving noRevision(&Title());
        const KQxPropertySuspendValueChangeNotify quiet(&Title());
        Title().Value(L"B");
        EXPECT_TRUE(Root().IsStateModified());
    }
    EXPECT_TRUE(m_document->Database().Changes() == 0 && Support().LatestRevision().IsNull());
    // The single entry comes from the first block, since `quiet` swallowed the one for `B`.
    EXPECT_EQ(TakeChangeTypes(), std::vector{kValueChanged});
    {
        // Two changes end in one notification, sent when `delay` is destroyed. The type flag set
        // on the guard is merged into it.
        KQxPropertyDelayValueChangeNotify delay(&Title());
        Title().Value(L"C");
        Title().Value(L"D");
        delay.SetIsPropertyTypeChanged(true);
    }
    EXPECT_TRUE(m_document->Database().Changes() != 0 && !Support().LatestRevision().IsNull());
    EXPECT_EQ(TakeChangeTypes(), std::vector{kValueAndTypeChanged});
}

TEST_F(PropertyGuardsTest, OfTheProcessWideSwitchesOnlyTheNotificationsNest)
{
    const KQxPersistPropertyOverride persist;
    const KQxSuspendPropertyChangeAppNotifications suspend;
    {
        const KQxPersistPropertyOverride innerPersist;
        const KQxSuspendPropertyChangeAppNotifications innerSuspend;
    }
    // The inner persist guard has switched the setting off although the outer one still lives,
    // whereas the inner notification guard leaves its outer one in force.
    EXPECT_FALSE(KQxPersistPropertyOverride::On());
    EXPECT_TRUE(KQxSuspendPropertyChangeAppNotifications::On());
}

TEST_F(PropertyGuardsTest, ATemporaryChangeRestoresValueKindAndState)
{
    for (const bool withReport : {false, true})
    {
        {
            const KQxPropertyTemporaryChange change(&Title(), withReport);
            Title().ChangeTypeAndValue(ScopedVariant::FromInt(5));
            // Drops the notifications of the change itself, so that the count below covers just
            // the restoring.
            TakeChangeTypes();
        }
        EXPECT_TRUE(Title().Value() == L"Saved" && Title().IsStateClean());
        EXPECT_EQ(TakeChangeTypes().size(), withReport ? 1U : 0U);
    }
    {
        // The guards end in reverse order: `inner` brings back `Between`, and the end of `outer`
        // does not go on to `Saved`.
        const KQxPropertyTemporaryChange outer(&Title(), false);
        Title().Value(L"Between");
        const KQxPropertyTemporaryChange inner(&Title(), false);
        Title().Value(L"Inside");
    }
    EXPECT_EQ(Title().Value(), L"Between");
}

TEST_F(PropertyGuardsTest, GuardsOutlastTheReplacementOfALevelOfDetailsManager)
{
    SamplePropertySupport& level = AddLevelOfDetail();
    level.Manager()->Property(kSummary, kTitle)->Value(L"Before");
    KQxProperty* custom = level.Manager()->PropertySet(kUserDefined)->CreateCustomProperty(L"Lost", Text(L"x"));
    // Sets the flag to false beforehand, so the last check can tell whether `notDirty` put back
    // the earlier setting on the new manager.
    level.Manager()->DirtyTheDatabase(false);
    {
        const KQxPropertyIdentifiedTemporaryChange found(level.Manager()->Property(kSummary, kTitle), false);
        // `Lost` was never saved, so the manager made after the discard has no such property. The
        // guard must end without touching the old pointer.
        const KQxPropertyIdentifiedTemporaryChange lost(custom, true);
        const KQxPropertySuspendDirty notDirty(level.Manager());
        level.DiscardManager();
        level.Manager()->Property(kSummary, kTitle)->Value(L"During");
    }
    EXPECT_EQ(level.Manager()->Property(kSummary, kTitle)->Value(), L"Before");
    EXPECT_FALSE(level.Manager()->DirtyTheDatabase());
}

TEST_F(PropertyGuardsTest, ANestedManagerOfALevelOfDetailGetsItsOwnFlagBack)
{
    EXPECT_TRUE(AddLevelOfDetail().Manager()->GetPropertyManager(L"1")->DirtyTheDatabase());
}

} // namespace
