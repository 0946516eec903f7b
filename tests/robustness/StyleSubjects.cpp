#include "host/styles/SampleStyles.h"
#include "kq/Finish/KQxFinishData.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "tests/robustness/Subjects.h"

namespace
{

using Library = KQxGlobalStylesManager;

FWxStylesCollection& LibraryStyles(const std::string& kind)
{
    return *Library::GetInstance().GetStylesCollection(kind, {});
}

std::wstring LibraryFile(const std::string& kind)
{
    return L"DesignData/Styles/" + HNx::MakeWideString(kind) + L".xml";
}

FWxStyleRefs AllStylesOf(const KQxStylesManager& manager)
{
    FWxStyleRefs styles;
    for (const FWxStylesCollection* collection : manager.GetAllCollections())
    {
        for (FWxStyle* style : collection->GetOwnStyles())
            styles.push_back(style);
    }
    return styles;
}

} // namespace

void CopySampleStyles(KQxLocalStylesManager& document)
{
    document.CopyStyle(LibraryStyles("Standard").FindOwnStyle(L"Workshop"));
    const auto oak = document.CopyStyle(LibraryStyles("Colors").FindOwnStyle(L"Oak")).As<FWxVeltrinStyleBase>();
    oak->GetEditVeltrinAssetInstance(true);
    oak->SetGenericGlossiness(0.75f);
    oak->OnEditFinished();
}

void UseStyles(const KQxStylesManager& manager)
{
    for (const DMeRef<FWxStyle>& style : AllStylesOf(manager))
    {
        FWxStyleRefs used;
        style->GetReferencedStyles(used, FWxStyle::kAllReferences);
        style->GetUseCount();
        KQxXmlElement element;
        style->SaveStyle(element);
        if (const auto assetStyle = style.As<FWxVeltrinStyleBase>(); assetStyle.HasTarget())
            assetStyle->GetVeltrinAssetInstance(true);
    }
}

Reader StyleLibrary(const TempFolder& folder)
{
    static constexpr const char* kKinds[] = {"Standard", "ObjectDefaults", "Layers", "Dimension", "Text"};
    std::vector<std::string> files;
    for (const char* kind : kKinds)
        files.push_back(folder.Read(LibraryFile(kind)));

    return {files, DamageOneOf(files, &Mutator::Xml), [&folder, files](const Input& input, Mutator& mutator) {
                const char* kind = kKinds[input.sample];
                folder.Write(LibraryFile(kind), input.bytes);
                const std::vector<FWxStyle*> styles = LibraryStyles(kind).GetOwnStyles();
                const bool isAccepted = !Library::IsDamaged();
                if (mutator.OneIn(4))
                    UseStyles(Library::GetInstance());
                if (mutator.OneIn(8) && !styles.empty())
                    SampleDocument::Create()->Get<SampleStyles>().Manager().CopyStyle(mutator.AnyOf(styles));

                const bool isSaved = mutator.OneIn(16) && Library::SaveAllCollections() > 0;
                Library::Unload();
                for (size_t other = 0; other < files.size(); ++other)
                {
                    if (isSaved || other == input.sample)
                        folder.Write(LibraryFile(kKinds[other]), files[other]);
                }
                return isAccepted;
            }};
}

Reader ExportFile(const TempFolder& folder)
{
    static constexpr wchar_t kFile[] = L"Export.xml";
    const auto source = SampleDocument::Create();
    KQxLocalStylesManager& sourceStyles = source->Get<SampleStyles>().Manager();
    CopySampleStyles(sourceStyles);
    std::vector<std::string> samples;
    for (const DMeRef<FWxStyle>& style : AllStylesOf(sourceStyles))
    {
        sourceStyles.ExportStyle({style}, folder.Path(kFile));
        samples.push_back(folder.Read(kFile));
    }

    return {samples, DamageOneOf(samples, &Mutator::Xml), [&folder](const Input& input, Mutator& mutator) {
                const auto document = SampleDocument::Create();
                KQxLocalStylesManager& styles = document->Get<SampleStyles>().Manager();
                const std::wstring path = folder.Write(kFile, input.bytes);
                if (styles.ImportStyle(path).IsError())
                    return false;
                if (mutator.OneIn(4))
                    styles.ImportStyle(path);
                UseStyles(styles);
                if (mutator.OneIn(4))
                    styles.ExportStyle(AllStylesOf(styles), path);
                if (mutator.OneIn(8))
                    document->Save(folder.Path(L"Imported.kqd"));
                return true;
            }};
}

Reader PatternFile(const TempFolder& folder)
{
    static constexpr char kSample[] = "; Made for this test\r\n"
                                      "*Steps, Stairs\r\n"
                                      "0, 0,0, .25,.25, .25,-.25\r\n"
                                      "90, .25,0, .25,.25, .25,-.25,0,-.125\r\n"
                                      "\r\n"
                                      "*Slant\r\n"
                                      "45, 0,0, 0,1.25e-1\r\n";
    return {{kSample}, DamageOneOf({kSample}, &Mutator::Text), [&folder](const Input& input, Mutator& mutator) {
                const std::wstring path = folder.Write(L"Bad.pat", input.bytes);
                KQxHatchPatternManager::Patterns patterns;
                if (!KQxHatchPatternManager::ParsePatternFile(path, patterns) || patterns.empty())
                    return false;

                KQxHatchPatternManager& hatches = *Library::GetInstance().GetHatchPatternManager();
                hatches.Clear();
                hatches.AddManagedPatterns(patterns, mutator.OneIn(2));
                for (const uint32_t id : hatches.GetOfferedHatches())
                {
                    KQxHatchPattern turned;
                    double spacing = 0.0;
                    hatches.GetPattern(id, turned, true);
                    hatches.GetMinimumPatternSpacing(id, spacing);
                }
                hatches.ExportHatchPatterns(hatches.GetOfferedHatches(), path);
                return true;
            }};
}

Reader FinishFile(const TempFolder& folder)
{
    static constexpr wchar_t kFile[] = L"DesignData/XML/Default/Finish.xml";
    KQxXmlElement root;
    root.load(folder.Path(kFile));
    std::vector<std::wstring> types;
    for (const KQxXmlElement& type : root)
        types.push_back(type[L"Id"].str());

    const std::string sample = folder.Read(kFile);
    return {{sample}, DamageOneOf({sample}, &Mutator::Xml), [&folder, types](const Input& input, Mutator& mutator) {
                folder.Write(kFile, input.bytes);
                const KQxFinishData finishes;
                const wchar_t* type = mutator.AnyOf(types).c_str();
                for (const std::wstring& process : finishes.GetProcessesByType(type))
                    finishes.GetPropertiesByProcess(type, process);
                return finishes.IsValid();
            }};
}
