#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <string>

class DMeSegment;
class FWxStylesCollection;
class KQxLocalStylesManager;

inline constexpr HNxGUID HNxGuidForIFxStyles("7A41C2E0-5B93-4D17-8C60-E92F13B4D501");

/// The way to a document's styles. It is found in the interface set of the document's database.
class KQ_API IFxStyles : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxStyles;

    /// Also asked while the document is restored, once its pointers are fixed, and while it closes. Null when the
    /// document has no manager, or has it no more.
    virtual KQxLocalStylesManager* GetStylesManager() const = 0;

    /// The document's collection of that internal name, made when it is missing; null without a manager.
    virtual FWxStylesCollection* GetStylesCollection(const std::string& collectionName) const = 0;

    /// Where a new collection of that name goes; null means beside the manager.
    virtual DMeSegment* GetCollectionSegment(const std::string& collectionName) const = 0;

    /// The subject of the events which tell that a list of the document's styles has changed.
    virtual const void* GetStyleListSubject() const = 0;

    virtual bool CanPurgeStyles() const = 0;
};
