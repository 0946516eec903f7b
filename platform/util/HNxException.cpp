#include "platform/util/HNxException.h"

#include "platform/util/Format.h"

HNxException::HNxException(const HNxError& error, std::string_view detail)
    : m_error(error),
      m_description(HNx::FormatString8("Error 0x{:08X} at {}({})", error.code, error.source, error.line))
{
    if (!detail.empty())
        m_description.append(": ").append(detail);
}

void HNxException::Throw(const HNxError& error)
{
    throw HNxException(error);
}
