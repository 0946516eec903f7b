#pragma once

#include "platform/storage/DMePropertyStorage.h"

class UFRxRep;

/// Where a representation keeps its properties, whether or not its database is loaded: the document's file for the
/// primary representation, and memory for a level of detail.
class KQ_API UFRxRepStg
{
public:
    explicit UFRxRepStg(UFRxRep& rep) : m_rep(rep) {}

    UFRxRep& Rep() const { return m_rep; }
    DMePropertyStorage& Properties() { return m_properties; }

private:
    UFRxRep& m_rep;
    DMePropertyStorage m_properties;
};
