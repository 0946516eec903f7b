#include "kq/selection/KQxExpressSelectionSupport.h"

bool KQxExpressSelectionSupport::s_bTranslate = false;

KQxExpressSelectionSupport::KQxExpressSelectionSupport()
{
    s_bTranslate = true;
}

KQxExpressSelectionSupport::~KQxExpressSelectionSupport()
{
    s_bTranslate = false;
}

void KQxExpressSelectionSupport::TranslateExpressSelections(bool translate)
{
    s_bTranslate = translate;
}

bool KQxExpressSelectionSupport::TranslateExpressSelections()
{
    return s_bTranslate;
}
