/*
 * Checks how a styles standard refers to its object defaults, and how an assignment finds its
 * layer and object style through that standard. An assignment answers its own override first, and
 * otherwise the entry for its type name in the standard's defaults. These references count as
 * uses, which the tests read after replacing, copying, deleting and cloning. The helpers work on
 * m_document, so exchanging it redirects them.
 */
#include "host/styles/SampleStandard.h"
#include "platform/database/DMeCloneCommander.h"
#include "tests/kq/stylekinds/StyleKindsFixture.h"

using testing::ElementsAre;

namespace
{

using Standard = KQxStylesStandard;
using Assignment = KQxObjectStyleRef;

class StandardTest : public StyleKindsTest
{
protected:
    // The standard only goes into the segment; Enter is what adds it to a collection.
    static Standard* NewStandard(DMeSegment* segment, Defaults* defaults)
    {
        return new (segment) Standard(L"S", FWxStyle::ModDel, defaults);
    }

    /// The document's only standard, which puts notes on the layer "Words" and in the style "Label".
    Standard* AddStandard() const
    {
        Defaults* defaults = AddDefaults(L"D");
        AddEntry(*defaults, "Note", AddLayer(L"Words"), AddToDocument(L"Label"));
        return Enter(new (m_document->PrimarySegment()) SampleStandard(L"S", FWxStyle::ModDel, defaults));
    }

    template <class... Arguments>
    Assignment* NewAssignment(Arguments&&... arguments) const
    {
        return new (m_document->ModelSegment()) Assignment(arguments...);
    }

    static Names StylesOf(const Assignment& assignment)
    {
        return {NameOf(assignment.Layer()), NameOf(assignment.ObjectStyle())};
    }

