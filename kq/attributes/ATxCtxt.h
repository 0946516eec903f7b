#pragma once

#include "platform/com/Stream.h"

/// One use of a naming context.
class ATxCtxt
{
public:
    virtual ~ATxCtxt() = default;

    virtual HRESULT BeginContext() = 0;
    virtual HRESULT LoadContext() = 0;
    virtual HRESULT SaveContext() = 0;
    virtual bool UsesContext() const = 0;
};

/// A context that is loaded from and saved to a stream.
class ATxStreamingCtxt : public ATxCtxt
{
public:
    virtual void SetStream(IStream* stream) = 0;
    virtual void ReleaseStream() = 0;
};
