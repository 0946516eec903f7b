/*
 * Runs regular expressions on PCRE2 behind the COM-style interfaces. `SetPattern` compiles the
 * pattern and must succeed before a search. `Test` searches and leaves the match bounds in the
 * object's match data, from which `Execute` takes the length for a collection of at most one
 * match.
 */
#include "platform/com/RegExp.h"

#define PCRE2_CODE_UNIT_WIDTH 32
#include <pcre2.h>

#include <memory>

namespace
{

// Texts are passed to PCRE2 by casting the pointer, which needs units of equal width.
static_assert(sizeof(wchar_t) == sizeof(PCRE2_UCHAR));

// These bring PCRE2 close to ECMAScript: "[]" is a class that matches nothing, a reference to an
// unset group matches the empty text, and "$" does not match before a final newline. The two NEVER
// options keep a pattern from switching to UTF mode or using "\C".
constexpr uint32_t kEcmaScriptOptions = PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS | PCRE2_MATCH_UNSET_BACKREF |
                                        PCRE2_DOLLAR_ENDONLY | PCRE2_NEVER_UTF | PCRE2_NEVER_BACKSLASH_C;
constexpr uint32_t kMatchLimit = 5'000'000;
constexpr uint32_t kHeapLimitKiB = 256 * 1024;

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

// An empty view may carry a null pointer, so a literal supplies a valid address.
PCRE2_SPTR UnitsOf(std::wstring_view text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? L"" : text.data());
}

/// Once unknown escapes stand for their letter, PCRE2 also lets this error pass.
bool EndsInLoneBackslash(std::wstring_view pattern)
{
    // Counts the trailing backslashes; pairs escape each other, so only an odd count leaves one
    // open. For a pattern of backslashes alone, `npos + 1` wraps to 0 and the whole length is
    // counted.
    return (pattern.size() - (pattern.find_last_not_of(L'\\') + 1)) % 2 == 1;
}

class Match final : public ComObject<IMatch>
{
public:
    explicit Match(size_t length) : m_length(length) {}

    size_t Length() const override { return m_length; }

private:
    size_t m_length;
};

class FirstMatch final : public ComObject<IMatchCollection>
{
public:
    explicit FirstMatch(ComPtr<IMatch> match) : m_match(std::move(match)) {}

    size_t Count() const override { return m_match ? 1 : 0; }
    ComPtr<IMatch> Item(size_t index) const override { return index == 0 ? m_match : nullptr; }

private:
    ComPtr<IMatch> m_match;
};

class RegExp final : public ComObject<IRegExp>
{
public:
    HRESULT SetIgnoreCase(bool ignoreCase) override
    {
        m_ignoresCase = ignoreCase;
        return S_OK;
    }

    HRESULT SetPattern(std::wstring_view pattern) override
    {
        // Dropped first, so that after any failure below `Test` finds no pattern.
        m_code.reset();
        if (EndsInLoneBackslash(pattern))
            return REGEXP_E_SYNTAX;
        const Owned<pcre2_compile_context> syntax(pcre2_compile_context_create(nullptr), pcre2_compile_context_free);
        // The members are allocated during construction, which cannot report failure. Checking
        // them here means that a compiled pattern implies both exist.
        if (!syntax || !m_limits || !m_found)
            return E_OUTOFMEMORY;
        pcre2_set_newline(syntax.get(), PCRE2_NEWLINE_ANYCRLF);
        pcre2_set_compile_extra_options(syntax.get(), PCRE2_EXTRA_BAD_ESCAPE_IS_LITERAL);
        pcre2_set_match_limit(m_limits.get(), kMatchLimit);
        pcre2_set_heap_limit(m_limits.get(), kHeapLimitKiB);

        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        const uint32_t options = kEcmaScriptOptions | (m_ignoresCase ? PCRE2_CASELESS : 0);
        m_code.reset(pcre2_compile(UnitsOf(pattern), pattern.size(), options, &error, &errorOffset, syntax.get()));
        if (!m_code)
            return REGEXP_E_SYNTAX;
        // Where no machine code can be made, the expression is interpreted.
        pcre2_jit_compile(m_code.get(), PCRE2_JIT_COMPLETE);
        return S_OK;
    }

    HRESULT Test(std::wstring_view text, bool& isFound) override
    {
        isFound = false;
        if (!m_code)
            return E_UNEXPECTED;
        int outcome = Search(text, 0);
        // The machine code has a small stack; the interpreter backtracks on the heap.
        if (outcome == PCRE2_ERROR_JIT_STACKLIMIT)
            outcome = Search(text, PCRE2_NO_JIT);
        // Zero is a match too: PCRE2 answers it when the pattern has groups that do not fit the
        // single pair of offsets. "(a)(b)" on "ab" gives 0.
        isFound = outcome >= 0;
        return isFound || outcome == PCRE2_ERROR_NOMATCH ? S_OK : REGEXP_E_TOOCOMPLEX;
    }

    HRESULT Execute(std::wstring_view text, ComPtr<IMatchCollection>& matches) override
    {
        bool isFound = false;
        if (const HRESULT result = Test(text, isFound); Failed(result))
            return result;
        // The pair holds the start and end of the latest match: "b+" in "abbc" gives 1 and 3, so
        // length 2. It is read only if something was found.
        const PCRE2_SIZE* ends = pcre2_get_ovector_pointer(m_found.get());
        matches = MakeCom<FirstMatch>(isFound ? MakeCom<Match>(ends[1] - ends[0]) : nullptr);
        return S_OK;
    }

private:
    int Search(std::wstring_view text, uint32_t options)
    {
        return pcre2_match(m_code.get(), UnitsOf(text), text.size(), 0, options, m_found.get(), m_limits.get());
    }

    bool m_ignoresCase = false;
    Owned<pcre2_code> m_code{nullptr, pcre2_code_free};
    Owned<pcre2_match_context> m_limits{pcre2_match_context_create(nullptr), pcre2_match_context_free};
    Owned<pcre2_match_data> m_found{pcre2_match_data_create(1, nullptr), pcre2_match_data_free};
};

} // namespace

ComPtr<IUnknown> CreateRegExp()
{
    return MakeCom<RegExp>();
}