    static std::vector<const IDumpObj*> ChildrenOf(const Assignment& assignment,
                                                   DMeChildrenType type = DMeChildrenType::kDefault)
    {
        DMeDumpChildren children;
        assignment.Dump_Children(type, children);
        return children.Nodes();
    }
};

// Equality goes by the name of the object defaults, case included, so defaults in the library and
// in the document can match. With a standard on the stack the order of the operands matters.
TEST_F(StandardTest, StandardsAreEqualWhenTheirObjectDefaultsAreSpeltAlike)
{
    DMeSegment* library = Library().GetSegment();
    const auto inLibrary = [&](const std::wstring& name) {
        return NewStandard(library, Defaults::CreateStyle(library, name, FWxStyle::ModDel));
    };
    const Standard* bound = NewStandard(m_document->PrimarySegment(), AddDefaults(L"Default"));
    const Standard* unbound = NewStandard(library, nullptr);
    const Standard onTheStack(L"S", FWxStyle::ModDel);
    EXPECT_TRUE(AreEqual(bound, inLibrary(L"Default")));
    EXPECT_FALSE(AreEqual(bound, inLibrary(L"default")));
    EXPECT_FALSE(AreEqual(bound, unbound) || AreEqual(unbound, bound));
    EXPECT_TRUE(AreEqual(&onTheStack, unbound));
    EXPECT_FALSE(AreEqual(unbound, &onTheStack));
}

TEST_F(StandardTest, TheUseOfTheObjectDefaultsFollowsReplacementAssignmentAndDeletion)
{
    Defaults* first = AddDefaults(L"First");
    Defaults* second = AddDefaults(L"Second");
    Standard* standard = Enter(NewStandard(m_document->PrimarySegment(), first));
    const auto uses = [&] { return std::pair(first->GetUseCount(), second->GetUseCount()); };
    EXPECT_EQ(standard->GetOwningCollection()->GetInternalName(), "Styles Standard");

    // Neither call has an effect: a layer is not of the kind that the reference takes, and second
    // is not yet the style in use.
    standard->ReplaceStyle(first, AddLayer(L"Thin"));
    standard->ReplaceStyle(second, second);
    EXPECT_EQ(uses(), std::pair(1, 0));
    standard->ReplaceStyle(first, second);
    EXPECT_EQ(uses(), std::pair(0, 1));
    // Assigning through the base class still carries the object defaults over. The source refers
    // to first as well, yet the count is 1, so a standard in the transient segment adds no use.
    static_cast<FWxStyle&>(*standard) = *NewStandard(KQxStyleUtil::LayersTransientSegment(true), first);
    EXPECT_EQ(uses(), std::pair(1, 0));
    EXPECT_TRUE(standard->Delete());
    EXPECT_EQ(uses(), std::pair(0, 0));
}

TEST_F(StandardTest, LoadStyleBindsOnlyAnUnboundStandardAndPassesFailuresOn)
{
    DMeSegment* library = Library().GetSegment();
    Defaults* first = AddDefaults(L"First", library);
    KQxXmlElement namesFirst;
    KQxXmlElement namesNothing;
    EXPECT_EQ(NewStandard(library, first)->SaveAttributes(namesFirst), 1);
    Standard* standard = NewStandard(library, nullptr);
    standard->SaveAttributes(namesNothing);
    EXPECT_EQ(namesNothing.begin()->xml(), Xml(L"<SubStyle Type='ObjectDefaults'/>").xml());

    // One failure each: no SubStyle element, a SubStyle of another collection, and a name that the
    // library lacks.
    for (const auto& [markup, code] :
         {std::pair(L"<Style/>", 0xE02F0005),
          std::pair(L"<Style><SubStyle Type='ObjectDefaults' Collection='Text'>First</SubStyle></Style>", 0xE02F0007),
          std::pair(L"<Style><SubStyle Type='ObjectDefaults' Collection='ObjectDefaults'>X</SubStyle></Style>",
                    0xE02F0008)})
    {
        const KQxXmlElement element = Xml(markup);
        EXPECT_THAT([&] { standard->LoadStyle(element, 1); },
                    testing::Throws<HNxResult>(testing::Property(&HNxResult::Code, code)));
    }
    // An element without a name is accepted and leaves the standard unbound, so the next load can
    // still bind it.
    standard->LoadStyle(namesNothing, 1);
    standard->LoadStyle(namesFirst, 1);
    EXPECT_EQ(standard->ObjectDefaults().GetTarget(), first);

    // A reference to a deleted style still counts as bound, so the new style of the same name is
    // not picked up.
    first->Delete();
    AddDefaults(L"First", library);
    standard->LoadStyle(namesFirst, 1);
    EXPECT_TRUE(standard->ObjectDefaults().IsTargetBogus());
}

TEST_F(StandardTest, AnAssignmentAnswersItsOverridesAndElseItsStandardsDefaults)
{
    Standard* standard = AddStandard();
    Assignment& note = *NewAssignment(standard, "Note", nullptr, nullptr);
    EXPECT_THAT(StylesOf(note), ElementsAre(L"Words", L"Label"));
    EXPECT_FALSE(note.IsLayerOverriden() || note.IsObjectStyleOverriden());

    note.Layer(AddLayer(L"Red"));
    note.ObjectStyle(AddToDocument(L"Title"));
    EXPECT_THAT(StylesOf(note), ElementsAre(L"Red", L"Title"));
    // The override holds a use of the layer, so the count is cleared before the deletion.
    FindLayer(L"Red")->ForceUseCount(0);
    ASSERT_TRUE(FindLayer(L"Red")->Delete());
    // Null takes the object style override back, and "Label" returns. The deleted layer remains an
    // override, so its name is empty and "Words" does not step in.
    note.ObjectStyle(nullptr);
    EXPECT_TRUE(note.IsLayerOverriden() && note.Layer().IsTargetBogus());
    EXPECT_THAT(StylesOf(note), ElementsAre(L"", L"Label"));

    note.Layer(nullptr);
    // Type names match by case: "note" has no entry, so neither a layer nor a style is found.
    note.ObjectTypeName("note");
    EXPECT_THAT(StylesOf(note), ElementsAre(L"", L""));
    note.ObjectTypeName("Note");
    standard->ObjectDefaults(nullptr);
    EXPECT_THAT(StylesOf(note), ElementsAre(L"", L""));
}

TEST_F(StandardTest, ANewAssignmentGetsTheDefaultStandardButACopyOrABlankOneDoesNot)
{
    // Made before there is a standard, so it has none to pass on to its copy.
    const Assignment* early = NewAssignment();
    const Standard* standard = AddStandard();
    EXPECT_THAT(ChildrenOf(*NewAssignment()), ElementsAre(standard));
    // Null for the standard also asks for the default one, as the names from its entry show.
    EXPECT_THAT(StylesOf(*NewAssignment(nullptr, "Note", nullptr, nullptr)), ElementsAre(L"Words", L"Label"));
    EXPECT_THAT(ChildrenOf(*NewAssignment(*early)), ElementsAre());
    EXPECT_THAT(ChildrenOf(*NewAssignment(static_cast<const DMeStream*>(nullptr))), ElementsAre());
    EXPECT_THAT(ChildrenOf(Assignment()), ElementsAre());
}

TEST_F(StandardTest, AnAssignmentsUsesFollowItsCopiesAndItsClonesInAnotherDocument)
{
    const Standard* standard = AddStandard();
    const Assignment* note = NewAssignment(standard, "Note", AddLayer(L"Red"), AddToDocument(L"Title"));
    const auto uses = [&] {
        return std::vector{DocumentStyles("Standard").FindOwnStyle(L"S")->GetUseCount(),
                           FindLayer(L"Red")->GetUseCount(), Find(L"Title")->GetUseCount()};
    };
    Assignment* copy = NewAssignment(*note);
    EXPECT_THAT(uses(), ElementsAre(2, 2, 2));
    *copy = Assignment();
    // A deleted assignment gives its uses back; with the copy blanked above, those of note remain.
    delete NewAssignment(*note);
    EXPECT_THAT(uses(), ElementsAre(1, 1, 1));

    // From here on the helpers and uses look at the new document. The old one is held by source,
    // because note lives in it and is still to be cloned.
    const auto source = std::exchange(m_document, SampleDocument::Create());
    const Layer* ownRed = AddLayer(L"Red");
    DMeCloneCommander commander;
    commander.Add(note);
    commander.MapSegment(source->ModelSegment(), m_document->ModelSegment());
    commander.MapSegment(source->PrimarySegment(), m_document->PrimarySegment());
    ASSERT_TRUE(commander.CloneObjects().IsSuccess());
    Assignment& clone = *commander.CloneOf(note);
    // The new document already had a layer of this name, and the clone refers to that one.
    EXPECT_EQ(clone.Layer().GetTarget(), ownRed);
    EXPECT_THAT(uses(), ElementsAre(1, 1, 1));
    clone.Layer(nullptr);
    // Without the override the layer comes from the cloned standard's defaults, so "D" and "Words"
    // came along too.
    EXPECT_EQ(clone.Layer().GetTarget(), FindLayer(L"Words"));
    EXPECT_EQ(FindDefaults(L"D")->GetUseCount(), 1);
}

TEST_F(StandardTest, AnAssignmentDumpsItsKindAndItsOwnReferences)
{
    const Standard* standard = AddStandard();
    // There is no entry for "HoleTable", so the layer and style dumped below are the assignment's
    // own references.
    const Assignment& note = *NewAssignment(standard, "HoleTable", FindLayer(L"Words"), Find(L"Label"));
    DMeDumpNames names;
    note.Dump_Name(names);
    EXPECT_EQ(names.back(), L"\"HoleTable\"");
    EXPECT_EQ(Dumped(note, L"ObjectTypeName"), L"HoleTable");
    EXPECT_THAT(ChildrenOf(note), ElementsAre(Find(L"Label"), FindLayer(L"Words"), standard));
    EXPECT_THAT(ChildrenOf(note, DMeChildrenType::kOther), ElementsAre());
}

} // namespace
