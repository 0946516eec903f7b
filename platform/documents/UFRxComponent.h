#pragma once

#include "platform/Export.h"
#include "platform/util/HNxGUID.h"

#include <vector>

class UFRxRep;

/// The use of one representation inside another, such as that of a part in an assembly, for as long as it lives.
class KQ_API UFRxComponent
{
public:
    UFRxComponent(const UFRxRep& user, const UFRxRep& referenced);
    UFRxComponent(const UFRxComponent&) = delete;
    UFRxComponent& operator=(const UFRxComponent&) = delete;
    ~UFRxComponent();

    /// The representation that holds the component; null once it is closed.
    UFRxRep* Rep() const;

    const HNxGUID& UserGuid() const { return m_user; }
    const HNxGUID& ReferencedGuid() const { return m_referenced; }

private:
    HNxGUID m_user;
    HNxGUID m_referenced;
};

namespace UFRx
{

enum class ReferenceOptions
{
    kDirect = 1,
    kDirectAndIndirect = 3
};

/// The components that refer to the representation, each once, the nearest first.
KQ_API std::vector<UFRxComponent*> RefingComponents(const UFRxRep* rep, ReferenceOptions options);

} // namespace UFRx
