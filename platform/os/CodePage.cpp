/*
 * Decodes UTF-16 directly and every other code page through the ICU converter of that name, such
 * as "windows-1251" for 1251.
 */
#include "platform/os/CodePage.h"

#include "platform/os/Icu.h"
#include "platform/util/HNxString.h"

std::wstring HNx::FromCodePage(ByteView bytes, uint16_t codePage)
{
    if (codePage == kCodePageUtf16)
        return FromUtf16Bytes(bytes);

    const std::string name = "windows-" + std::to_string(codePage);
    const icu::UnicodeString text(AsText(bytes).data(), static_cast<int32_t>(bytes.size()), name.c_str());
    // Bogus text means the conversion failed; excluding 1252 itself ends the recursion.
    if (text.isBogus() && codePage != kCodePageWestern)
        return FromCodePage(bytes, kCodePageWestern);
    return FromIcu(text);
}
