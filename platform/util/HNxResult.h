#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// A result code and where it arises. It is only a description: nothing is reported until it becomes an HNxResult.
struct HNxError
{
    const char* source = ""; ///< A literal, such as "styles\\KQxStylesManager".
    uint32_t code = 0;
    int32_t line = 0;
};

/// An error with the wide texts that its message shows.
struct HNxErrorN : HNxError
{
    template <class... Texts>
    HNxErrorN(const char* source, uint32_t code, int32_t line, const Texts&... texts)
        : HNxErrorN(HNxError{source, code, line}, texts...)
    {}

    template <class... Texts>
    explicit HNxErrorN(const HNxError& error, const Texts&... texts)
        : HNxError(error), arguments{std::wstring(texts)...}
    {}

    std::vector<std::wstring> arguments;
};

/// The code alone tells a warning (0xA...) from an error (0xE...).
using HNxWarningN = HNxErrorN;

/// The outcome of an operation; success by default. Making one from an error or a warning reports it, once, to the
/// thread's innermost HNxResultMessageParent, or to the host when there is none. Copies report nothing.
class KQ_API HNxResult
{
public:
    HNxResult() = default;
    HNxResult(const HNxError& error);
    HNxResult(HNxErrorN error);

    uint32_t Code() const { return m_code; }
    /// False for a warning too.
    bool IsSuccess() const { return m_code == 0; }
    bool IsWarning() const { return (m_code & kSeverityBits) == kWarningSeverity; }
    bool IsError() const { return (m_code & kSeverityBits) == kErrorSeverity; }

    std::string_view Source() const;
    int32_t Line() const;
    const std::vector<std::wstring>& Arguments() const;

    /// The message, followed by the code. Code and arguments are shown even when the language pack has no text.
    /// Empty for a success.
    std::wstring GetString() const;
    /// The text of a string resource or a code, without arguments; empty when there is none.
    static std::wstring GetStringFromId(uint32_t id);

private:
    struct Details;

    static constexpr uint32_t kSeverityBits = 0xC0000000;
    static constexpr uint32_t kWarningSeverity = 0x80000000;
    static constexpr uint32_t kErrorSeverity = 0xC0000000;

    uint32_t m_code = 0;
    std::shared_ptr<const Details> m_details;
};

/// Collects the errors and warnings that its thread makes while it lives. Scopes nest: what is still pending at the
/// end passes to the enclosing scope, or to the host.
class KQ_API HNxResultMessageParent
{
public:
    HNxResultMessageParent();
    HNxResultMessageParent(const HNxResultMessageParent&) = delete;
    HNxResultMessageParent& operator=(const HNxResultMessageParent&) = delete;
    ~HNxResultMessageParent();

    bool HasPendingMessages() const { return !m_pending.empty(); }
    const std::vector<HNxResult>& PendingMessages() const { return m_pending; }
    /// Drops what is pending. Later results are collected again.
    void AbortMessages() { m_pending.clear(); }

private:
    friend class HNxResult;
    static void Post(const HNxResult& result);

    HNxResultMessageParent* m_enclosing;
    std::vector<HNxResult> m_pending;
};

namespace HNx
{

/// Hands the host the results that no scope has kept, oldest first, and forgets them. Only the latest 10,000 wait.
KQ_API std::vector<HNxResult> TakeReportedResults();

/// Reports an error or a warning that is not also returned or thrown.
inline void ReportResult(HNxErrorN error)
{
    const HNxResult reported(std::move(error));
}

} // namespace HNx
