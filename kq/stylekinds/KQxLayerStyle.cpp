/*
 * Creates, copies, compares and stores layer styles, and derives from them the line style used for
 * drawing. The thickness, pattern and scaling setters and the copy only mark the derived line
 * style as stale; LineStyle rebuilds it on the next request. Line pattern ids go through the
 * host's IFxLineTypeUtil wherever they are read, written, copied or compared, with a fallback for
 * when that interface is absent. New layers are steered to a segment that suits them, mostly the
 * styles segment of the document.
 */
#include "kq/stylekinds/KQxLayerStyle.h"

#include "kq/currency/XmlUtil.h"
#include "kq/stylekinds/KQxLineType.h"
#include "kq/styles/KQxStyleUtil.h"
#include "kq/styles/KQxStylesManager.h"
#include "kq/styles/StyleXml.h"
#include "platform/database/DMeSegment.h"
#include "platform/interfaces/IFxDocSegment.h"
#include "platform/interfaces/IFxKrIOxUtilities.h"
#include "platform/interfaces/IFxLineTypeUtil.h"
#include "platform/interfaces/IFxObjectStyleSupport.h"
#include "platform/util/Messages.h"

#include <cmath>

namespace
{

constexpr HNxStringResource kCollectionDisplayName = 0x602F0028;
constexpr uint32_t kXRefTextColor = 17;
constexpr auto kStylesSegment = IFxDocSegment::SegmentKind::kStyles;

// These keys serve both CreateStyle and SaveAttributes. Renaming one makes the value in existing
// files unreadable; for kPrintable, such layers would all load as printable.
constexpr std::wstring_view kLinePattern = L"LinePattern";
constexpr std::wstring_view kLineThickness = L"LineThickness";
constexpr std::wstring_view kColor = L"Color";
constexpr std::wstring_view kLineTypeScale = L"LineTypeScale";
constexpr std::wstring_view kScaleByLineWeight = L"ScaleByLineWeight";
constexpr std::wstring_view kPrintable = L"Printable";

// The tolerance is absolute and exclusive: 0.5 and 0.5000004 are close, 0.5 and 0.50001 are not.
// NaN is close to nothing, itself included.
bool IsClose(double a, double b)
{
    constexpr double kTolerance = 1e-6;
    return std::abs(a - b) < kTolerance;
}

/// The segment itself when its document names none.
DMeSegment* StylesSegmentBeside(DMeSegment* segment)
{
    const auto* segments = DMe::InterfaceOf<IFxDocSegment>(segment);
    DMeSegment* stylesSegment = segments ? segments->GetSegment(kStylesSegment) : nullptr;
    return stylesSegment ? stylesSegment : segment;
}

} // namespace

KQxLayerStyle::KQxLayerStyle(const std::wstring& name, FWxStyleEditFlag editFlag, const PLxColor& color,
                             double lineThickness, uint32_t linePattern, bool visible, double lineTypeScale,
                             bool scaleByLineWeight, bool printable, bool xRef)
    : FWxStyle(name, editFlag),
      m_lineThickness(lineThickness),
      m_linePattern(linePattern),
      m_color(color),
      m_visible(visible),
      m_lineTypeScale(lineTypeScale),
      m_scaleByLineWeight(scaleByLineWeight),
      m_printable(printable),
      m_xRef(xRef)
{}

KQxLayerStyle* KQxLayerStyle::CreateStyle(DMeSegment* segment, const std::wstring& name, FWxStyleEditFlag editFlag)
{
    // Transient requests are redirected first, to the one segment such layers share. The template
    // segment is used as it is; any other segment gives way to the styles segment beside it.
    if (segment && segment->IsTransient())
        segment = KQxStyleUtil::LayersTransientSegment(true);
    else if (segment != DMe::TemplateSegment())
        segment = StylesSegmentBeside(segment);
    return new (segment) KQxLayerStyle(name, editFlag);
}

KQxLayerStyle* KQxLayerStyle::CreateStyle(DMeSegment* segment, const std::wstring& name, FWxStyleEditFlag editFlag,
                                          const PLxColor& color, double lineThickness, uint32_t linePattern,
                                          bool visible, double lineTypeScale, bool scaleByLineWeight, bool printable,
                                          bool xRef)
{
    // Unlike the overload above, this one does not redirect the segment, so the caller has to
    // choose the right one.
    return new (segment) KQxLayerStyle(name, editFlag, color, lineThickness, linePattern, visible, lineTypeScale,
                                       scaleByLineWeight, printable, xRef);
}

