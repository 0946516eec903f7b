#include "kq/ErrorNotice.h"

#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxErrorNotice.h"

void PostErrorNotice(HNxErrorN error)
{
    // Making a result reports it as well, and the user is to hear of it only once.
    HNxResultMessageParent scope;
    const HNxResult result(std::move(error));
    if (auto* notice = DMe::StaticInterface<IFxErrorNotice>())
        notice->PostError(result.GetString());
    scope.AbortMessages();
}

void PostKeyedNotice(std::wstring_view key, std::wstring_view argument)
{
    if (auto* notice = DMe::StaticInterface<IFxErrorNotice>())
        notice->PostKeyedMessage(key, argument, std::nullopt, std::nullopt);
}
