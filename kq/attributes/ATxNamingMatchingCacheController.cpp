#include "kq/attributes/ATxNamingMatchingCacheController.h"

ATxNamingMatchingCacheController* ATxNamingMatchingCacheController::g_ATxCacheController = nullptr;

ATxNamingMatchingCacheController::ATxNamingMatchingCacheController()
{
    g_ATxCacheController = this;
}

ATxNamingMatchingCacheController::~ATxNamingMatchingCacheController()
{
    g_ATxCacheController = nullptr;
}

ATxNamingMatchingCacheController* ATxNamingMatchingCacheController::GetCacheController()
{
    return g_ATxCacheController;
}
