#pragma once

#include "platform/database/DMeSegmentObject.h"

/// An object of a segment that counted handles share. The last of them deletes it; none may outlive the segment.
class KQ_API DMeCountedObj : public DMeSegmentObject
{
public:
    DMeCountedObj() = default;
    DMeCountedObj(const DMeCountedObj&) = delete;
    DMeCountedObj& operator=(const DMeCountedObj&) = delete;

    void AddRef() const { ++m_refCount; }
    void Release() const
    {
        if (--m_refCount == 0)
            DMe::Delete(this);
    }

private:
    mutable uint32_t m_refCount = 0;
};
