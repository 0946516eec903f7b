#include "platform/os/Language.h"

#include "platform/os/Characters.h"
#include "platform/os/Icu.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxString.h"
#include "platform/util/Immortal.h"

#include <unicode/coleitr.h>
#include <unicode/tblcoll.h>
#include <unicode/ucol.h>
#include <unicode/uniset.h>
#include <unicode/usetiter.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <mutex>
#include <vector>

namespace
{

/// A collator, and the ranks of the ASCII characters that it weighs one by one: each gives one primary weight, and none
/// takes part in a contraction or a context beside another ASCII character. Where two names hold only such characters
/// up to their first difference of primary weight, and ASCII beside it, as nearly all names do, those ranks order them
/// without a call into the collator.
struct Collation
{
    static constexpr uint8_t kNoRank = 0;

    /// The order of the two texts by primary weight, when the ranks decide it; nothing when only the collator can.
    std::optional<int> ByRanks(std::wstring_view a, std::wstring_view b) const
    {
        const size_t common = std::min(a.size(), b.size());
        size_t i = 0;
        for (; i < common && a[i] == b[i]; ++i)
        {
            if (RankOf(a[i]) == kNoRank)
                return std::nullopt;
        }
        for (; i < common; ++i)
        {
            const uint8_t first = RankOf(a[i]);
            const uint8_t second = RankOf(b[i]);
            if (first == kNoRank || second == kNoRank)
                return std::nullopt;
            if (first != second)
                return EndsOrGoesOnInAscii(a, i + 1) && EndsOrGoesOnInAscii(b, i + 1)
                           ? std::optional(first < second ? -1 : 1)
                           : std::nullopt;
        }
        // A text whose weights begin the other's comes first, once the other has a weight more.
        const std::wstring_view longer = a.size() > b.size() ? a : b;
        if (a.size() == b.size() || RankOf(longer[common]) == kNoRank || !EndsOrGoesOnInAscii(longer, common + 1))
            return std::nullopt;
        return a.size() < b.size() ? -1 : 1;
    }

    uint8_t RankOf(wchar_t c) const
    {
        return static_cast<char32_t>(c) < ranks.size() ? ranks[static_cast<size_t>(c)] : kNoRank;
    }

    /// No contraction that begins with the character before can take in what follows.
    static bool EndsOrGoesOnInAscii(std::wstring_view text, size_t at)
    {
        return at == text.size() || static_cast<char32_t>(text[at]) < 0x80;
    }

