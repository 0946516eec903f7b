/*
 * Turns error descriptions into reported results. Building a result from a nonzero code posts a
 * copy of it to the innermost scope of the thread, or to a sink shared by the whole process when
 * the thread has no scope open. The scopes of a thread form a stack linked through m_enclosing,
 * and one that ends passes what it still holds to the next one out. Taking the reported results
 * empties the sink.
 */
#include "platform/util/HNxResult.h"

#include "platform/util/Format.h"
#include "platform/util/Immortal.h"
#include "platform/util/Messages.h"

#include <deque>
#include <mutex>
#include <utility>

namespace
{

class ResultSink
{
public:
    void Add(const HNxResult& result)
    {
        const std::lock_guard lock(m_mutex);
        // A full queue gives up its oldest result, so a host that never collects costs bounded
        // memory.
        if (m_results.size() == kCapacity)
            m_results.pop_front();
        m_results.push_back(result);
    }

    std::vector<HNxResult> Take()
    {
        const std::lock_guard lock(m_mutex);
        const std::deque<HNxResult> results = std::exchange(m_results, {});
        return {results.begin(), results.end()};
    }

private:
    static constexpr size_t kCapacity = 10'000;

    std::mutex m_mutex;
    std::deque<HNxResult> m_results;
};

ResultSink& Sink()
{
    static const Immortal<ResultSink> sink;
    return *sink;
}

// Each thread has its own stack of scopes, so only the sink needs a lock.
thread_local HNxResultMessageParent* g_innermostScope = nullptr;

std::wstring MessageWithoutText(const HNxResult& result)
{
    std::wstring text = result.IsWarning() ? L"Warning" : L"Error";
    for (const std::wstring& argument : result.Arguments())
        text += L" \"" + argument + L'"';
    return text;
}

} // namespace

/// The source is copied, because a result can outlive the module that holds the literal.
struct HNxResult::Details
{
    std::string source;
    int32_t line = 0;
    std::vector<std::wstring> arguments;
};

HNxResult::HNxResult(const HNxError& error) : HNxResult(HNxErrorN(error)) {}

// Details are stored even for code 0, but only a nonzero code is posted. Copies share the details
// through the pointer and do not run this constructor.
HNxResult::HNxResult(HNxErrorN error)
    : m_code(error.code),
      m_details(std::make_shared<Details>(Details{error.source, error.line, std::move(error.arguments)}))
{
    if (!IsSuccess())
        HNxResultMessageParent::Post(*this);
}

std::string_view HNxResult::Source() const
{
    return m_details ? m_details->source : std::string_view();
}

int32_t HNxResult::Line() const
{
    return m_details ? m_details->line : 0;
}

const std::vector<std::wstring>& HNxResult::Arguments() const
{
    static const Immortal<std::vector<std::wstring>> none;
    // A default result has no details, yet the returned reference must stay valid, hence the
    // shared empty vector.
    return m_details ? m_details->arguments : *none;
}

std::wstring HNxResult::GetString() const
{
    if (IsSuccess())
        return {};
    // Without a text, code 0xE0000005 with the argument Steel gives: Error "Steel" (0xE0000005).
    const std::wstring message = HNx::LoadHNxMessage(m_code, Arguments());
    return HNx::FormatString16(L"{} (0x{:08X})", message.empty() ? MessageWithoutText(*this) : message, m_code);
}

std::wstring HNxResult::GetStringFromId(uint32_t id)
{
    return HNx::LoadHNxMessage(id);
}

HNxResultMessageParent::HNxResultMessageParent() : m_enclosing(std::exchange(g_innermostScope, this)) {}

HNxResultMessageParent::~HNxResultMessageParent()
{
    // This must come before the loop: otherwise Post would append to the very vector that is being
    // walked. It also relies on scopes ending in reverse order on the thread that made them.
    g_innermostScope = m_enclosing;
    for (const HNxResult& result : m_pending)
        Post(result);
}

void HNxResultMessageParent::Post(const HNxResult& result)
{
    if (g_innermostScope)
        g_innermostScope->m_pending.push_back(result);
    else
        Sink().Add(result);
}

std::vector<HNxResult> HNx::TakeReportedResults()
{
    return Sink().Take();
}
