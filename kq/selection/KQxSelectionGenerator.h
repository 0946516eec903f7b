#pragma once

#include "kq/currency/KQxObjectType.h"
#include "platform/interfaces/IFxDocument.h"

class HNxSelection;
class KQxPathedObject;

/// Constructing one tells HNxSelection::Generate how to select one type of object in one kind of document. The first
/// registration of a pair holds until the process ends.
class KQ_API KQxSelectionGenerator
{
public:
    /// Gives a new selection, or null when it makes none.
    using Function = HNxSelection* (*)(KQxPathedObject);

    KQxSelectionGenerator(IFxDocument::EType documentType, KQx::ObjectTypeEnum objectType, Function generate);

private:
    friend class HNxSelection;

    static Function Find(IFxDocument::EType documentType, KQx::ObjectTypeEnum objectType);
};
