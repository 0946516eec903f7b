#pragma once

#include <string>

class DMeMetaType;
class DMeStream;

/// The texts of a style in one language.
struct KQxNameDesc
{
    /// Only the styles of early releases stored these, and without the category. Nothing writes them any more.
    void Load(DMeStream& stream);

    std::wstring name;
    std::wstring description;
    std::wstring category;
};

const DMeMetaType& _InitMeta(const KQxNameDesc*);
