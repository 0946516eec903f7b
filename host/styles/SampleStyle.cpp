/*
 * Implements one style class that serves two collections, told apart only by the collection name
 * each object carries. Styles come either from XML, through the readers that RegisterKinds
 * installs and CreateStyle, or from a database stream, through Load, FixPtrs and PostRestore.
 * Copying between databases runs through Clone on the source and then PostClone on the
 * destination. The setters report an edit, while loading, cloning and CreateStyle write the fields
 * directly.
 */
#include "host/styles/SampleStyle.h"

#include "host/SampleLibrary.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"

namespace
{

constexpr int32_t kFileVersion = 1;
// SaveAttributes writes with this name and the type below, and ReadSubStyle searches with them, so
// a change to either must suit files already saved.
constexpr std::wstring_view kSubStyleElement = L"SubStyle";
constexpr std::wstring_view kSubStyleType = L"Uses";

std::wstring NameOf(const DMeRef<FWxStyle>& style)
{
    return style.HasTarget() ? style->GetStyleName() : std::wstring();
}

DMeRef<FWxStyle> ReadSubStyle(const KQxXmlElement& element)
{
    const auto reference = element.find(kSubStyleElement);
    if (reference == element.end())
        return nullptr;
    // The collection is named on the child element, but the lookup takes the parent and finds the
    // child again by its name.
    const std::string collectionName = HNx::MakeNarrowString((*reference)[L"Collection"].str());
    return KQxGlobalStylesManager::GetStyleByReference(element, collectionName, kSubStyleType, kSubStyleElement);
}

template <const KQxStylesManager::Collection& collection>
void RegisterKind()
{
    // The collection is a template argument, so the lambda captures nothing and still knows which
    // collection it reads for.
    KQxStylesFactory(collection.Name(), [](const KQxXmlElement& element, int32_t) -> FWxStyle* {
        return SampleStyle::CreateStyle(collection, element);
    });
}

} // namespace

const DMeMetaType& _InitMeta(const SampleStyle*)
{
    constexpr HNxGUID kClassGuid("5A3E1C70-94B2-4D68-8F1E-C27B60D9A420");
    return kSampleLibrary.Persistent<SampleStyle, FWxStyle>(L"SampleStyle", kClassGuid, 0);
}

SampleStyle::SampleStyle(std::string collectionName, const std::wstring& name, double size, FWxStyleEditFlag editFlag)
    : FWxStyle(name, editFlag), m_collectionName(std::move(collectionName)), m_size(size)
{}

void SampleStyle::RegisterKinds()
{
    RegisterKind<KQxStylesManager::c_TextStyleCollection>();
    RegisterKind<KQxStylesManager::c_DimensionCollection>();
}

SampleStyle* SampleStyle::CreateStyle(const std::string& collectionName, const KQxXmlElement& element)
{
    // The sub style is resolved before the style is allocated, so a reference that cannot be found
    // throws before there is a new object to clean up.
    const DMeRef<FWxStyle> subStyle = ReadSubStyle(element);
    auto* style = new (KQxGlobalStylesManager::LibrarySegment())
        SampleStyle(collectionName, {}, element[L"Size"].as_double(), FWxStyleEditFlag{element[L"EditFlag"].as_uint()});
    style->m_subStyle = subStyle;
    return style;
}

const DMeMetaType* SampleStyle::GetMeta() const
{
    return _GetMeta(this);
}

FWxStyle& SampleStyle::operator=(const FWxStyle& other)
{
    // A style of another class, or this style itself, leaves everything unchanged. The collection
    // name is not copied, so the target stays in its own collection.
    if (const auto* sample = dynamic_cast<const SampleStyle*>(&other); sample && sample != this)
    {
        FWxStyle::operator=(other);
        m_size = sample->m_size;
        m_subStyle = sample->m_subStyle;
    }
    return *this;
}

bool SampleStyle::operator==(const FWxStyle& other) const
{
    // Sub styles are compared by name, not identity: a document style and its library counterpart
    // can be equal though each refers to its own object named, say, "Note". Having no sub style
    // counts as an empty name. Sizes must match exactly.
    const auto* sample = dynamic_cast<const SampleStyle*>(&other);
    return sample && FWxStyle::operator==(other) && m_size == sample->m_size &&
           NameOf(SubStyle()) == NameOf(sample->SubStyle());
}

void SampleStyle::GetReferencedStyles(FWxStyleRefs& styles, Paths* paths, const std::wstring& prefix,
                                      EGetReferencedStylesOptions options) const
{
    GetReferencedStylesHelper(SubStyle(), styles, paths, prefix, options);
}

int32_t SampleStyle::SaveAttributes(KQxXmlElement& element) const
{
    element[L"Size"] = m_size;
    // Without a sub style no element is written, which ReadSubStyle takes to mean none.
    if (m_subStyle.HasTarget())
        element.push_back(GetStyleReference(SubStyle(), kSubStyleType, kSubStyleElement));
    return kFileVersion;
}

std::wstring SampleStyle::GetStylesCollectionName() const
{
    return HNx::MakeWideString(m_collectionName) + L" styles";
}

void SampleStyle::SetSize(double size)
{
    m_size = size;
    MarkEdited(kUpdate);
}

void SampleStyle::SetSubStyle(const DMeRef<FWxStyle>& style)
{
    m_subStyle = style;
    MarkEdited(kUpdate);
}

void SampleStyle::DoReplaceStyle(const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle)
{
    // Going through SetSubStyle makes the replacement count as an edit; a style that uses some
    // other sub style is not marked.
    if (SubStyle() == oldStyle)
        SetSubStyle(newStyle);
}

void SampleStyle::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    // Load must read the same three values in this order.
    stream.Write(m_collectionName, m_size, m_subStyle.Get());
}

void SampleStyle::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    stream.Read(m_collectionName, m_size, m_subStyle.Stored());
}

void SampleStyle::FixPtrs(DMeMetaContext& context)
{
    // Works on the stored reference that Load filled, so it has to come after Load.
    FixBase(context, *this);
    FixUp(context, m_subStyle.Stored());
}

HNxResult SampleStyle::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    m_subStyle.PostRestore();
    return {};
}

HNxResult SampleStyle::Clone(SampleStyle* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    destination->m_collectionName = m_collectionName;
    destination->m_size = m_size;
    m_subStyle.Clone(destination->m_subStyle, commander);
    return {};
}

HNxResult SampleStyle::PostClone(const SampleStyle* source, DMeCloneCommander* commander)
{
    // Runs on the destination, so the reference finished here is the one that Clone filled.
    PostCloneBase(commander, *this, source);
    m_subStyle.PostClone();
    return {};
}
