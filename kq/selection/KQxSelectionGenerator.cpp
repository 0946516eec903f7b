#include "kq/selection/KQxSelectionGenerator.h"

#include "platform/util/Immortal.h"
#include "platform/util/Lookup.h"

#include <unordered_map>

namespace
{

struct Key
{
    IFxDocument::EType documentType;
    KQx::ObjectTypeEnum objectType;

    bool operator==(const Key&) const = default;
};

struct KeyHash
{
    size_t operator()(const Key& key) const
    {
        return static_cast<uint64_t>(key.documentType) << 32 | static_cast<uint64_t>(key.objectType);
    }
};

using Generators = std::unordered_map<Key, KQxSelectionGenerator::Function, KeyHash>;

/// Made on first use, since a host registers from its static objects.
Generators& Registry()
{
    constexpr size_t kBucketCount = 1024;
    static const Immortal<Generators> generators(kBucketCount);
    return *generators;
}

} // namespace

KQxSelectionGenerator::KQxSelectionGenerator(IFxDocument::EType documentType, KQx::ObjectTypeEnum objectType,
                                             Function generate)
{
    Registry().try_emplace({documentType, objectType}, generate);
}

KQxSelectionGenerator::Function KQxSelectionGenerator::Find(IFxDocument::EType documentType,
                                                            KQx::ObjectTypeEnum objectType)
{
    return HNx::ValueOr(Registry(), Key{documentType, objectType}, nullptr);
}
