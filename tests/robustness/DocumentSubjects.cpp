#include "host/attributes/SampleAttributes.h"
#include "host/model/SampleModel.h"
#include "host/model/SampleObject.h"
#include "host/properties/SamplePropertySupport.h"
#include "host/styles/SampleAnnotation.h"
#include "host/styles/SampleStyles.h"
#include "kq/attributes/ATxAttribMgr.h"
#include "kq/currency/KQxLocaleStringDB.h"
#include "kq/currency/KQxObjectNameKey.h"
#include "kq/currency/KQxRevisionGuids.h"
#include "kq/properties/KQxPropertyFilenameSupport.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyManager.h"
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/stylekinds/KQxObjectStyleRef.h"
#include "kq/stylekinds/KQxStylesStandard.h"
#include "kq/styles/FWxStylesCollection.h"
#include "tests/robustness/Subjects.h"
#include "tests/support/StandardSets.h"

namespace
{

constexpr wchar_t kGoodFile[] = L"Good.kqd";
constexpr wchar_t kBadFile[] = L"Bad.kqd";
constexpr uint32_t kFirstExtraRoot = 1;

void AddProperties(KQxPropertyManager& manager)
{
    const ICONINFO icon{{{0, 2, 2, 2, 1, 1}, {0x80, 0, 0x40, 0}}, Bitmap{{0, 2, 2, 2, 1, 8}, {0, 0xFF, 0xFF, 0}}};
    manager.Property(KQP::kSummary, KQP::kTitle)->Value(L"Wall bracket");
    manager.Property(KQP::kDesignTracking, KQP::kCost)->Value(L"$19.99");
    manager.Property(KQP::kDesignTracking, KQP::kCreationTime)->SetToNow();
    manager.Property(KQP::kDesignTracking, KQP::kPartIcon)->StoreIcon(ScopedIcon(CreateIconIndirect(icon)).get());

    KQxPropertySet& custom = *manager.PropertySet(KQP::kUserDefined);
    custom.CreateCustomProperty(PT_String, L"Label", L"=<Title> <Note>")->SetValue(L"=<Cost>", KQxProperty::kOverride);
    custom.CreateCustomProperty(PT_String, L"Note", L"=(<Label>)");
}

void AddAttributes(SampleDocument& document)
{
    constexpr uint8_t kStamp[] = {0xCA, 0xFE};
    SampleModel model(document.Database());
    ATxAttributeSet& purchasing = SampleAttributes::AddSet(model.AddBody(L"Bracket"), L"Purchasing");
    purchasing.AddAttribute(L"Supplier")->GetData().SetString(L"Acme");
    purchasing.AddAttribute(L"Quantity")->GetData().SetInteger(12);
    ATxAttributeSet& inspection = SampleAttributes::AddSet(model.AddFace(0, L"Seat"), L"Inspection");
    inspection.AddAttribute(L"Roughness")->GetData().SetDouble(1.6);
    inspection.AddAttribute(L"Stamp")->GetData().SetBytes(kStamp, sizeof kStamp);
}

void AddModelObjects(SampleDocument& document)
{
    const auto find = [&](const std::string& kind, const std::wstring& name) {
        return document.Get<SampleStyles>().GetStylesCollection(kind)->FindOwnStyle(name);
    };
    DMeSegment* model = document.ModelSegment();
    auto* holder = new (model) SampleObject(L"Notes");
    model->SetRoot(holder, kFirstExtraRoot);
    holder->AddChild(new (model) SampleAnnotation(find("Text", L"Label")));
    holder->AddChild(new (model) KQxRevisionGuids)->SetGuid(1, HNxGUID::Random());
    holder->AddChild(new (model) KQxLocaleStringDB)->SetString(L"Wandhalter", 1031);
    holder->AddChild(new (model) KQxHatchPatternManager);
    auto* standard = dynamic_cast<KQxStylesStandard*>(find("Standard", L"Workshop"));
    holder->AddChild(new (model) KQxObjectStyleRef(standard, "HiddenEdge", nullptr, nullptr));
}

CompoundStorage SaveSample(const TempFolder& folder, SampleDocument& document)
{
    document.Save(folder.Path(kGoodFile));
    return ReadCompoundFile(folder.Path(kGoodFile)).value();
}

std::unique_ptr<SampleDocument> MakeDocumentWithObjects()
{
    auto document = SampleDocument::Create();
    CopySampleStyles(document->Get<SampleStyles>().Manager());
    AddAttributes(*document);
    AddModelObjects(*document);
    return document;
}

void Dump(const IDumpObj& object)
{
    DMeDumpNames names;
    DMeDumpAttrs attributes;
    DMeDumpChildren children;
    object.Dump_Name(names);
    object.Dump_Attributes(attributes);
    object.Dump_Children(DMeChildrenType::kDefault, children);
}

void UseProperties(KQxPropertyManager& manager)
{
    for (KQxPropertySet* set : manager.AvailableSets())
    {
        for (const KQxProperty* property : set->AllProperties())
        {
            if (property->IsNull())
                continue;
            property->Value();
            KQxProperty::DumpVariant(property->PropVariant());
            const ScopedIcon icon(property->CreateIcon());
        }
    }
}

void UseAttributes(SampleDocument& document)
{
    auto* host = DMe::InterfaceOf<IFxAttribHost>(&document.Database());
    ATxAttribMgr* manager = host ? host->GetManager() : nullptr;
    if (!manager || !manager->GetRoot())
        return;
    ATxMatches proxies;
    KQxPathedObjects objects;
    manager->QueryProxiesByXPath(L"*", false, proxies);
    manager->GetProxies(proxies);
    manager->GetObjectsOfMatches(proxies, objects);
    SampleAttributes::FindProxy(SampleModel(document.Database()).Face(0, 0));
}

void UseObjects(SampleDocument& document)
{
    UseAttributes(document);
    for (const DMeSegment* segment : document.Database().Segments())
    {
        for (const DMeVMeta* object : segment->Objects())
        {
            if (const auto* node = dynamic_cast<const IDumpObj*>(object))
                Dump(*node);
        }
    }
    if (KQxLocalStylesManager* styles = KQxLocalStylesManager::Of(&document.Database()))
    {
        UseStyles(*styles);
        styles->PurgeStyles(KQxLocalStylesManager::PurgeType::kAllUnused, true, nullptr, false);
    }
}

/// Opens the bad file and, when it is accepted, does one of the things that may follow, each of which is costly.
bool OpenAndUse(const TempFolder& folder, Mutator& mutator, bool hasProperties)
{
    const auto document = SampleDocument::Open(folder.Path(kBadFile));
    if (!document)
        return false;
    if (hasProperties && mutator.OneIn(2))
        UseProperties(*document->Rep().GetKQxPropertyManager());
    else if (!mutator.OneIn(4))
        UseObjects(*document);
    if (mutator.OneIn(3))
        document->Save(folder.Path(kBadFile));
    return true;
}

} // namespace

