#pragma once

#include "platform/Export.h"

/// While one lives, turning a selection into its target may load segments. Scopes do not nest: the first to end
/// forbids it again.
class KQ_API KQxExpressSelectionSupport
{
public:
    KQxExpressSelectionSupport();
    virtual ~KQxExpressSelectionSupport();

    static void TranslateExpressSelections(bool translate);
    static bool TranslateExpressSelections();

private:
    static bool s_bTranslate;
};
