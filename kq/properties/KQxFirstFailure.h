#pragma once

#include "platform/com/HResult.h"

/// The result of a read that carries on past failures: the first of them. That a set is not stored counts only while
/// nothing worse has happened.
class KQxFirstFailure
{
public:
    static constexpr bool IsReal(HRESULT result) { return Failed(result) && result != STG_E_FILENOTFOUND; }

    void Add(HRESULT result)
    {
        if (Failed(result) && !IsReal(m_result))
            m_result = result;
    }

    HRESULT Result() const { return m_result; }
    HRESULT RealFailure() const { return IsReal(m_result) ? m_result : S_OK; }

private:
    HRESULT m_result = S_OK;
};
