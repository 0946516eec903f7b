/*
 * Checks a layer's values, where it is created, how it compares and copies, its cached line style,
 * its XML and stored forms, and the rules for purging it. Much of this depends on host services
 * for line patterns and drawing exchange, so several tests replace a service or take it away and
 * check what the layer does without it. ValuesOf gathers a layer's settings into one tuple for the
 * comparisons. The segment matters throughout: styles of a document belong in its primary segment
 * even when the model segment is asked for.
 */
#include "host/styles/SampleLayerServices.h"
#include "kq/stylekinds/KQxLineType.h"
#include "kq/styles/KQxStyleEvent.h"
#include "tests/kq/stylekinds/StyleKindsFixture.h"

using testing::ElementsAre;

namespace
{

using Layer = KQxLayerStyle;
using enum FWxStyle::PurgeStatus;

// Some tests change single expectations by index, so the order matters: 2 is the line pattern, 6
// the printable flag and 7 the XRef flag.
auto ValuesOf(const Layer& layer)
{
    return std::tuple(layer.Color(), layer.LineThickness(), layer.LinePattern(), layer.Visible(), layer.LineTypeScale(),
                      layer.ScaleByLineWeight(), layer.Printable(), layer.XRef());
}

/// No value is the default.
Layer* NewUnusualLayer(DMeSegment* segment)
{
    return Layer::CreateStyle(segment, L"Odd", FWxStyle::NotMod, {0.25f, 0.5f, 0.75f, 1}, 0.07, 28104, false, 3.5, true,
                              false, true);
}

class LayerTest : public StyleKindsTest
{
protected:
    // Nothing in these tests puts the service back, so they call this after the checks that need
    // it.
    static void RemoveLineTypes() { DMe::StaticInterfaceSet()->Remove<IFxLineTypeUtil>(); }
    DMeSegment* Primary() const { return m_document->PrimarySegment(); }
    DMeSegment* Model() const { return m_document->ModelSegment(); }
};

TEST_F(LayerTest, EachWayOfMakingOneChoosesItsOwnSegment)
{
    const auto byName = [](DMeSegment* segment) { return Layer::CreateStyle(segment, L"A", FWxStyle::ModDel); };
    const DMeMetaType& meta = *_GetMeta<Layer>();
    DMeSegment* const transient = DMe::TransientSegment();
    // The columns are the segment asked for, the one used when a layer is created by name, and the
    // one used when the database constructs it. They differ for the transient segment, and the
    // model segment is swapped for the primary one. Creation with all values keeps the segment it
    // is given.
    const struct
    {
        DMeSegment* asked;
        DMeSegment* byName;
        DMeSegment* byDatabase;
    } cases[] = {{transient, KQxStyleUtil::LayersTransientSegment(true), transient},
                 {DMe::TemplateSegment(), DMe::TemplateSegment(), DMe::TemplateSegment()},
                 {Primary(), Primary(), Primary()},
                 {Model(), Primary(), Primary()}};
    for (const auto& row : cases)
    {
        EXPECT_EQ(byName(row.asked)->GetSegment(), row.byName);
        EXPECT_EQ(DMe::SegmentOf(meta.Construct(row.asked)), row.byDatabase);
        EXPECT_EQ(DMe::SegmentOf(meta.Construct(*row.asked, 2)), row.byDatabase);
        EXPECT_EQ(NewUnusualLayer(row.asked)->GetSegment(), row.asked);
    }
    // These are the values of a layer created by name alone.
    EXPECT_EQ(ValuesOf(*byName(Model())), std::tuple(PLxColor{}, 1.0, 1u, true, 0.0, false, true, false));
}

TEST_F(LayerTest, OneStoredOutsideTheStylesSegmentIsStillFoundByItsUsers)
{
    // The layer is placed in the model segment, while the entry that uses it belongs to the
    // defaults. After the reload both must still lead to the same layer.
    AddEntry(*AddDefaults(L"D"), "Edge", AddLayer(L"Stray", Model()));
    Reopen(m_document);
    ASSERT_NE(FindLayer(L"Stray"), nullptr);
    EXPECT_EQ(FindDefaults(L"D")->ObjectDefaultsEntry("Edge")->Layer().GetTarget(), FindLayer(L"Stray"));
}

TEST_F(LayerTest, EqualityHasAToleranceAndIgnoresVisibility)
{
    // Each row has a change and whether the layer still equals the original. The limit lies
    // between the two steps tried: 0.0500005 is off by 5e-7 and passes, 0.050002 is off by 2e-6
    // and does not.
    const std::pair<std::function<void(Layer&)>, bool> cases[] = {
        {[](Layer& layer) { layer.Visible(false); }, true},
        {[](Layer& layer) { layer.LineThicknessAndPattern(0.0500005, 28102); }, true},
        {[](Layer& layer) { layer.LineThicknessAndPattern(0.050002, 28102); }, false},
        {[](Layer& layer) { layer.LineThicknessAndPattern(0.05, 28103); }, false},
        {[](Layer& layer) { layer.LineTypeScale(2.0000005); }, true},
        {[](Layer& layer) { layer.LineTypeScale(2.000002); }, false},
        {[](Layer& layer) { layer.Color({}); }, false},
        {[](Layer& layer) { layer.ScaleByLineWeight(true); }, false},
        {[](Layer& layer) { layer.Printable(false); }, false},
        {[](Layer& layer) { layer.XRef(true); }, false},
        {[](Layer& layer) { layer.SetStyleDescription(L"Other"); }, false}};
    const Layer* original = AddLayer(L"A");
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        // The copies are named by index, so the rows that expect equality also show that the name
        // is not compared.
        Layer* changed = AddLayer(std::to_wstring(i));
        cases[i].first(*changed);
        EXPECT_EQ(AreEqual(original, changed), cases[i].second) << i;
    }
    EXPECT_FALSE(AreEqual(original, AddToDocument(L"A")));
    RemoveLineTypes();
    // Without the line type service the comparison fails even for a layer and itself.
    EXPECT_FALSE(AreEqual(original, original));
}

