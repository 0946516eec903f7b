#include "host/SampleErrorNotice.h"

#include <utility>

void SampleErrorNotice::PostError(std::wstring_view text)
{
    m_notices.emplace_back(text);
}

void SampleErrorNotice::PostKeyedMessage(std::wstring_view key, Argument first, Argument second, Argument third)
{
    std::wstring& notice = m_notices.emplace_back(key);
    for (const Argument& argument : {first, second, third})
    {
        if (argument)
            notice.append(L" \"").append(*argument).append(L"\"");
    }
}

std::vector<std::wstring> SampleErrorNotice::TakeNotices()
{
    return std::exchange(m_notices, {});
}
