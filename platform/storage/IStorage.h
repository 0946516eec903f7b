#pragma once

#include "platform/com/HResult.h"
#include "platform/com/Unknown.h"

/// An open document file. Changes made through it reach the file all at once, or not at all.
class KQ_API IStorage : public IUnknown
{
public:
    /// After a failure the changes keep waiting.
    /// @return `S_FALSE`, having written nothing, when somebody else has saved properties since the changes began and
    /// `overwrite` is false.
    virtual HRESULT Commit(bool overwrite) = 0;

    /// Forgets the changes that are not committed.
    virtual void Revert() = 0;
};