TEST_F(LayerTest, AssignmentAndCloningCopyEverythingAndLetTheHostMapThePattern)
{
    struct ShiftingLineTypes : SampleLineTypeUtil
    {
        void CopyLinePattern(uint32_t from, uint32_t& to, const Layer& source, const Layer& destination) override
        {
            // The pattern is raised by one when a layer goes from outside a database into one, so
            // 28104 arrives as 28105. That makes it visible that the host was asked, and with
            // which layers.
            to = from + (!DMe::DatabaseOf(&source) && DMe::DatabaseOf(&destination) ? 1 : 0);
        }
    } shifting;
    const Layer* source = Enter(NewUnusualLayer(Library().GetSegment()));
    auto expected = ValuesOf(*source);
    std::get<2>(expected) = 28105;

    // The assignment goes through the base class, so it must reach the layer's own fields by way
    // of the actual type.
    FWxStyle& target = *AddLayer(L"A");
    target = *source;
    // Assigning a style of another kind must leave the layer's values alone.
    target = *AddToDocument(L"Not a layer");
    EXPECT_EQ(ValuesOf(*FindLayer(L"A")), expected);
    EXPECT_EQ(ValuesOf(*Manager().CopyStyle(source).As<Layer>()), expected);

    RemoveLineTypes();
    // With no service to map it, the pattern is copied unchanged.
    target = *source;
    EXPECT_EQ(ValuesOf(*FindLayer(L"A")), ValuesOf(*source));
}