FWxStyle* KQxLayerStyle::CreateStyle(const KQxXmlElement& element, int32_t)
{
    auto* lineTypes = DMe::StaticInterface<IFxLineTypeUtil>();
    // Without the host's line type support the layer falls back to a continuous line, whatever the
    // element says.
    const uint32_t pattern =
        lineTypes ? lineTypes->ReadLinePattern(element, nullptr, kLinePattern) : KQxLineStyleEnum::kContinuous;
    const PLxColor color = XmlUtil::GetColor(element, kColor);
    const auto printable = element[kPrintable];
    const auto editFlag = static_cast<FWxStyleEditFlag>(element[StyleXml::kEditFlag].as_int());
    // The layer is made in the transient segment with an empty name. Visibility and the XRef flag
    // are not in the element, so they get fixed values. An element without a printable entry
    // counts as printable, whereas the other flags are simply read.
    return CreateStyle(DMe::TransientSegment(), {}, editFlag, color, element[kLineThickness].as_double(), pattern,
                       /*visible=*/true, element[kLineTypeScale].as_double(), element[kScaleByLineWeight].as_bool(),
                       !printable.exists() || printable.as_bool(), /*xRef=*/false);
}

DMeSegment& KQxLayerStyle::ConstructionSegment(DMeSegment& requested)
{
    const auto* segments = requested.IsTransient() ? nullptr : DMe::InterfaceOf<IFxDocSegment>(&requested);
    // Transient segments, segments without document support and the styles segment itself are
    // answered unchanged. Any other segment of a document leads to the styles segment, or back to
    // itself if the document names none.
    if (!segments || segments->KindOf(&requested) == kStylesSegment)
        return requested;
    return *StylesSegmentBeside(&requested);
}

int32_t KQxLayerStyle::SaveAttributes(KQxXmlElement& element) const
{
    // The pattern is written together with the database it belongs to. If the interface is absent,
    // the element gets no pattern entry at all.
    if (const auto* lineTypes = DMe::StaticInterface<IFxLineTypeUtil>())
        lineTypes->WriteLinePattern(element, m_linePattern, DMe::DatabaseOf(this), kLinePattern);
    element[kLineThickness] = m_lineThickness;
    element[kColor] = XmlUtil::ToString(m_color);
    element[kLineTypeScale] = m_lineTypeScale;
    element[kScaleByLineWeight] = m_scaleByLineWeight;
    element[kPrintable] = m_printable;
    // The result is the version of the layer collection's format, not a success code.
    return KQxStylesManager::c_LayersCollectionVersion;
}

FWxStyle& KQxLayerStyle::operator=(const FWxStyle& other)
{
    const auto* layer = dynamic_cast<const KQxLayerStyle*>(&other);
    // Since `*layer` has the type KQxLayerStyle, this picks the overload below and does not call
    // itself again.
    return layer ? *this = *layer : *this;
}

KQxLayerStyle& KQxLayerStyle::operator=(const KQxLayerStyle& other)
{
    if (&other != this)
    {
        FWxStyle::operator=(other);
        CopyLayerData(other);
    }
    return *this;
}

// Copies everything this class adds to the base style. The cached line style is left out and
// marked stale instead, so it is rebuilt from the copied values when next needed.
void KQxLayerStyle::CopyLayerData(const KQxLayerStyle& source)
{
    m_lineThickness = source.m_lineThickness;
    // The helper is given both layers, because they may live in different databases. The plain
    // copy of the id is merely the fallback.
    if (auto* lineTypes = DMe::StaticInterface<IFxLineTypeUtil>())
        lineTypes->CopyLinePattern(source.m_linePattern, m_linePattern, source, *this);
    else
        m_linePattern = source.m_linePattern;
    m_color = source.m_color;
    m_visible = source.m_visible;
    m_lineTypeScale = source.m_lineTypeScale;
    m_scaleByLineWeight = source.m_scaleByLineWeight;
    m_printable = source.m_printable;
    m_xRef = source.m_xRef;
    InvalidateCachedLineStyle();
}

bool KQxLayerStyle::operator==(const FWxStyle& other) const
{
    const auto* layer = dynamic_cast<const KQxLayerStyle*>(&other);
    // Lengths and scales are compared with a tolerance, flags and color exactly. A style of
    // another kind fails the cast and is never equal.
    return layer && FWxStyle::operator==(other) && IsClose(m_lineThickness, layer->m_lineThickness) &&
           HasSameLinePattern(*layer) && m_color == layer->m_color &&
           IsClose(m_lineTypeScale, layer->m_lineTypeScale) && m_scaleByLineWeight == layer->m_scaleByLineWeight &&
           m_printable == layer->m_printable && m_xRef == layer->m_xRef;
}