Reader DocumentFile(const TempFolder& folder)
{
    const auto document = MakeDocumentWithObjects();
    AddProperties(*document->Rep().GetKQxPropertyManager());
    const DamageableStreams streams({SaveSample(folder, *document)});
    const std::string file = folder.Read(kGoodFile);
    const auto damage = [&folder, streams, file](Mutator& mutator) {
        // The header lies at the start of the file, and the directory and the allocation tables at its end.
        constexpr size_t kHeaderSize = 80;
        constexpr size_t kTablesSize = 3072;
        const std::pair<size_t, size_t> regions[] = {
            {0, file.size()}, {0, kHeaderSize}, {file.size() - kTablesSize, kTablesSize}};
        const auto [start, size] = mutator.AnyOf(regions);
        if (!mutator.OneIn(5))
            return Input{0, std::string(file).replace(start, size, mutator.Binary(file.substr(start, size)))};
        streams.Write(folder.Path(kBadFile), streams.Damage(mutator));
        return Input{0, folder.Read(kBadFile)};
    };
    return {{file}, damage, [&folder](const Input& input, Mutator& mutator) {
                folder.Write(kBadFile, input.bytes);
                return OpenAndUse(folder, mutator, true);
            }};
}

Reader SegmentStream(const TempFolder& folder)
{
    const DamageableStreams streams({SaveSample(folder, *MakeDocumentWithObjects())},
                                    [](const std::wstring& name) { return name.starts_with(L"Segment"); });
    return {streams.Samples(), [streams](Mutator& mutator) { return streams.Damage(mutator); },
            [&folder, streams](const Input& input, Mutator& mutator) {
                streams.Write(folder.Path(kBadFile), input);
                return OpenAndUse(folder, mutator, false);
            }};
}

