#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "platform/database/DMeCloneCommander.h"
#include "platform/interfaces/IFxStyleStaticUtil.h"
#include "tests/support/StylesTest.h"

using testing::ElementsAre;
using testing::Pair;

namespace
{

class StyleRefTest : public StylesTest
{
protected:
    KQxLocalStylesManager::OutgoingRefs ModelRecord() const
    {
        return Manager().GetOutgoingStyleRefsForSegment(m_document->ModelSegment());
    }

    /// A clone, in this document, of an object of the other.
    SampleAnnotation* CloneIn(const SampleAnnotation& source) const
    {
        DMeCloneCommander commander;
        commander.Add(&source);
        commander.MapSegment(m_other->ModelSegment(), m_document->ModelSegment());
        commander.MapSegment(m_other->PrimarySegment(), m_document->PrimarySegment());
        EXPECT_TRUE(commander.CloneObjects().IsSuccess());
        return commander.CloneOf(&source);
    }

    SampleAnnotation* AnnotateOther(const DMeRef<FWxStyle>& style) const
    {
        return new (m_other->ModelSegment()) SampleAnnotation(style);
    }

    std::unique_ptr<SampleDocument> m_other = SampleDocument::Create();
};

TEST_F(StyleRefTest, CountsAndRecordsTheUsesOfAnotherSegment)
{
    const DMeRef<FWxStyle> first = AddToDocument(L"First");
    const DMeRef<FWxStyle> second = AddToDocument(L"Second");
    SampleAnnotation* moving = Annotate(first);
    SampleAnnotation* staying = Annotate(first);
    AddToDocument(L"Neighbour")->SetSubStyle(first);
    EXPECT_EQ(first->GetUseCount(), 3);
    EXPECT_THAT(ModelRecord()->GetMapRef(), ElementsAre(Pair(first, 2)));

    moving->SetStyle(second);
    moving->SetStyle(moving->Style());
    EXPECT_THAT(ModelRecord()->GetMapRef(), ElementsAre(Pair(first, 1), Pair(second, 1)));
    delete staying;
    EXPECT_THAT(ModelRecord()->GetMapRef(), ElementsAre(Pair(second, 1)));
    EXPECT_EQ(first->GetUseCount(), 1);
    EXPECT_EQ(ModelRecord()->RemoveUse(first), -1);
}

TEST_F(StyleRefTest, OnlyHoldersInADocumentCount)
{
    const DMeRef<FWxStyle> style = AddToDocument(L"Note");
    const KQxStyleRef<FWxStyle> onStack(style);
    const auto* inLayers = new (KQxStyleUtil::LayersTransientSegment(true)) SampleAnnotation(style);
    EXPECT_TRUE(onStack.IsCached());
    EXPECT_EQ(inLayers->Style(), style);
    EXPECT_EQ(style->GetUseCount(), 0);

    SampleAnnotation* unsaved = Annotate(nullptr);
    unsaved->MarkTransient(true);
    unsaved->SetStyle(style);
    EXPECT_EQ(Dumped(*style, L"TransCount"), L"1");
    EXPECT_FALSE(style->IsDeleteable());
    Reopen(m_document);
    EXPECT_EQ(Find(L"Note")->GetUseCount(), 0);
}

TEST_F(StyleRefTest, AnOwnerInAnotherDocumentChangesNoCount)
{
    SampleStyle* style = AddToDocument(L"Note");
    Annotate(style);
    const SampleAnnotation* stranger = AnnotateOther(nullptr);
    EXPECT_EQ(style->IncrementUseCount(stranger), 1);
    EXPECT_EQ(style->DecrementUseCount(stranger, 1), 1);
    EXPECT_EQ(style->DecrementTransCount(stranger, 1), 0);
}

TEST_F(StyleRefTest, TakesTheStyleOfItsOwnSide)
{
    SampleStyle* library = AddToLibrary(L"Shared");
    const SampleAnnotation* user = Annotate(library);
    EXPECT_EQ(user->Style().GetTarget(), Find(L"Shared"));
    EXPECT_EQ(Find(L"Shared")->GetUseCount(), 1);
    EXPECT_EQ(library->GetUseCount(), 0);

    library->SetSubStyle(AddToDocument(L"Local"));
    EXPECT_EQ(library->SubStyle().GetTarget(), LibraryStyles().FindOwnStyle(L"Local"));

    EXPECT_FALSE(AnnotateOther(Find(L"Shared"))->Style().IsSet());
    const DMeRef<FWxStyle> namesake = AnnotateOther(library)->Style();
    EXPECT_EQ(AnnotateOther(Find(L"Shared"))->Style(), namesake);
    EXPECT_EQ(namesake->GetUseCount(), 2);
}

TEST_F(StyleRefTest, RecordedUsesCanBeGivenBackAtOnce)
{
    SampleStyle* first = AddToDocument(L"First");
    SampleStyle* second = AddToDocument(L"Second");
    SampleStyle* third = AddToDocument(L"Third");
    for (SampleStyle* style : {first, first, second, second, third})
        Annotate(style);
    third->SetSubStyle(second);

    Manager().ClearOutgoingStyleReferences(first);
    EXPECT_EQ(first->GetUseCount(), 0);
    Manager().ResetUseCount(third);

    const KQxLocalStylesManager::OutgoingRefs record = ModelRecord();
    m_document->ModelSegment()->SetGuid(HNxGUID::Random());
    EXPECT_EQ(ModelRecord(), record);
    Manager().ClearKQxStyleRefsFromSegMap(m_document->ModelSegment());
    EXPECT_FALSE(record.HasTarget());
    EXPECT_EQ(second->GetUseCount(), 1);
    EXPECT_EQ(third->GetUseCount(), 1);
}

TEST_F(StyleRefTest, GivingBackASegmentsUsesLeavesTheUsesOfOtherSegments)
{
    SampleStyle* style = AddToDocument(L"Note");
    const auto* besideIt = new (m_document->PrimarySegment()) SampleAnnotation(style);
    Annotate(style);
    SampleAnnotation* unsaved = Annotate(nullptr);
    unsaved->MarkTransient(true);
    unsaved->SetStyle(style);
    EXPECT_THAT(ModelRecord()->GetMapRef(), ElementsAre(Pair(style, 1)));

    Manager().ClearKQxStyleRefsFromSegMap(m_document->ModelSegment());
    delete unsaved;
    EXPECT_EQ(style->GetUseCount(), 1);
    EXPECT_FALSE(style->IsDeleteable());
    EXPECT_FALSE(style->Delete());
    EXPECT_EQ(besideIt->Style().GetTarget(), style);
}

TEST_F(StyleRefTest, ASegmentThatTheHostDoesNotKnowHasOnlyTheRecordThatItIsGiven)
{
    DMeSegment* scratch = m_document->Database().CreateSegment(L"Scratch");
    EXPECT_FALSE(Manager().GetOutgoingStyleRefsForSegment(scratch).IsSet());

    auto* record = new (m_document->PrimarySegment()) KQxOutgoingStyleReferencesFromSeg;
    Manager().SetOutgoingStyleRefsForSegment(scratch, record);
    const DMeRef<FWxStyle> style = AddToDocument(L"Note");
    new (scratch) SampleAnnotation(style);
    EXPECT_THAT(record->GetMapRef(), ElementsAre(Pair(style, 1)));
}

TEST_F(StyleRefTest, ACloneBringsItsStyleOrTakesTheOneThatIsThere)
{
    const SampleAnnotation* source = AnnotateOther(AddToLibrary(L"Note", 2.0));
    const SampleAnnotation* first = CloneIn(*source);
    EXPECT_EQ(first->Style().GetTarget(), Find(L"Note"));
    Find(L"Note")->SetSize(5.0);
    EXPECT_EQ(CloneIn(*source)->Style().GetTarget(), Find(L"Note"));
    EXPECT_EQ(Find(L"Note")->Size(), 5.0);

    KQxStyleUtil::KQxDeepStyleAssignmentContext context;
    const Names overwritten{L"Note"};
    context.DeepStyles(&overwritten);
    CloneIn(*source);
    EXPECT_EQ(Find(L"Note")->Size(), 2.0);
    EXPECT_EQ(Find(L"Note")->GetUseCount(), 3);
    EXPECT_THAT(NamesIn(DocumentStyles()), ElementsAre(L"Note"));
}

TEST_F(StyleRefTest, TheHostMayHaveAStyleClonedBesideItsNamesake)
{
    struct NeverShare : IFxStyleStaticUtil
    {
        DMeRef<FWxStyle> ChooseStyleForClone(const DMeRef<FWxStyle>&, const DMeRef<FWxStyle>&) const override
        {
            return nullptr;
        }
        std::string GetObjectStyleCollectionName(const std::string&) const override { return {}; }
    } rules;
    const DMeStaticInterface offer(NeverShare::kId, rules);

    AddToDocument(L"Note");
    EXPECT_EQ(CloneIn(*AnnotateOther(AddToLibrary(L"Note")))->Style()->GetStyleName(), L"Note-1");
}

} // namespace
