#include "kq/properties/KQxPropertySpecifics.h"

#include "platform/util/HNxString.h"
#include "platform/util/Messages.h"

#include <map>

namespace
{

constexpr HNxStringResource kTrue = 0x602F0311;
constexpr HNxStringResource kFalse = 0x602F0312;
constexpr HNxStringResource kDesignStates[] = {0x602F02FD, 0x602F02FF, 0x602F0300, 0x602F0301};
constexpr int32_t kLastDesignState = 3;

constexpr int32_t kNoCategory = 0;
constexpr int32_t kGenericCategory = -2000151;

struct Category
{
    int32_t id;
    HNxStringResource word;
    const wchar_t* englishName;
    bool inFamilyFiles;
};

constexpr Category kCategories[] = {
    {kNoCategory, 0x602F036C, L"<None>", true},
    {-2006130, 0x602F036D, L"Abutments", true},
    {-2008013, 0x602F036E, L"Air Terminals", true},
    {-2001055, 0x602F036F, L"Audio Visual Devices", true},
    {-2006138, 0x602F0370, L"Bearings", true},
    {-2006133, 0x602F0371, L"Bridge Cables", true},
    {-2006135, 0x602F0372, L"Bridge Decks", true},
    {-2006241, 0x602F0373, L"Bridge Framing", true},
    {-2008126, 0x602F0374, L"Cable Tray Fittings", true},
    {-2008150, 0x602F0375, L"Cable Tray Runs", false},
    {-2008130, 0x602F0376, L"Cable Trays", false},
    {-2001000, 0x602F0377, L"Casework", true},
    {-2000100, 0x602F0378, L"Columns", true},
    {-2008081, 0x602F0379, L"Communication Devices", true},
    {-2008128, 0x602F037A, L"Conduit Fittings", true},
    {-2008132, 0x602F037B, L"Conduits", false},
    {-2000170, 0x602F037C, L"Curtain Panels", true},
    {-2000171, 0x602F037D, L"Curtain Wall Mullions", false},
    {-2008083, 0x602F037E, L"Data Devices", true},
    {-2000023, 0x602F037F, L"Doors", true},
    {-2008016, 0x602F0380, L"Duct Accessories", true},
    {-2008010, 0x602F0381, L"Duct Fittings", true},
    {-2008000, 0x602F0382, L"Ducts", false},
    {-2001040, 0x602F0383, L"Electrical Equipment", true},
    {-2001060, 0x602F0384, L"Electrical Fixtures", true},
    {-2001370, 0x602F0385, L"Entourage", true},
    {-2006271, 0x602F0386, L"Expansion Joints", true},
    {-2008085, 0x602F0387, L"Fire Alarm Devices", true},
    {-2001049, 0x602F0388, L"Fire Protection", true},
    {-2000032, 0x602F0389, L"Floors", false},
    {-2001043, 0x602F038A, L"Food Service Equipment", true},
    {-2000080, 0x602F038B, L"Furniture", true},
    {-2000151, 0x602F038C, L"Generic Models", true},
    {-2008087, 0x602F038D, L"Lighting Devices", true},
    {-2001120, 0x602F038E, L"Lighting Fixtures", true},
    {-2008232, 0x602F038F, L"Mechanical Control Devices", true},
    {-2001140, 0x602F0390, L"Mechanical Equipment", true},
    {-2001046, 0x602F0391, L"Medical Equipment", true},
    {-2008077, 0x602F0392, L"Nurse Call Devices", true},
    {-2006131, 0x602F0393, L"Piers", true},
    {-2008055, 0x602F0394, L"Pipe Accessories", true},
    {-2008049, 0x602F0395, L"Pipe Fittings", true},
    {-2008044, 0x602F0396, L"Pipes", false},
    {-2008234, 0x602F0397, L"Plumbing Equipment", true},
    {-2001160, 0x602F0398, L"Plumbing Fixtures", true},
    {-2000126, 0x602F0399, L"Railings", true},
    {-2000180, 0x602F039A, L"Ramps", false},
    {-2008079, 0x602F039B, L"Security Devices", true},
    {-2001058, 0x602F039C, L"Signage", true},
    {-2001350, 0x602F039D, L"Specialty Equipment", true},
    {-2008099, 0x602F039E, L"Sprinklers", true},
    {-2000120, 0x602F039F, L"Stairs", false},
    {-2001330, 0x602F03A0, L"Structural Columns", true},
    {-2009030, 0x602F03A1, L"Structural Connections", true},
    {-2009017, 0x602F03A2, L"Structural Fabric Areas", false},
    {-2001300, 0x602F03A3, L"Structural Foundations", true},
    {-2001320, 0x602F03A4, L"Structural Framing", true},
    {-2009000, 0x602F03A5, L"Structural Rebar", false},
    {-2001354, 0x602F03A6, L"Structural Stiffeners", true},
    {-2006274, 0x602F03A7, L"Structural Tendons", true},
    {-2001336, 0x602F03A8, L"Structural Trusses", false},
    {-2001039, 0x602F03A9, L"Temporary Structures", true},
    {-2001052, 0x602F03AA, L"Vertical Circulation", true},
    {-2006261, 0x602F03AB, L"Vibration Management", true},
    {-2000011, 0x602F03AC, L"Walls", false},
    {-2000014, 0x602F03AD, L"Windows", true},
};

const std::map<int32_t, const Category*>& CategoriesById()
{
    static const auto categories = [] {
        std::map<int32_t, const Category*> byId;
        for (const Category& category : kCategories)
            byId[category.id] = &category;
        return byId;
    }();
    return categories;
}

struct CategoryLists
{
    explicit CategoryLists(bool familyFilesOnly)
    {
        for (const auto& [id, category] : CategoriesById())
        {
            if (category->inFamilyFiles || !familyFilesOnly)
                words.push_back(HNx::LoadHNxMessage(category->word));
        }
        words.sort(HNx::NoCaseLess());
        for (const std::wstring& word : words)
        {
            ids.push_back(KQxPropertySpecifics::TavroCategoryStringToInt(word));
            englishNames.emplace_back(CategoriesById().at(ids.back())->englishName);
        }
    }

