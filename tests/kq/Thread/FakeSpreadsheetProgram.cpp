#include "tests/kq/Thread/FakeSpreadsheetProgram.h"

#include "platform/com/SafeArray.h"
#include "platform/os/Settings.h"

#include <algorithm>

namespace
{

/// First argument first.
using Arguments = const std::vector<VARIANT>&;

struct Member
{
    std::wstring name;
    DispatchKind kind;

    /// Answers a `VT_ERROR` value to fail.
    std::function<ScopedVariant(Arguments)> run;
};

ScopedVariant Nothing(Arguments)
{
    return {};
}

ScopedVariant ErrorValue()
{
    ScopedVariant value;
    value.vt = VT_ERROR;
    return value;
}

ScopedVariant ValueOf(const Cell& cell)
{
    switch (cell.type)
    {
    case CellType::kNumber:
        return ScopedVariant::FromDouble(cell.number);
    case CellType::kText:
        return ScopedVariant::FromBstr(cell.text);
    case CellType::kBoolean:
        return ScopedVariant::FromBool(cell.boolean);
    case CellType::kError:
        return ErrorValue();
    default:
        return {};
    }
}

std::wstring Describe(const Member& member, Arguments arguments)
{
    std::wstring list;
    for (const VARIANT& argument : arguments)
    {
        list += list.empty() ? L"" : L", ";
        if (argument.vt == VT_BOOL)
            list += argument.boolVal == VARIANT_TRUE ? L"true" : L"false";
        else
            list += argument.vt == VT_I4 ? std::to_wstring(argument.lVal) : L"path";
    }
    if (member.kind == DISPATCH_PROPERTYPUT)
        return member.name + L" = " + list;
    return list.empty() ? member.name : member.name + L"(" + list + L")";
}

} // namespace

class FakeSpreadsheetProgram::Object final : public ComObject<IDispatch>
{
public:
    static ScopedVariant Make(FakeSpreadsheetProgram& program, std::vector<Member> members)
    {
        return ScopedVariant::FromDispatch(MakeCom<Object>(program, std::move(members)).Get());
    }

    Object(FakeSpreadsheetProgram& program, std::vector<Member> members)
        : m_program(program), m_members(std::move(members))
    {
        ++m_program.liveObjects;
    }

    ~Object() override { --m_program.liveObjects; }

    HRESULT GetIDsOfNames(std::span<const wchar_t* const> names, LCID, std::span<DISPID> ids) override
    {
        const auto found = std::ranges::find(m_members, names[0], &Member::name);
        ids[0] = static_cast<DISPID>(found - m_members.begin());
        return found != m_members.end() ? S_OK : DISP_E_UNKNOWNNAME;
    }

    HRESULT Invoke(DISPID id, LCID, DispatchKind kind, const DISPPARAMS& parameters, VARIANT* result) override
    {
        const Member& member = m_members.at(id);
        const bool namesValue =
            !parameters.namedArguments.empty() && parameters.namedArguments[0] == DISPID_PROPERTYPUT;
        if (kind != member.kind || namesValue != (kind == DISPATCH_PROPERTYPUT))
            return E_INVALIDARG;

        const std::vector<VARIANT> arguments(parameters.arguments.rbegin(), parameters.arguments.rend());
        m_program.calls.push_back(Describe(member, arguments));
        if (m_program.fails && m_program.fails(m_program.calls.back()))
            return E_FAIL;

        ScopedVariant value = member.run(arguments);
        if (value.vt == VT_ERROR)
            return E_FAIL;
        if (result)
            *result = value.Detach();
        return S_OK;
    }

private:
    FakeSpreadsheetProgram& m_program;
    std::vector<Member> m_members;
};

struct FakeSpreadsheetProgram::Area
{
    ScopedVariant Values() const
    {
        if (rows == 1 && columns == 1)
            return ValueOf(sheet->CellAt(top, left));

        const SAFEARRAYBOUND bounds[] = {{static_cast<uint32_t>(rows), 1}, {static_cast<uint32_t>(columns), 1}};
        SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, bounds);
        for (int32_t row = 0; row < rows; ++row)
        {
            for (int32_t column = 0; column < columns; ++column)
                SafeArrayPutElement(array, std::vector{row + 1, column + 1},
                                    ValueOf(sheet->CellAt(top + row, left + column)));
        }
        return ScopedVariant::FromArray(array);
    }

    Sheet* sheet;
    int32_t top;
    int32_t left;
    int32_t rows;
    int32_t columns;
};

