#include "platform/os/Language.h"

#include "platform/os/Icu.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxString.h"
#include "platform/util/Immortal.h"

#include <unicode/coll.h>

#include <algorithm>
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
    std::optional<int> order = RecentPairOfThread().Compare(*collator, a, b, status);
    if (!order)
        order = collator->compare(ToIcu(a), ToIcu(b), status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The collator also equates "2" with a superscript two and skips control characters. Names that it equated
    // would push one another out of a map.
    return *order != 0 ? *order : CompareOrdinal(WithoutCase(a), WithoutCase(b));
}
