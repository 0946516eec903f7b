#pragma once

#include "platform/interfaces/IFxAttribHost.h"

#include <string>

class DMeDatabase;
class DMeSegment;
class DMeSegmentType;

class KQ_API KQxAttribHostFactory
{
public:
    virtual ~KQxAttribHostFactory() = default;

    /// Makes the database's attribute host, which offers itself in the database's interface set.
    /// @param segment where the host lives. In one of the database's own it closes with the database; anywhere else the
    /// caller must delete it before that.
    /// @param namingService is not counted, and must outlive the host. Without one no proxy can be made or found.
    /// @return null when memory runs out.
    virtual IFxAttribHost* Create(DMeSegment* segment, DMeDatabase* database, IUnknown* namingService) = 0;
};

/// Where a host starts with attributes.
class KQ_API KQxIFxAttribHost
{
public:
    static KQxAttribHostFactory* CreateAttribHostFactory();

    static const std::wstring& GetSegmentName();

    /// A segment of this type does not store the proxies, sets and attributes that have been taken off their lists.
    static DMeSegmentType* AttribSegType();
};