TEST_F(LayerTest, TheLineStyleIsBuiltOncePerChangeThatConcernsIt)
{
    struct CountingBuilder : SampleStyles
    {
        using SampleStyles::SampleStyles;
        // Each build widens the line by 1, so the difference between two widths is the number of
        // builds in between.
        void BuildLineStyle(PLxLineStyle& style, double, uint32_t, double, bool) const override
        {
            style.SetLineWidth(style.GetLineWidth() + 1);
        }
    } builder(*m_document);
    Layer* layer = AddLayer(L"A");
    const Layer* other = AddLayer(L"B");
    const auto rebuilds = [&](auto change) {
        // Reading the style first completes any build still due, so that it is not counted for the
        // change. The two reads afterwards must cause one build at most.
        const float before = layer->LineStyle().GetLineWidth();
        change();
        layer->LineStyle();
        return layer->LineStyle().GetLineWidth() - before;
    };

    EXPECT_EQ(rebuilds([&] { layer->LineThicknessAndPattern(1, 28101); }), 1);
    EXPECT_EQ(rebuilds([&] { layer->LineTypeScale(4); }), 1);
    EXPECT_EQ(rebuilds([&] { *layer = *other; }), 1);
    // None of these settings has a part in the line style, so the one already built is kept.
    EXPECT_EQ(rebuilds([&] { layer->Color({}), layer->Visible(false), layer->Printable(false), layer->XRef(true); }),
              0);
    EXPECT_EQ(rebuilds([&] { layer->ScaleByLineWeight(true); }), 0);
    EXPECT_FALSE(layer->ScaleByLineWeight());
    EXPECT_EQ(rebuilds([&] { layer->ScaleByLineWeight(false); }), 1);
    // The document goes first, because the builder made for it is a local object that ends with
    // the test.
    m_document.reset();
}

TEST_F(LayerTest, OutsideADocumentItBuildsItsOwnLineStyle)
{
    Layer* layer = Layer::CreateStyle(DMe::TransientSegment(), L"A", FWxStyle::ModDel);
    EXPECT_TRUE(layer->LineStyle().IsSolid());
    layer->LineThicknessAndPattern(0.5, 28102);
    layer->LineTypeScale(1);
    // The unit starts as a float, so the expected dashes carry its rounding into double: 12 units
    // on and 12 off.
    const double unit = 0.038f;
    EXPECT_THAT(layer->LineStyle().GetDashPattern(), ElementsAre(12 * unit, -12 * unit));
    EXPECT_EQ(layer->LineStyle().GetLineWidth(), 0.5f);
    EXPECT_EQ(layer->LineStyle().GetPatternUnit(), -0.038f);
}

TEST_F(LayerTest, XmlHoldsNeitherVisibilityNorXRef)
{
    const auto read = [](const KQxXmlElement& element) { return dynamic_cast<Layer*>(Layer::CreateStyle(element, 1)); };
    // This layer is invisible and an XRef. Neither is written, so the layer read back is visible
    // and no XRef.
    const Layer* odd = NewUnusualLayer(Primary());
    KQxXmlElement element(L"Style");
    EXPECT_EQ(odd->SaveAttributes(element), 1);
    EXPECT_EQ(element.xml(), Xml(L"<Style LinePattern='28104' LineThickness='0.07' Color='0.25 0.5 0.75 1'"
                                 L" LineTypeScale='3.5' ScaleByLineWeight='1' Printable='0'/>")
                                 .xml());
    // The edit flag is not among the attributes written above, so it is added by hand; 3 is read
    // as NotModDel.
    element[L"EditFlag"] = 3;
    EXPECT_EQ(ValuesOf(*read(element)), std::tuple(odd->Color(), 0.07, 28104u, true, 3.5, true, false, false));
    EXPECT_EQ(read(element)->GetStyleEditFlag(), FWxStyle::NotModDel);
    EXPECT_EQ(read(element)->GetSegment(), Library().GetSegment());
    // A missing attribute leaves the layer printable.
    EXPECT_TRUE(read(Xml(L"<Style Color='0 0 0 1'/>"))->Printable());

    RemoveLineTypes();
    // The element still says 28104, but without the service the layer gets 28100. Saving then
    // leaves the pattern out.
    EXPECT_EQ(read(element)->LinePattern(), 28100u);
    KQxXmlElement withoutPattern;
    odd->SaveAttributes(withoutPattern);
    EXPECT_FALSE(withoutPattern.attribute_exists(L"LinePattern"));
}

