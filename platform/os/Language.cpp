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

/// Spares the usual text, which is short and needs no surrogates, ICU's general conversion.
class Utf16Text
{
public:
    explicit Utf16Text(std::wstring_view text)
    {
        constexpr char32_t kFirstSurrogate = 0xD800;
        if (text.size() <= std::size(m_short) &&
            std::ranges::all_of(text, [](char32_t c) { return c < kFirstSurrogate; }))
        {
            m_units = {m_short, std::ranges::copy(text, m_short).out};
            return;
        }
        const icu::UnicodeString& converted = m_other.emplace(ToIcu(text));
        m_units = {converted.getBuffer(), static_cast<size_t>(converted.length())};
    }
    Utf16Text(const Utf16Text&) = delete;
    Utf16Text& operator=(const Utf16Text&) = delete;

    const char16_t* Data() const { return m_units.data(); }
    int32_t Length() const { return static_cast<int32_t>(m_units.size()); }

private:
    char16_t m_short[64];
    std::optional<icu::UnicodeString> m_other;
    std::u16string_view m_units;
};

/// The last order found on a thread. A map that is filled in order compares each new key with its last key several
/// times, both ways round: to look the new one up, to find where it goes and to link it in.
class LastOrder
{
public:
    std::optional<int> Find(const icu::Collator* collator, std::wstring_view a, std::wstring_view b) const
    {
        if (collator != m_collator)
            return std::nullopt;
        if (a == m_a && b == m_b)
            return m_order;
        if (a == m_b && b == m_a)
            return -m_order;
        return std::nullopt;
    }

    int Remember(const icu::Collator* collator, std::wstring_view a, std::wstring_view b, int order)
    {
        m_collator = collator;
        m_a = a;
        m_b = b;
        m_order = order;
        return order;
    }

private:
    const icu::Collator* m_collator = nullptr;
    std::wstring m_a;
    std::wstring m_b;
    int m_order = 0;
};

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
    thread_local LastOrder last;
    if (const std::optional<int> order = last.Find(collator, a, b))
        return order;

    const Utf16Text first(a);
    const Utf16Text second(b);
    UErrorCode status = U_ZERO_ERROR;
    const int order = collator->compare(first.Data(), first.Length(), second.Data(), second.Length(), status);
    if (U_FAILURE(status))
        return std::nullopt;
    // The collator also equates "2" with a superscript two and skips control characters. Names that it equated
    // would push one another out of a map.
    return last.Remember(collator, a, b, order != 0 ? order : CompareOrdinal(WithoutCase(a), WithoutCase(b)));
}
