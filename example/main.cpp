/*
 * Loads the library module, then prints the available thread types, one per line; a failed load
 * returns 1.
 */
#include "kq/KQxLibrary.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxThreadDatabase.h"

#include <iostream>

int main()
{
    if (!LoadModule(DllMain))
        return 1;
    for (const std::wstring& type : DMe::StaticInterface<IFxThreadDatabase>()->GetThreadTypes())
        std::wcout << type << '\n';
}
