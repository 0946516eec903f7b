#pragma once

#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeVMeta.h"

/// A document's naming context as the naming service saved it. The bytes are the service's own, and whatever follows
/// them in the blob means nothing.
class KQ_API ATxRefCtxt : public DMeVMeta
{
public:
    ATxRefCtxt() = default;
    explicit ATxRefCtxt(const DMeStream* stream) : DMeVMeta(stream) {}

    /// Empty until a context is first saved.
    DMeVector<uint8_t>& Blob() { return m_blob; }

    const DMeMetaType* GetMeta() const override;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    HNxResult Clone(ATxRefCtxt* destination, DMeCloneCommander* commander) const;

private:
    bool m_spareFlag = false;
    DMeVector<uint8_t> m_blob;
};

KQ_API const DMeMetaType& _InitMeta(const ATxRefCtxt*);
