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

    /// The representation that holds the component, and the one that it refers to; each is null once it is closed.
    /// @{
    UFRxRep* Rep() const;
    UFRxRep* ReferencedRep() const;
    /// @}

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
