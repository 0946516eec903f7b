#pragma once

// What the earliest stored versions of the styles framework's classes have in common.

#include <cstdint>
#include <string>

class DMeStream;

/// What the appearances' collection was called once.
inline constexpr const char* kEarlyRenderingCollectionName = "Rendering";

/// Whether the document was last saved by one of the first builds of release 9, which stored some fields differently.
bool IsEarlyRelease(const DMeStream& stream);

/// The internal name of the collection that was stored as this number; empty for an unknown one.
std::string CollectionNameOfKindNumber(uint32_t number);