    std::list<std::wstring> words;
    std::vector<int32_t> ids;
    std::list<std::wstring> englishNames;
};

const CategoryLists& AllCategories()
{
    static const CategoryLists lists(false);
    return lists;
}

const CategoryLists& FamilyFileCategories()
{
    static const CategoryLists lists(true);
    return lists;
}

bool IsWord(std::wstring_view text, HNxStringResource word)
{
    return !text.empty() && HNx::EqualsNoCase(text, HNx::LoadHNxMessage(word));
}

} // namespace

namespace KQxPropertySpecifics
{

std::wstring BooleanBoolToString(bool value)
{
    return HNx::LoadHNxMessage(value ? kTrue : kFalse);
}

bool BooleanStringToBool(std::wstring_view text)
{
    return IsWord(text, kTrue) || HNx::EqualsNoCase(text, L"TRUE");
}

std::wstring DesignStateIntToString(int32_t state)
{
    return HNx::LoadHNxMessage(kDesignStates[state >= 0 && state <= kLastDesignState ? state : 0]);
}

int32_t DesignStateStringToInt(std::wstring_view text)
{
    for (int32_t state = 1; state <= kLastDesignState; ++state)
    {
        if (IsWord(text, kDesignStates[state]))
            return state;
    }
    return 0;
}

std::list<std::wstring> GetDesignStateList()
{
    static const std::list states{DesignStateIntToString(1), DesignStateIntToString(2), DesignStateIntToString(3)};
    return states;
}

std::wstring TavroCategoryIntToString(int32_t id)
{
    return HNx::LoadHNxMessage(CategoriesById().at(CategoriesById().contains(id) ? id : kNoCategory)->word);
}

int32_t TavroCategoryStringToInt(std::wstring_view text)
{
    for (const auto& [id, category] : CategoriesById())
    {
        if (IsWord(text, category->word))
            return id;
    }
    return kNoCategory;
}

std::wstring TavroCategoryNone()
{
    return TavroCategoryIntToString(kNoCategory);
}

std::wstring TavroCategoryGeneric()
{
    return TavroCategoryIntToString(kGenericCategory);
}

std::list<std::wstring> GetTavroCategoryList()
{
    return AllCategories().words;
}

const std::vector<int32_t>& TavroCategories()
{
    return AllCategories().ids;
}

std::list<std::wstring> GetTavroCategoriesNonLocalized()
{
    return AllCategories().englishNames;
}

std::list<std::wstring> GetTVKCategoryList()
{
    return FamilyFileCategories().words;
}

const std::vector<int32_t>& TVKCategories()
{
    return FamilyFileCategories().ids;
}

std::list<std::wstring> GetTVKCategoriesNonLocalized()
{
    return FamilyFileCategories().englishNames;
}

} // namespace KQxPropertySpecifics

int32_t GetDesignStateString(int32_t state, std::wstring* text)
{
    if (text)
        *text = KQxPropertySpecifics::DesignStateIntToString(state);
    return 0;
}
