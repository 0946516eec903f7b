#pragma once

#include "host/SampleDocument.h"
#include "host/SampleHost.h"

/// What a tour works with. A tour is a function that shows how a host uses one area of the library.
class Tour
{
public:
    /// @param isShown whether the steps are printed. They are taken and checked either way.
    Tour(SampleHost& host, bool isShown) : m_host(host), m_isShown(isShown) {}

    SampleHost& Host() const { return m_host; }

    /// The path of a file in the working folder.
    std::wstring Path(std::wstring_view name) const { return m_host.Path(name); }

    /// Prints one line.
    void Say(std::wstring_view line) const;

    /// Prints the line when the step has worked.
    /// @throws std::runtime_error when it has not.
    void Check(bool worked, std::wstring_view line) const;

    /// Saves and opens a document in the working folder, and fails the tour when that does not work.
    /// @{
    void Save(SampleDocument& document, std::wstring_view name) const;
    std::unique_ptr<SampleDocument> Open(std::wstring_view name, UFRxDocumentType type = UFRxDocumentType::kPart) const;
    /// @}

private:
    SampleHost& m_host;
    bool m_isShown;
};

void WholeDocumentTour(Tour& tour);
void WholeDocumentReopenedTour(Tour& tour);
void FoundationTour(Tour& tour);
void FoundationReopenedTour(Tour& tour);
void StylesTour(Tour& tour);
void StylesReopenedTour(Tour& tour);
void StyleKindsTour(Tour& tour);
void StyleKindsReopenedTour(Tour& tour);
void AttributesTour(Tour& tour);
void AttributesReopenedTour(Tour& tour);
void AssetsTour(Tour& tour);
void AssetsReopenedTour(Tour& tour);
void AssetStylesTour(Tour& tour);
void AssetStylesReopenedTour(Tour& tour);
void PropertiesTour(Tour& tour);
void PropertiesReopenedTour(Tour& tour);
void TablesTour(Tour& tour);
void SelectionTour(Tour& tour);
