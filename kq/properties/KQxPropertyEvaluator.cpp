/*
 * Evaluates formula texts by building a tree as it goes: Value splits a text into literal pieces
 * and references, and each reference is itself a formula that fetches the text of its property and
 * evaluates it the same way. The outermost call owns the counters and the cache of texts, which
 * nested formulas reach through m_usage, so the limits hold for the whole evaluation. The chain of
 * parents reveals references that lead back to themselves.
 */
#include "kq/properties/KQxPropertyEvaluator.h"

#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"
#include "kq/properties/KQxPropertySet.h"
#include "kq/properties/KQxPropertySpecifics.h"
#include "platform/util/Numbers.h"
#include "platform/util/ScopeGuards.h"

namespace
{

constexpr wchar_t kFormulaMark = L'=';
constexpr wchar_t kLiteralMark = L'\'';

constexpr size_t kMaxDepth = 256;
constexpr size_t kMaxReferences = 100'000;
constexpr size_t kMaxCharacters = 16'000'000;

constexpr GUID kSearchedSets[] = {KQP::kDesignTracking, KQP::kDocumentSummary, KQP::kSummary, KQP::kUserDefined,
                                  KQP::kContentLibrary};

constexpr HNxStringResource kNotAvailable = 0x602F0349;

// The bits of "Valid MassProps". Those of the surface area, the volume and the density follow that of the mass.
constexpr int32_t kMassPropsComputed = 1;
constexpr int32_t kMassIsValid = 2;

const KQxProperty* UserPropertyShownAs(KQxPropertyManager* manager, std::wstring_view name)
{
    KQxPropertySet* set = manager ? manager->RawPropertySet(KQP::kUserDefined) : nullptr;
    return set ? set->PropertyExists(name, false) : nullptr;
}

} // namespace

KQxPropertyEvaluatorFormula::KQxPropertyEvaluatorFormula(std::wstring_view name, std::wstring text,
                                                         const KQxPropertySet* set)
    : KQxPropertyEvaluatorString(nullptr, {}), m_name(name), m_set(set), m_resolved(true)
{
    m_text = std::move(text);
}

KQxPropertyEvaluatorFormula::KQxPropertyEvaluatorFormula(const KQxPropertyEvaluatorString* parent,
                                                         std::wstring_view name, const KQxPropertySet* set)
    : KQxPropertyEvaluatorString(parent, {}), m_name(name), m_set(set), m_resolved(false)
{}

bool KQxPropertyEvaluatorFormula::NeedEvaluation(std::wstring_view text, eKQxPropertyType valueType)
{
    return valueType == PT_String && (text.starts_with(kLiteralMark) || text.starts_with(kFormulaMark));
}

// Shifts the flag of the mass by the distance of the id: kMass gives 2, kMass + 2 gives 2 << 2 =
// 8. The ids must therefore keep the order of the bits.
int32_t KQxPropertyEvaluatorFormula::PropertyID_2_ValidMassPropsBitFlag(PROPID id)
{
    return id >= KQP::kMass && id <= KQP::kDensity ? kMassIsValid << (id - KQP::kMass) : kMassPropsComputed;
}

std::wstring KQxPropertyEvaluatorFormula::Value()
{
    Usage ownUsage;
    const KQxPropertyEvaluatorFormula* enclosing = EnclosingFormula();
    // m_usage may point at the local above, so it has to be reset when Value returns; it must also
    // be set before the next line counts depth through it.
    const ScopedValue usage(m_usage, enclosing && enclosing->m_usage ? enclosing->m_usage : &ownUsage);
    const ScopedValue depth(m_usage->depth, m_usage->depth + 1);

    GetPropValue();
    if (m_text.starts_with(kLiteralMark))
        return m_text.substr(1);
    if (!m_text.starts_with(kFormulaMark) || !m_set)
        return m_text;
    Tokenize(std::wstring_view(m_text).substr(1));
    return ValueFromTokens();
}

// The last "<" before a ">" opens the reference: "a<b<c>d" gives the literal "a<b", the reference
// "c" and the literal "d". A ">" with no open "<", or a "<" that is not closed, stays in the
// literal text.
void KQxPropertyEvaluatorFormula::Tokenize(std::wstring_view text)
{
    size_t literalStart = 0;
    size_t open = std::wstring_view::npos;
    for (size_t position = 0; position < text.size(); ++position)
    {
        if (text[position] == L'<')
        {
            open = position;
        }
        else if (text[position] == L'>' && open != std::wstring_view::npos)
        {
            AddToken(text.substr(literalStart, open - literalStart), false);
            AddToken(text.substr(open + 1, position - open - 1), true);
            literalStart = position + 1;
            open = std::wstring_view::npos;
        }
    }
    AddToken(text.substr(literalStart), false);
}

