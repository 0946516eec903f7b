#include "platform/os/Language.h"

#include "platform/os/Icu.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxString.h"
#include "platform/util/Immortal.h"

#include <unicode/coll.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{

std::unique_ptr<icu::Collator> MakeCollator(LCID id)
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
    return collator;
}

const icu::Collator* CollatorOf(LCID id)
{
    // A sort or a search asks for one locale over and over.
    thread_local std::pair<LCID, const icu::Collator*> last;
    if (last.second && last.first == id)
        return last.second;

    static const Immortal<std::mutex> mutex;
    static const Immortal<std::map<LCID, std::unique_ptr<icu::Collator>>> collators;
    const std::lock_guard lock(*mutex);
    const auto [entry, isNew] = collators->try_emplace(id);
    if (isNew)
        entry->second = MakeCollator(id);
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

    /// Texts of one length mostly differ in their last character already.
    bool operator==(const ShortUtf16& other) const
    {
        return m_length == other.m_length &&
               (m_length == 0 || (m_units[m_length - 1] == other.m_units[m_length - 1] &&
                                  std::memcmp(m_units, other.m_units, m_length * sizeof(char16_t)) == 0));
    }

private:
    char16_t m_units[64] = {};
    size_t m_length = 0;
};

/// The texts last compared on a thread and the collator's order of them, beside room for the next two. A map that is
/// filled in order compares each new key with its last key several times, both ways round: to look the new one up, to
/// find where it goes and to link it in.
class RecentPairs
{
public:
    /// The collator's own order of the texts; nothing when one of them is not short.
    std::optional<int> Compare(const icu::Collator& collator, std::wstring_view a, std::wstring_view b,
                               UErrorCode& status)
    {
        Pair& next = m_pairs[1 - m_last];
        if (!next.a.Assign(a) || !next.b.Assign(b))
            return std::nullopt;
        const Pair& last = m_pairs[m_last];
        if (&collator == last.collator)
        {
            if (next.a == last.a && next.b == last.b)
                return last.order;
            if (next.a == last.b && next.b == last.a)
                return -last.order;
        }

        next.order = collator.compare(next.a.Data(), next.a.Length(), next.b.Data(), next.b.Length(), status);
        if (U_SUCCESS(status))
        {
            next.collator = &collator;
            m_last = 1 - m_last;
        }
        return next.order;
    }

private:
    struct Pair
    {
        ShortUtf16 a;
        ShortUtf16 b;
        const icu::Collator* collator = nullptr;
        int order = 0;
    };

    Pair m_pairs[2];
    int m_last = 0;
};

/// Out of line, so that a comparison finds the thread's pairs once, not at every use.
[[gnu::noinline]] RecentPairs& RecentPairsOfThread()
{
    constinit thread_local RecentPairs pairs;
    return pairs;
}

/// Lower case alone would keep apart letters that share a capital, such as the two Greek sigmas.
std::wstring WithoutCase(std::wstring_view text)
{
    return HNx::MakeUpperString(HNx::MakeLowerString(text));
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
    const icu::Collator* collator = CollatorOf(ResolveLocale(locale));
    if (!collator)
        return std::nullopt;
    if (a == b)
        return 0;

    UErrorCode status = U_ZERO_ERROR;
    std::optional<int> order = RecentPairsOfThread().Compare(*collator, a, b, status);
    if (!order)
        order = collator->compare(ToIcu(a), ToIcu(b), status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The collator also equates "2" with a superscript two and skips control characters. Names that it equated
    // would push one another out of a map.
    return *order != 0 ? *order : CompareOrdinal(WithoutCase(a), WithoutCase(b));
}