FakeSpreadsheetProgram::FakeSpreadsheetProgram()
    : m_registration(L"Excel.Application", HNxGUID::Random(), CLSCTX_LOCAL_SERVER, [this] { return Application(); })
{
    HNx::Settings().excelInstalled = true;
}

FakeSpreadsheetProgram::~FakeSpreadsheetProgram()
{
    HNx::Settings().excelInstalled = false;
}

ComPtr<IDispatch> FakeSpreadsheetProgram::Application()
{
    const auto open = [this](Arguments arguments) { return Workbook(arguments.at(0).bstrVal); };
    const auto workbooks = [=, this](Arguments) {
        return Object::Make(*this, {{L"Open", DISPATCH_PROPERTYGET, open}});
    };
    const auto quit = [this](Arguments) { return ScopedVariant::FromInt(--runningPrograms); };

    ++runningPrograms;
    return MakeCom<Object>(*this, std::vector<Member>{{L"DisplayAlerts", DISPATCH_PROPERTYPUT, Nothing},
                                                      {L"EnableEvents", DISPATCH_PROPERTYPUT, Nothing},
                                                      {L"Workbooks", DISPATCH_PROPERTYGET, workbooks},
                                                      {L"Quit", DISPATCH_METHOD, quit}});
}

ScopedVariant FakeSpreadsheetProgram::Workbook(const std::wstring& path)
{
    const std::shared_ptr<Book> book = xlCreateXMLBookW();
    if (!book->Load(path))
        return ErrorValue();

    const auto count = [book](Arguments) { return ScopedVariant::FromInt(book->SheetCount()); };
    const auto item = [=, this](Arguments arguments) {
        return Worksheet(book, *book->GetSheet(arguments.at(0).lVal - 1));
    };
    const auto sheets = [=, this](Arguments) {
        return Object::Make(*this, {{L"Count", DISPATCH_PROPERTYGET, count}, {L"Item", DISPATCH_PROPERTYGET, item}});
    };
    return Object::Make(*this, {{L"Worksheets", DISPATCH_PROPERTYGET, sheets}, {L"Close", DISPATCH_METHOD, Nothing}});
}

ScopedVariant FakeSpreadsheetProgram::Worksheet(const std::shared_ptr<Book>& book, Sheet& sheet)
{
    const auto name = [book, &sheet](Arguments) { return ScopedVariant::FromBstr(sheet.Name()); };
    const auto used = [this, &sheet](Arguments) {
        return Range({&sheet, sheet.FirstRow(), 0, std::max(1, sheet.EndRow() - sheet.FirstRow()), sheet.EndColumn()});
    };
    return Object::Make(*this, {{L"Name", DISPATCH_PROPERTYGET, name}, {L"UsedRange", DISPATCH_PROPERTYGET, used}});
}

ScopedVariant FakeSpreadsheetProgram::Range(const Area& area)
{
    const auto same = [=, this](Arguments) { return Range(area); };
    const auto count = [=](Arguments) { return ScopedVariant::FromInt(area.rows); };
    const auto value = [=](Arguments) { return area.Values(); };
    const auto offset = [=, this](Arguments by) {
        return Range({area.sheet, area.top + by.at(0).lVal, area.left + by.at(1).lVal, area.rows, area.columns});
    };
    const auto resize = [=, this](Arguments size) {
        return Range({area.sheet, area.top, area.left, size.at(0).lVal, size.at(1).lVal});
    };
    return Object::Make(*this, {{L"Rows", DISPATCH_PROPERTYGET, same},
                                {L"EntireRow", DISPATCH_PROPERTYGET, same},
                                {L"Count", DISPATCH_PROPERTYGET, count},
                                {L"Value", DISPATCH_PROPERTYGET, value},
                                {L"Offset", DISPATCH_PROPERTYGET, offset},
                                {L"Resize", DISPATCH_PROPERTYGET, resize}});
}
