/*
 * Holds the current reason in one variable shared by all guards; an empty one means none is alive.
 */
#include "platform/documents/UFRxSuppressLoadAssertion.h"

namespace
{

constinit std::wstring_view g_reason;

} // namespace

UFRxSuppressLoadAssertion::UFRxSuppressLoadAssertion(std::wstring_view reason) : m_reason(g_reason, reason) {}

std::wstring_view UFRxSuppressLoadAssertion::Reason()
{
    return g_reason;
}