    std::unique_ptr<icu::Collator> collator;
    std::array<uint8_t, 128> ranks{}; ///< By ASCII character; equal for those of equal primary weight.
};

/// The ASCII characters that a contraction or a context of the locale's collation puts beside another ASCII character.
std::bitset<128> JoinedCharacters(const icu::Locale& locale, UErrorCode& status)
{
    std::bitset<128> joined;
    const std::unique_ptr<UCollator, decltype(&ucol_close)> collator(ucol_open(locale.getName(), &status), ucol_close);
    icu::UnicodeSet contractions;
    // A failure leaves the set empty, and the status then has the caller rank nothing.
    ucol_getContractionsAndExpansions(collator.get(), contractions.toUSet(), nullptr, /*addPrefixes=*/true, &status);
    const auto isAscii = [&](char16_t unit) { return unit < joined.size(); };
    for (icu::UnicodeSetIterator each(contractions); each.next();)
    {
        if (!each.isString())
            continue;
        const icu::UnicodeString& text = each.getString();
        for (int32_t i = 1; i < text.length(); ++i)
        {
            if (isAscii(text[i - 1]) && isAscii(text[i]))
                joined.set(text[i - 1]).set(text[i]);
        }
    }
    return joined;
}

/// Whether the character stands for one collation element, with a primary weight.
bool HasOnePrimaryWeight(const icu::RuleBasedCollator& collator, char16_t c, UErrorCode& status)
{
    const std::unique_ptr<icu::CollationElementIterator> elements(
        collator.createCollationElementIterator(icu::UnicodeString(c)));
    if (!elements)
        return false;
    const int32_t first = elements->next(status);
    const int32_t second = elements->next(status);
    return U_SUCCESS(status) && first != icu::CollationElementIterator::NULLORDER &&
           second == icu::CollationElementIterator::NULLORDER &&
           icu::CollationElementIterator::primaryOrder(first) != 0;
}

/// All 0 when the collator is not made of rules, reads digits as numbers or passes over punctuation, since then it
/// weighs no character alone.
std::array<uint8_t, 128> AsciiRanks(const icu::Collator& collator, const icu::Locale& locale)
{
    const auto* rules = dynamic_cast<const icu::RuleBasedCollator*>(&collator);
    UErrorCode status = U_ZERO_ERROR;
    if (!rules || collator.getAttribute(UCOL_NUMERIC_COLLATION, status) != UCOL_OFF ||
        collator.getAttribute(UCOL_ALTERNATE_HANDLING, status) != UCOL_NON_IGNORABLE)
        return {};

    const std::bitset<128> joined = JoinedCharacters(locale, status);
    std::vector<char16_t> alone;
    for (char16_t c = 0; c < joined.size(); ++c)
    {
        if (!joined[c] && HasOnePrimaryWeight(*rules, c, status))
            alone.push_back(c);
    }

    // The collator itself orders the characters, with whatever reordering of scripts and groups it makes.
    const std::unique_ptr<icu::Collator> primary(collator.clone());
    if (!primary)
        return {};
    primary->setStrength(icu::Collator::PRIMARY);
    const auto order = [&](char16_t a, char16_t b) { return primary->compare(&a, 1, &b, 1, status); };
    std::ranges::stable_sort(alone, [&](char16_t a, char16_t b) { return order(a, b) < 0; });
    std::array<uint8_t, 128> ranks{};
    uint8_t rank = Collation::kNoRank;
    for (size_t i = 0; i < alone.size(); ++i)
    {
        if (i == 0 || order(alone[i - 1], alone[i]) != 0)
            ++rank;
        ranks[alone[i]] = rank;
    }
    return U_SUCCESS(status) ? ranks : std::array<uint8_t, 128>{};
}

std::unique_ptr<Collation> MakeCollation(LCID id)
{
    // ICU takes the invariant locale for POSIX, whose order is that of the code points and so minds case.
    constexpr LCID kInvariant = 127;
    const std::optional<icu::Locale> locale = id == kInvariant ? icu::Locale::getRoot() : IcuLocaleOf(id);
    if (!locale)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(*locale, status));
    if (U_FAILURE(status))
        return nullptr;
    collator->setStrength(icu::Collator::SECONDARY);
    collator->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
    if (U_FAILURE(status))
        return nullptr;
    auto collation = std::make_unique<Collation>();
    collation->ranks = AsciiRanks(*collator, *locale);
    collation->collator = std::move(collator);
    return collation;
}

const Collation* CollationOf(LCID id)
{
    // A sort or a search asks for one locale over and over.
    thread_local std::pair<LCID, const Collation*> last;
    if (last.second && last.first == id)
        return last.second;

    static const Immortal<std::mutex> mutex;
    static const Immortal<std::map<LCID, std::unique_ptr<Collation>>> collations;
    const std::lock_guard lock(*mutex);
    const auto [entry, isNew] = collations->try_emplace(id);
    if (isNew)
        entry->second = MakeCollation(id);
    last = {id, entry->second.get()};
    return last.second;
}

/// A short text that needs no surrogates, as the collator reads it. Nearly every text compared is one.
class ShortUtf16
{
public:
    /// @return false for a text that is long or needs surrogates.
    bool Assign(std::wstring_view text)
    {
        constexpr char32_t kFirstSurrogate = 0xD800;
        if (text.size() > std::size(m_units))
            return false;
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (static_cast<char32_t>(text[i]) >= kFirstSurrogate)
                return false;
            m_units[i] = static_cast<char16_t>(text[i]);
        }
        m_length = text.size();
        return true;
    }

    const char16_t* Data() const { return m_units; }
    int32_t Length() const { return static_cast<int32_t>(m_length); }

    /// Whether this is the text. Texts of one length mostly differ in their last character already.
    bool Holds(std::wstring_view text) const
    {
        const auto isUnit = [](wchar_t c, char16_t unit) { return static_cast<char32_t>(c) == unit; };
        return text.size() == m_length && (m_length == 0 || (isUnit(text.back(), m_units[m_length - 1]) &&
                                                             std::equal(text.begin(), text.end(), m_units, isUnit)));
    }