TEST_F(LayerTest, EveryStoredVersionLoadsAndTheFirstTwoRecountTheirUses)
{
    for (uint16_t version = 0; version <= 4; ++version)
    {
        SCOPED_TRACE(version);
        StartDocument(UFRxDocumentType::kDrawing);
        Layer* layer = Enter(NewUnusualLayer(Primary()));
        Annotate(layer);
        // A false count of 9 tells the versions apart: 0 and 1 count anew and arrive at 1, later
        // ones keep the stored number.
        layer->ForceUseCount(9);
        auto expected = ValuesOf(*layer);
        // The layer is not printable and is an XRef, but versions before 3 load it as printable,
        // and the XRef flag comes through with version 4 alone.
        std::get<6>(expected) = version < 3;
        std::get<7>(expected) = version == 4;

        StoreLayersAs(version);
        ReopenAsStored();
        // The second reload stores and loads what the first one had upgraded, so the upgraded
        // values have to last as well.
        Reopen(m_document);
        EXPECT_EQ(ValuesOf(*FindLayer(L"Odd")), expected);
        EXPECT_EQ(FindLayer(L"Odd")->GetUseCount(), version < 2 ? 1 : 9);
    }
}

TEST_F(LayerTest, PurgingSparesXRefLayersAndThoseThatTheHostNeeds)
{
    using enum SampleDrawingExchange::Need;
    for (const auto& [name, need] :
         {std::pair(L"A", kReserved), std::pair(L"B", kImportedData), std::pair(L"C", kExportMapping)})
        m_host.Get<SampleDrawingExchange>().Keep(AddLayer(name), need);
    // Nothing uses this layer and the host does not ask for it; the XRef flag alone must keep it.
    AddLayer(L"External")->XRef(true);
    EXPECT_EQ(AddLayer(L"Unused")->GetPurgeStatus(), kPurgeable);
    EXPECT_EQ(FindLayer(L"B")->GetPurgeStatus(), kNotPurgeable);

    const auto purge = [&] {
        Manager().PurgeStyles(KQxLocalStylesManager::PurgeType::kAllUnused, true, nullptr, true);
    };
    purge();
    EXPECT_THAT(NamesIn(DocumentStyles(kLayers)), ElementsAre(L"A", L"B", L"C", L"External"));
    // Without the service, the needs of the host are no longer known to the purge, so A, B and C
    // go and the XRef layer stays.
    DMe::StaticInterfaceSet()->Remove<IFxKrIOxUtilities>();
    purge();
    EXPECT_THAT(NamesIn(DocumentStyles(kLayers)), ElementsAre(L"External"));
}

TEST_F(LayerTest, AnXRefLayerPermitsNothingAndStandsOut)
{
    Layer* layer = AddLayer(L"A");
    for (const bool xRef : {false, true})
    {
        layer->XRef(xRef);
        // All four permissions must be the opposite of the flag, and the loop sets it after a pass
        // without it.
        EXPECT_THAT((std::array{layer->AllowedAsStandardSubStyle(), layer->CanExport(), layer->CanRename(),
                                layer->CanReplace()}),
                    testing::Each(!xRef));
        EXPECT_EQ(layer->TextColorInStylesEditor(), xRef ? 17u : 8u);
    }
}

TEST_F(LayerTest, EachKindHasItsDisplayNameAndAnnouncesAPendingEditOnce)
{
    // The using declaration makes the method accessible from here. The pointer taken below still
    // has the type of a member of the base class, so it can be called on styles that are not
    // Editors.
    struct Editor : FWxStyle
    {
        using FWxStyle::MarkEdited;
    };
    const std::pair<FWxStyle*, std::wstring> cases[] = {
        {AddLayer(L"A"), L"Layers"},
        {AddDefaults(L"A"), L"Object Defaults"},
        {new (Primary()) KQxStylesStandard(L"A", FWxStyle::ModDel), L"Standards"}};
    for (const auto& [style, displayName] : cases)
    {
        EXPECT_EQ(style->GetStylesCollectionName(), displayName);
        std::vector<uint16_t> edits;
        // The subscription lasts for one pass of the loop. An event of another type would make the
        // cast throw and so fail the test.
        const DMeSubscription subscription(style, DMeNotifier::kAfter, [&](DMeEvent& event, uint64_t) {
            edits.push_back(dynamic_cast<FWxStyleEditEvent&>(event).GetEditValue());
        });
        (style->*&Editor::MarkEdited)(5);
        // The edit is held back until this call, which sends it with its value, 5. The second call
        // has nothing left to send.
        style->UpdateDependents();
        style->UpdateDependents();
        EXPECT_THAT(edits, ElementsAre(5));
    }
}

} // namespace
