#pragma once

#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeVMeta.h"
#include "platform/util/HNxGUID.h"

/// The revision of each aspect of a document, as a GUID under a key. Keys are bit flags: a mask selects the keys whose
/// set bits all lie inside it.
class KQ_API KQxRevisionGuids : public DMeVMeta
{
public:
    static constexpr uint32_t kAllKeys = 0xFFFFFFFF;

    KQxRevisionGuids() = default;
    KQxRevisionGuids(const KQxRevisionGuids& other, uint32_t mask = kAllKeys);
    explicit KQxRevisionGuids(const DMeStream* stream) : DMeVMeta(stream) {}
    KQxRevisionGuids& operator=(const KQxRevisionGuids&) = default;

    const DMeMetaType* GetMeta() const override;

    /// The all-zero GUID for a key that is absent.
    HNxGUID GetGuid(uint32_t key) const;

    /// Does nothing for the key 0.
    void SetGuid(uint32_t key, const HNxGUID& guid);

    /// Marks the aspect as revised by giving it a new random GUID. Does nothing for the key 0.
    void RevGuid(uint32_t key);

    /// Whether GetGuid answers alike for every key in the mask.
    bool IsEqual(const KQxRevisionGuids& other, uint32_t mask) const;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    HNxResult Clone(KQxRevisionGuids* destination, DMeCloneCommander* commander) const;

private:
    /// Whether the other record agrees with each of this one's entries in the mask.
    bool IsMatchedBy(const KQxRevisionGuids& other, uint32_t mask) const;

    DMeMap<uint32_t, HNxGUID> m_guids;
};

KQ_API const DMeMetaType& _InitMeta(const KQxRevisionGuids*);