Reader PropertySet(const TempFolder& folder)
{
    const auto document = SampleDocument::Create();
    KQxPropertyManager& properties = *document->Rep().GetKQxPropertyManager();
    AddProperties(properties);
    properties.GetPropertyManager(L"1")->Property(KQP::kSummary, KQP::kTitle)->Value(L"Glue");
    std::vector files{SaveSample(folder, *document)};
    WriteStandardSets(folder.Path(L"Standard.kqd"));
    files.push_back(ReadCompoundFile(folder.Path(L"Standard.kqd")).value());
    const DamageableStreams streams(std::move(files), [](const std::wstring& name) {
        return name.starts_with(L'\005') || name == L"VirtualComponents";
    });

    return {streams.Samples(), [streams](Mutator& mutator) { return streams.Damage(mutator); },
            [&folder, streams](const Input& input, Mutator& mutator) {
                streams.Write(folder.Path(kBadFile), input);
                KQxPropertyFilenameSupport file(folder.Path(kBadFile), true);
                KQxPropertyManager* manager = file.Manager();
                if (!manager)
                    return false;
                KQxPropertyManager* nested = mutator.OneIn(4) ? manager->FindPropertyManager(L"1") : nullptr;
                UseProperties(nested ? *nested : *manager);
                const bool isAccepted = file.Ok();
                if (mutator.OneIn(4))
                {
                    manager->SetDirty();
                    file.SetDirty();
                    file.Flush();
                }
                return isAccepted;
            }};
}

Reader Formula(const TempFolder&)
{
    // The two formulas, each on a line of its own.
    static constexpr char kNote[] = "=<Title>, <Cost> <Creation Time> '<Mass> <<Label>> <Nothing>";
    static constexpr char kLabel[] = "=<Note>: <Part Number> <Part Icon> <Label><Note>";
    const std::shared_ptr document = SampleDocument::Create();
    KQxPropertyManager& manager = *document->Rep().GetKQxPropertyManager();
    AddProperties(manager);
    KQxPropertySet& custom = *manager.PropertySet(KQP::kUserDefined);
    const auto damage = [](Mutator& mutator) {
        const std::string note = mutator.Text(kNote);
        return Input{0, note + '\n' + mutator.Text(kLabel)};
    };
    return {{std::string(kNote) + '\n' + kLabel}, damage, [document, &custom](const Input& input, Mutator&) {
                const size_t end = input.bytes.find('\n');
                const std::string_view note = std::string_view(input.bytes).substr(0, end);
                const std::string_view label =
                    end == input.bytes.npos ? "" : std::string_view(input.bytes).substr(end + 1);
                custom.Property(L"Note")->Value(HNx::MakeWideString(note));
                custom.Property(L"Label")->Value(HNx::MakeWideString(label));
                std::wstring text;
                custom.Property(L"Label")->GetValue(text, KQxProperty::kOriginal);
                // As a host takes what it is told, so that it does not pile up over countless inputs.
                SamplePropertySupport::Of(document->Rep()).TakeChanges();
                return text.find(L"Wall bracket") != text.npos;
            }};
}

Reader NamingKey(const TempFolder&)
{
    using Key = KQxObjectNameKey;
    std::vector<std::string> samples;
    const std::function<void(Key&)> setters[] = {
        [](Key& key) { key.SetString(L"Seat (left)"); },
        [](Key& key) { key.SetGuid(HNxGUID("6E0D3B1A-52C4-4F7E-A1B9-0C8D7E6F5A41")); },
        [](Key& key) {
            key.SetPoint2({1, 2});
        },
        [](Key& key) {
            key.SetCircle3Data({1, 2, 3}, 0.5);
        },
        [](Key& key) {
            key.SetEllipse2Data({1, 2}, 4, 3, {1, 0});
        },
        [](Key& key) {
            key.SetCurve3Data(Key::kCurve3B, {1, 2, 3}, {4, 5, 6}, {0, 0, 1});
        },
    };
    for (const auto& set : setters)
    {
        const auto newKey = [&] {
            auto* key = new Key;
            key->SetKey(Key::KeyType::kName);
            set(*key);
            return key;
        };
        const std::unique_ptr<Key> key(newKey());
        key->SetParent(newKey());
        key->GetParent()->SetOnk(newKey());
        key->AddSibling(newKey());
        key->GetSibling(0)->SetInteger(7);
        std::wstring line;
        key->GetFormattedString(line);
        samples.push_back(HNx::MakeNarrowString(line));
    }
    return {samples, DamageOneOf(samples, &Mutator::Text), [](const Input& input, Mutator&) {
                Key key;
                const HNxResult read = Key::MakeObjectNameKey(HNx::MakeWideString(input.bytes), key);
                std::wstring line;
                key.GetFormattedString(line);
                return read.IsSuccess();
            }};
}