bool KQxLayerStyle::HasSameLinePattern(const KQxLayerStyle& other) const
{
    const auto* lineTypes = DMe::StaticInterface<IFxLineTypeUtil>();
    // Each id is passed with the database of its own layer, so the host can compare the line types
    // behind the ids rather than the bare numbers.
    return lineTypes && lineTypes->IsSameLinePattern(m_linePattern, DMe::DatabaseOf(this), other.m_linePattern,
                                                     DMe::DatabaseOf(&other));
}

FWxStyle::PurgeStatus KQxLayerStyle::GetPurgeStatus(const std::wstring& libraryId) const
{
    // The layer's own reasons come first and override the base class. The library id matters only
    // if neither applies.
    return m_xRef || IsNeededByHost() ? PurgeStatus::kNotPurgeable : FWxStyle::GetPurgeStatus(libraryId);
}

bool KQxLayerStyle::IsNeededByHost() const
{
    const auto* exchange = DMe::StaticInterface<IFxKrIOxUtilities>();
    // One reason is enough, and the later questions are not asked once one is answered yes.
    // Without the exchange interface nothing is held back.
    return exchange && (exchange->IsLayerReserved(this) || exchange->IsLayerUsedByImportedData(this) ||
                        exchange->IsLayerMappedForExport(this));
}

std::wstring KQxLayerStyle::GetStylesCollectionName() const
{
    return HNx::LoadHNxMessage(kCollectionDisplayName);
}

const std::string& KQxLayerStyle::GetInternalStylesCollectionName() const
{
    return GetInternalStylesCollectionNameStatic();
}

const std::string& KQxLayerStyle::GetInternalStylesCollectionNameStatic()
{
    return KQxStylesManager::c_LayersCollection;
}

uint32_t KQxLayerStyle::TextColorInStylesEditor() const
{
    return m_xRef ? kXRefTextColor : FWxStyle::TextColorInStylesEditor();
}

void KQxLayerStyle::LineThicknessAndPattern(double thickness, uint32_t pattern)
{
    // Thickness and pattern are set together, so one invalidation covers both.
    m_lineThickness = thickness;
    m_linePattern = pattern;
    InvalidateCachedLineStyle();
}

void KQxLayerStyle::LineTypeScale(double scale)
{
    m_lineTypeScale = scale;
    InvalidateCachedLineStyle();
}

void KQxLayerStyle::ScaleByLineWeight(bool scaleByLineWeight)
{
    // Switching it off always works. The refusal applies to this call only: a layer that had the
    // setting on before it was flagged as XRef keeps it.
    if (scaleByLineWeight && m_xRef)
        return;
    m_scaleByLineWeight = scaleByLineWeight;
    InvalidateCachedLineStyle();
}

// The object is refilled in place, so a reference obtained earlier shows the new content after a
// rebuild. Copy it if the old look is still needed.
const PLxLineStyle& KQxLayerStyle::LineStyle() const
{
    if (!m_isLineStyleValid)
        InitializeLineStyle();
    return m_lineStyle;
}

void KQxLayerStyle::InitializeLineStyle() const
{
    InitializeLineStyle(m_lineStyle, m_lineThickness, m_linePattern, m_lineTypeScale, m_scaleByLineWeight);
}

void KQxLayerStyle::InitializeLineStyle(PLxLineStyle& lineStyle, double thickness, uint32_t pattern,
                                        double lineTypeScale, bool scaleByLineWeight) const
{
    // Marked valid before the build, so a call back into LineStyle during the build returns the
    // member as it stands and does not start another one.
    m_isLineStyleValid = true;
    // A host that supports object styles builds the line style itself, and the code below is then
    // skipped.
    if (const auto* host = DMe::InterfaceOf<IFxObjectStyleSupport>(this))
        return host->BuildLineStyle(lineStyle, thickness, pattern, lineTypeScale, scaleByLineWeight);
    // No line type object is passed, so only native ids get dashes here. With the default line
    // type scale of 0 the line comes out solid whatever the pattern.
    KQxLineType::CreatePLxLineStyle(lineStyle, static_cast<float>(thickness), pattern,
                                    static_cast<float>(lineTypeScale), scaleByLineWeight, KQxLineType::kPatternUnit,
                                    nullptr);
}