private:
    char16_t m_units[64] = {};
    size_t m_length = 0;
};

/// The texts last compared on a thread, as the collator read them, and its order of them. A map that is filled in order
/// compares each new key with its last key several times, both ways round: to look the new one up, to find where it
/// goes and to link it in.
class RecentPair
{
public:
    /// The collator's own order of the texts; nothing when one of them is not short.
    std::optional<int> Compare(const icu::Collator& collator, std::wstring_view a, std::wstring_view b,
                               UErrorCode& status)
    {
        if (&collator == m_collator)
        {
            if (m_a.Holds(a) && m_b.Holds(b))
                return m_order;
            if (m_a.Holds(b) && m_b.Holds(a))
                return -m_order;
        }
        m_collator = nullptr;
        if (!m_a.Assign(a) || !m_b.Assign(b))
            return std::nullopt;
        m_order = collator.compare(m_a.Data(), m_a.Length(), m_b.Data(), m_b.Length(), status);
        if (U_SUCCESS(status))
            m_collator = &collator;
        return m_order;
    }

private:
    ShortUtf16 m_a;
    ShortUtf16 m_b;
    const icu::Collator* m_collator = nullptr;
    int m_order = 0;
};

/// Out of line, so that a comparison finds the thread's pair once, not at every use.
[[gnu::noinline]] RecentPair& RecentPairOfThread()
{
    constinit thread_local RecentPair pair;
    return pair;
}

/// Lower case alone would keep apart letters that share a capital, such as the two Greek sigmas.
wchar_t WithoutCase(wchar_t c)
{
    if (c >= L'a' && c <= L'z')
        return static_cast<wchar_t>(c - L'a' + L'A');
    return static_cast<char32_t>(c) < 0x80 ? c : HNx::ToUpper(HNx::ToLower(c));
}

std::wstring WithoutCase(std::wstring_view text)
{
    std::wstring result(text);
    std::ranges::transform(result, result.begin(), [](wchar_t c) { return WithoutCase(c); });
    return result;
}

} // namespace

LCID GetUserDefaultLCID()
{
    return HNx::Settings().userLocale;
}

LANGID HNxUtil::GetRunningLanguageID()
{
    return HNx::Settings().runningLanguage;
}

std::wstring HNxUtil::GetRunningLanguageName()
{
    const std::optional<icu::Locale> locale = IcuLocaleOf(GetRunningLanguageID());
    icu::UnicodeString name;
    return locale ? FromIcu(locale->getDisplayName(icu::Locale::getEnglish(), name)) : L"Unknown";
}

std::wstring HNxUtil::GetLanguagePackFolderName(std::wstring_view defaultName)
{
    const std::wstring& name = HNx::Settings().languagePack;
    return name.empty() ? std::wstring(defaultName) : name;
}

std::optional<int> HNx::Collate(LCID locale, std::wstring_view a, std::wstring_view b)
{
    const Collation* collation = CollationOf(ResolveLocale(locale));
    if (!collation)
        return std::nullopt;
    if (a == b)
        return 0;
    if (const std::optional<int> order = collation->ByRanks(a, b))
        return order;

    const icu::Collator& collator = *collation->collator;
    UErrorCode status = U_ZERO_ERROR;
    std::optional<int> order = RecentPairOfThread().Compare(collator, a, b, status);
    if (!order)
        order = collator.compare(ToIcu(a), ToIcu(b), status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The collator also equates "2" with a superscript two and skips control characters. Names that it equated
    // would push one another out of a map.
    return *order != 0 ? *order : CompareOrdinal(WithoutCase(a), WithoutCase(b));
}

size_t HNx::HashWithoutCase(std::wstring_view text)
{
    // Collate equates only texts whose forms without case are the same, and CompareNoCase only texts whose lower cases
    // are, which have one form without case too.
    constexpr size_t kOffset = 14695981039346656037ULL;
    constexpr size_t kPrime = 1099511628211ULL;
    size_t hash = kOffset;
    for (const wchar_t c : text)
        hash = (hash ^ static_cast<size_t>(WithoutCase(c))) * kPrime;
    return hash;
}
