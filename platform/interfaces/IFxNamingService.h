#pragma once

#include "platform/com/Stream.h"
#include "platform/util/HNxGUID.h"

class KQxPathedObject;

/// The host's naming and matching: it gives an object a key of bytes by which the object is found again, also after the
/// document has been reopened.
///
/// Some keys have meaning only in a context, a state of the service that is saved beside them. The context id 0 stands
/// for none. A stream is valid only during the call that receives it.
class KQ_API IFxNamingService : public IUnknown
{
public:
    static constexpr HNxGUID kId{"B447607B-2541-11D5-A4C0-00C04F6B9531"};

    virtual HRESULT CreateContext(uint32_t& context) = 0;
    virtual HRESULT SaveContext(uint32_t context, IStream& stream) = 0;

    /// Other bytes may follow the saved context in the stream.
    virtual HRESULT LoadContext(uint32_t& context, IStream& stream) = 0;
    virtual HRESULT ReleaseContext(uint32_t context) = 0;

    /// The caller frees the key with `CoTaskMemFree`.
    virtual HRESULT KeyOfObject(const KQxPathedObject& object, uint32_t context, uint8_t*& key, uint32_t& length) = 0;

    /// @param isAmbiguous, candidates tell of further objects that the key could mean.
    /// @param passThrough what the host has given the library with its request; otherwise null.
    /// @return `S_OK` only when the key denotes an object.
    virtual HRESULT ObjectOfKey(uint32_t context, ByteView key, KQxPathedObject& object, bool& isAmbiguous,
                                std::vector<KQxPathedObject>& candidates, void* passThrough) = 0;

    /// @return `S_OK` only when the key denotes that object.
    virtual HRESULT VerifyKey(uint32_t context, ByteView key, const KQxPathedObject& object) = 0;
};