void KQxPropertyEvaluatorFormula::AddToken(std::wstring_view text, bool isReference)
{
    if (text.empty())
        return;
    if (isReference)
        m_tokens.push_back(std::make_unique<KQxPropertyEvaluatorFormula>(this, text, m_set));
    else
        m_tokens.push_back(std::make_unique<KQxPropertyEvaluatorString>(this, text));
}

std::wstring KQxPropertyEvaluatorFormula::ValueFromTokens()
{
    std::wstring value;
    // Taking the tokens out of the member leaves it empty, so that a second call of Value does not
    // add the pieces twice.
    for (const auto& token : std::exchange(m_tokens, {}))
        value += token->Value();
    return value;
}

void KQxPropertyEvaluatorFormula::GetPropValue()
{
    if (std::exchange(m_resolved, true))
        return;

    Usage ownUsage;
    Usage& usage = m_usage ? *m_usage : ownUsage;
    const KQxPropertyEvaluatorFormula* enclosing = EnclosingFormula();
    // The written form is set first, so that each early return below leaves the reference as it
    // stood.
    m_text = L'<' + m_name + L'>';
    // The path is asked from the enclosing formula, since this one bears the name itself. With A
    // as "=<B>" and B as "=<A>", evaluating A reaches B and then a second A, which stays "<A>".
    if (usage.depth > kMaxDepth || ++usage.references > kMaxReferences || usage.characters > kMaxCharacters ||
        (enclosing && enclosing->PropInPath(m_name)))
        return;

    const KQxProperty* property = FindProperty();
    if (property && !usage.texts.contains(property))
        usage.texts[property] = ValueFromKQxProperty(property);
    // For an unknown name the key is null, under which no text is stored, so the map supplies an
    // empty string.
    std::wstring text = usage.texts[property];
    usage.characters += text.size();
    if (usage.characters > kMaxCharacters)
        return;
    m_text = std::move(text);
    // References inside the fetched text are looked up from the set of the property they stand in,
    // not from that of the formula that led here.
    if (property)
        m_set = property->PropertySet();
}

const KQxPropertyEvaluatorFormula* KQxPropertyEvaluatorFormula::EnclosingFormula() const
{
    for (const KQxPropertyEvaluatorString* ancestor = Parent(); ancestor; ancestor = ancestor->Parent())
    {
        if (const auto* formula = dynamic_cast<const KQxPropertyEvaluatorFormula*>(ancestor))
            return formula;
    }
    return nullptr;
}

bool KQxPropertyEvaluatorFormula::PropInPath(std::wstring_view name) const
{
    const KQxPropertyEvaluatorFormula* formula = this;
    while (formula && formula->m_name != name)
        formula = formula->EnclosingFormula();
    return formula != nullptr;
}

GUID KQxPropertyEvaluatorFormula::PropSetFMTID(size_t index) const
{
    if (index == 0)
        return m_set ? m_set->FmTid() : GUID();
    return index <= std::size(kSearchedSets) ? kSearchedSets[index - 1] : GUID();
}

// An earlier set hides a later one. When no set knows the name, the user-defined properties of
// this manager are tried again, and then those of its remote manager.
const KQxProperty* KQxPropertyEvaluatorFormula::FindProperty() const
{
    if (!m_set)
        return nullptr;
    KQxPropertyManager* manager = m_set->PropertyManager();
    for (size_t index = 0; index <= std::size(kSearchedSets); ++index)
    {
        if (const KQxProperty* property = manager->Property(PropSetFMTID(index), m_name))
            return property;
    }
    const KQxProperty* property = UserPropertyShownAs(manager, m_name);
    return property ? property : UserPropertyShownAs(manager->GetRemoteManager(), m_name);
}

std::wstring KQxPropertyEvaluatorFormula::ValueFromKQxProperty(const KQxProperty* property)
{
    std::wstring text = property->Formula();
    KQxPropertySet* set = property->PropertySet();
    if (set->FmTid() != KQP::kDesignTracking)
        return text;
    if (property->PropID() == KQP::kDesignStatus)
        return KQxPropertySpecifics::DesignStateIntToString(HNx::ToInt32(text));

    // Both the general bit and the one for this property must be set, for the mass 2 | 1 = 3;
    // otherwise, or if the flags are missing, a message replaces the text. A property without a
    // bit of its own yields 1 and is returned as it is.
    const int32_t required = PropertyID_2_ValidMassPropsBitFlag(property->PropID()) | kMassPropsComputed;
    if (required == kMassPropsComputed)
        return text;
    const KQxProperty* valid = set->Property(KQP::kValidMassProps);
    return valid && (valid->RawDataInt() & required) == required ? text : HNx::LoadHNxMessage(kNotAvailable);
}
