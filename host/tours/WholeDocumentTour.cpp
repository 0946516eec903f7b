/*
 * Takes one part through styles, a material, properties and attributes, saves it, and finds it all
 * again after reopening. WholeDocumentTour copies a standard and a material from the library,
 * edits the copied material, sets properties, builds the model, shows the result and saves.
 * WholeDocumentReopenedTour needs that file: it runs the same ShowDocument checks, then selects
 * the faces with a thread and uses the first one's attributes to look up a thread and a clearance.
 * Require turns a missing object into an exception, so the helpers can pass references on.
 */
#include "host/attributes/SampleAttributes.h"
#include "host/model/SampleModel.h"
#include "host/model/SampleObject.h"
#include "host/selection/SampleSelection.h"
#include "host/selection/SampleSelectionRules.h"
#include "host/styles/SampleStyles.h"
#include "host/tours/Tour.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/attributes/ATxAttribMgr.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"
#include "kq/selection/FWxSelectionSetMgr.h"
#include "kq/stylekinds/KQxLayerStyle.h"
#include "kq/styles/FWxStylesCollection.h"
#include "platform/interfaces/IFxFastenerDatabase.h"
#include "platform/interfaces/IFxThreadDatabase.h"
#include "platform/util/Format.h"

namespace
{

using Assets = KQxVeltrinAPIUtils;
using Kinds = KQxStylesManager;

constexpr wchar_t kDocumentName[] = L"Bracket.kqd";
constexpr wchar_t kStandardName[] = L"Workshop";
constexpr wchar_t kLayerName[] = L"Outlines";
constexpr wchar_t kMaterialName[] = L"Mild Steel";
constexpr wchar_t kDensityName[] = L"structural_density";
constexpr double kDensity = 7900.0;
constexpr wchar_t kLabelName[] = L"Label";
constexpr wchar_t kLabelFormula[] = L"=<Part Number>: <Title>";
constexpr wchar_t kSetName[] = L"Hole";
constexpr uint32_t kBody = 0;

// One threaded face: its name, and the texts stored in its Size and Thread attributes. Size later
// serves as the key for the clearance table, Thread for the thread table.
struct Hole
{
    const wchar_t* face;
    const wchar_t* size;
    const wchar_t* thread;
};

// The order counts. BuildModel adds the faces in it, so entry 0 is face 0, which ShowAttributes
// relies on, and SelectHoles expects the names in the same order.
constexpr Hole kHoles[] = {{L"Upper hole", L"M8", L"M8x1.25"}, {L"Lower hole", L"M6", L"M6x1"}};

/// @throws std::runtime_error with the complaint when the pointer is null.
template <class T>
T& Require(T* found, const char* complaint)
{
    if (!found)
        throw std::runtime_error(complaint);
    return *found;
}

template <class Style = FWxStyle>
Style& StyleOf(const SampleDocument& part, const std::string& kind, const std::wstring& name,
               KQxStyleTypes::EKQxStyleFilter where = KQxStyleTypes::kDocumentOnly)
{
    const DMeRef<FWxStyle> style = part.Get<SampleStyles>().GetStylesCollection(kind)->GetStyleByName(name, where);
    // A null target and a style of another type both come out of the cast as null, so either ends
    // in the same exception.
    return Require(dynamic_cast<Style*>(style.GetTarget()), "A style is missing.");
}

FWxVeltrinStyleBase& MaterialOf(const SampleDocument& part, KQxStyleTypes::EKQxStyleFilter where)
{
    return StyleOf<FWxVeltrinStyleBase>(part, Kinds::c_MaterialCollection, kMaterialName, where);
}

// The density belongs to a structural asset connected to the material, so reading and editing both
// go through here.
KQxVeltrinAssetPtr StructuralAspectOf(const KQxVeltrinAssetPtr& material)
{
    KQxVeltrinAssetPtr aspect;
    Assets::GetConnectedAsset(material, Assets::PropertyNameForPhysicalAspects(),
                              Assets::AssetTypeEnumToString(AssetTypeEnum::kStructural), aspect);
    return aspect;
}

double DensityOf(const FWxVeltrinStyleBase& material)
{
    std::vector<double> values;
    Assets::GetFloatValue(StructuralAspectOf(material.GetVeltrinAssetInstance(true)), kDensityName, values);
    // Without a value the density counts as 0, which ShowStyles then rejects for the part's own
    // material, as it is not 7900.
    return values.empty() ? 0.0 : values.front();
}

// The result refers to text held by the attribute, so it may be used only while the part is open.
const std::wstring& AttributeOf(const KQxPathedObject& face, std::wstring_view name)
{
    const ATxProxy& proxy = Require(SampleAttributes::FindProxy(face), "A face has no attributes.");
    const ATxAttributeSet& set = Require(proxy.FindAttributeSet(kSetName), "An attribute set is missing.");
    return Require(set.FindAttribute(name), "An attribute is missing.").GetData().GetString();
}

void CopyLibraryStyles(SampleDocument& part)
{
    KQxLocalStylesManager& styles = part.Get<SampleStyles>().Manager();
    // The standard brings its layer along: ShowStyles finds Outlines in the document, though
    // nothing here copies it by name.
    styles.CopyStyle(&StyleOf(part, Kinds::c_StandardCollection, kStandardName, KQxStyleTypes::kLibraryOnly));
    styles.CopyStyle(&MaterialOf(part, KQxStyleTypes::kLibraryOnly));
}

void EditMaterial(SampleDocument& part)
{
    // Looks for the copy alone, so CopyLibraryStyles must have run; with none in the document
    // StyleOf throws.
    FWxVeltrinStyleBase& material = MaterialOf(part, KQxStyleTypes::kDocumentOnly);
    Assets::SetFloatValue(StructuralAspectOf(material.GetEditVeltrinAssetInstance(true)), kDensityName, {kDensity},
                          true);
    // Comes after the write, to close the edit begun with GetEditVeltrinAssetInstance.
    material.OnEditFinished();
}

void SetProperties(SampleDocument& part)
{
    const KQxPropertyManager& properties = *part.Rep().GetKQxPropertyManager();
    properties.Property(KQP::kSummary, KQP::kTitle)->Value(L"Wall bracket");
    properties.Property(KQP::kDesignTracking, KQP::kPartNumber)->Value(L"B-200");
    // Stores the formula, not its result. From the part number and title above it gives "B-200:
    // Wall bracket", which ShowProperties expects.
    properties.PropertySet(KQP::kUserDefined)->CreateCustomProperty(PT_String, kLabelName, kLabelFormula);
}

void BuildModel(SampleDocument& part)
{
    SampleModel model(part.Database());
    model.AddBody(L"Bracket");
    for (const Hole& hole : kHoles)
    {
        ATxAttributeSet& attributes = SampleAttributes::AddSet(model.AddFace(kBody, hole.face), kSetName);
        attributes.AddAttribute(L"Size")->GetData().SetString(hole.size);
        attributes.AddAttribute(L"Thread")->GetData().SetString(hole.thread);
    }
    // Seat gets no attribute set and comes last, so the XPath query passes it by and the indices
    // of the holes do not shift.
    model.AddFace(kBody, L"Seat");
}

void ShowStyles(const Tour& tour, const SampleDocument& part)
{
    const FWxStyle& standard = StyleOf(part, Kinds::c_StandardCollection, kStandardName);
    const auto& layer = StyleOf<KQxLayerStyle>(part, Kinds::c_LayersCollection, kLayerName);
    tour.Check(layer.GetUpdateStatus({}) == FWxStyle::UpdateStatus::kInSync,
               HNx::FormatString16(L"Styles      standard {} from the library; its layer {} is {} cm thick",
                                   standard.GetStyleName(), layer.GetStyleName(), layer.LineThickness()));

    const double own = DensityOf(MaterialOf(part, KQxStyleTypes::kDocumentOnly));
    const double original = DensityOf(MaterialOf(part, KQxStyleTypes::kLibraryOnly));
    // Both halves matter: the part must have 7900 and the library must not, which shows that the
    // edit reached the copy alone.
    tour.Check(own == kDensity && original != kDensity,
               HNx::FormatString16(L"Material    {}, edited to {} kg/m3; the library's still has {}", kMaterialName,
                                   own, original));
}

void ShowProperties(const Tour& tour, SampleDocument& part)
{
    KQxPropertySet& custom = *part.Rep().GetKQxPropertyManager()->PropertySet(KQP::kUserDefined);
    const std::wstring label = Require(custom.Property(kLabelName), "A property is missing.").Value();
    tour.Check(label == L"B-200: Wall bracket",
               HNx::FormatString16(L"Properties  {} {} gives \"{}\"", kLabelName, kLabelFormula, label));
}

void ShowAttributes(const Tour& tour, SampleDocument& part)
{
    const SampleModel model(part.Database());
    std::vector<std::wstring> holes;
    bool areAsSet = true;
    for (uint32_t face = 0; face < std::size(kHoles); ++face)
    {
        const std::wstring& thread = AttributeOf(model.Face(kBody, face), L"Thread");
        // One mismatch keeps this false, but the loop goes on so that the message names all the
        // holes.
        areAsSet &= thread == kHoles[face].thread;
        holes.push_back(Require(model.Find(kBody, face), "A face is missing.").Name() + L" has the thread " + thread);
    }
    tour.Check(areAsSet, HNx::FormatString16(L"Attributes  {}", fmt::join(holes, L"; ")));
}

// Runs before saving and after reopening, so the second pass shows that the file holds what the
// first one saw.
void ShowDocument(const Tour& tour, SampleDocument& part)
{
    ShowStyles(tour, part);
    ShowProperties(tour, part);
    ShowAttributes(tour, part);
}

KQxPathedObjects SelectHoles(const Tour& tour, SampleDocument& part)
{
    const SampleModel model(part.Database());
    ATxAttribMgr& attributes = SampleAttributes::ManagerOf(model.Body(kBody));
    ATxMatches matches;
    KQxPathedObjects holes;
    // Asks for the attribute Thread in sets named Hole, the names that BuildModel used.
    attributes.QueryProxiesByXPath(L"Hole/Thread", false, matches);
    attributes.GetObjectsOfMatches(matches, holes);

    FWxSelectionSetMgr selections;
    for (const KQxPathedObject& hole : holes)
    {
        const SampleObject& face = *model.Find(kBody, hole.BRxObj()->Face());
        selections.GetPreSelectionSet()->Add(SampleSelection::Pick(face, SampleShape::kFace));
    }
    const std::wstring drawn = SelectedNames(*selections.GetDrawSelectionSet());
    // Passing also means that the list is not empty and starts with the upper hole, which the
    // caller's front() depends on.
    tour.Check(drawn == L"Upper hole, Lower hole", L"Selected    the faces that have a thread: " + drawn);
    return holes;
}

void LookUpThread(const Tour& tour, const std::wstring& designation)
{
    // A hole has an internal thread, hence this flag and the class 6H. For M8x1.25 the designation
    // itself gives the pitch to expect, 1.25 mm or 0.125 cm.
    constexpr bool kInternal = true;
    auto& threads = Require(DMe::StaticInterface<IFxThreadDatabase>(), "There are no thread tables.");
    const std::unique_ptr<IFxThreadRowInfo> row(threads.FindRow(L"ISO Metric", designation, L"6H", kInternal));
    const double pitch = Require(row.get(), "The thread is not in the table.").GetAxialPitchInCm();
    tour.Check(pitch > 0.0,
               HNx::FormatString16(L"Thread      {} in class 6H has a pitch of {:g} cm", designation, pitch));
}

void LookUpClearance(const Tour& tour, const std::wstring& size)
{
    auto& fasteners = Require(DMe::StaticInterface<IFxFastenerDatabase>(), "There are no clearance tables.");
    const std::unique_ptr<IFxFastenerRowInfo> row(fasteners.FindRow(L"Metric", L"Hexagon head", size));
    // The diameter comes from the table as text, so the check below is for an empty string rather
    // than for a number.
    const std::wstring diameter = Require(row.get(), "The bolt is not in the table.").GetColumn5();
    tour.Check(!diameter.empty(),
               HNx::FormatString16(L"Clearance   an {} hexagon head bolt needs a hole of {} mm", size, diameter));
}

} // namespace

void WholeDocumentTour(Tour& tour)
{
    const auto part = SampleDocument::Create();
    // The order matters: EditMaterial needs the copied material, and ShowDocument needs all four
    // steps done.
    CopyLibraryStyles(*part);
    EditMaterial(*part);
    SetProperties(*part);
    BuildModel(*part);
    ShowDocument(tour, *part);
    tour.Save(*part, kDocumentName);
}

void WholeDocumentReopenedTour(Tour& tour)
{
    const auto part = tour.Open(kDocumentName);
    ShowDocument(tour, *part);

    // Copied by value, as the list that SelectHoles returns is gone after this statement.
    const KQxPathedObject hole = SelectHoles(tour, *part).front();
    LookUpThread(tour, AttributeOf(hole, L"Thread"));
    LookUpClearance(tour, AttributeOf(hole, L"Size"));
}
