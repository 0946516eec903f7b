#pragma once

#include "platform/Export.h"
#include "platform/interfaces/IFxTearOffInterface.h"

/// Walks a sequence: `for (iterator->First(); !iterator->IsDone(); iterator->Next())`.
template <class Item>
class KQ_API IFxIterator : public IFxTearOffInterface
{
public:
    /// The caller deletes an item that is a tear-off interface. Throws `std::runtime_error` when `IsDone`.
    virtual Item Current() const = 0;

    virtual void Next() = 0;

    /// Also true until `First` has been called.
    virtual bool IsDone() const = 0;

    virtual void First() = 0;
};
