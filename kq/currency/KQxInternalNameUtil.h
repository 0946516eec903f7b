/*
 * Declares one accessor for each kind of object, so that callers need not spell internal names.
 * Each returns a reference to a translator that belongs to a shared set, so callers must not
 * delete it. Calling any of them builds the whole set if CreateTranslators() has not done so.
 */
#pragma once

#include "platform/database/HNxStringTranslator.h"

/// The translators of the kinds of drawing and sketch objects. An accessor's name is not always the internal name that
/// it serves.
namespace KQxInternalNameUtil
{

/// For start-up: from then on each translator can be found by its internal name.
void CreateTranslators();

// Serves "UserDefinedSymbolSketchGeometry". The internal names of symbols, borders and title
// blocks contain Sketch, which the accessors leave out.
KQ_API const HNxMorvelinStringTranslator& UserDefinedSymbolGeometryStringTranslator();
KQ_API const HNxMorvelinStringTranslator& UserDefinedSymbolTextStringTranslator();
KQ_API const HNxMorvelinStringTranslator& BorderGeometryStringTranslator();
KQ_API const HNxMorvelinStringTranslator& BorderTextStringTranslator();
KQ_API const HNxMorvelinStringTranslator& TitleBlockGeometryStringTranslator();
KQ_API const HNxMorvelinStringTranslator& TitleBlockTextStringTranslator();
KQ_API const HNxMorvelinStringTranslator& OverlayViewStringTranslator();
// Serves "3DSketchGeometry".
KQ_API const HNxMorvelinStringTranslator& Sketch3DGeometryStringTranslator();
KQ_API const HNxMorvelinStringTranslator& ChamferNoteStringTranslator();
// Serves the plain name "Table".
KQ_API const HNxMorvelinStringTranslator& GeneralTableStringTranslator();
KQ_API const HNxMorvelinStringTranslator& ConfigTableStringTranslator();
KQ_API const HNxMorvelinStringTranslator& BendTableStringTranslator();
// Serves "SheetMetalBendNote". The punch note, the bend centerline and the punch center have the
// same prefix, but the bend table and the bend tag do not.
KQ_API const HNxMorvelinStringTranslator& BendNoteStringTranslator();
KQ_API const HNxMorvelinStringTranslator& PunchNoteStringTranslator();
// Serves "CropView", without Line.
KQ_API const HNxMorvelinStringTranslator& CropViewLineStringTranslator();
KQ_API const HNxMorvelinStringTranslator& BendCenterlineDownStringTranslator();
KQ_API const HNxMorvelinStringTranslator& PunchCenterStringTranslator();
KQ_API const HNxMorvelinStringTranslator& VisibleSimplifiedRepStringTranslator();
KQ_API const HNxMorvelinStringTranslator& HiddenSimplifiedRepStringTranslator();
KQ_API const HNxMorvelinStringTranslator& BendTagStringTranslator();
KQ_API const HNxMorvelinStringTranslator& SketchTextStringTranslator();
KQ_API const HNxMorvelinStringTranslator& VisibleInterferenceEdgeStringTranslator();
KQ_API const HNxMorvelinStringTranslator& HiddenInterferenceEdgeStringTranslator();
KQ_API const HNxMorvelinStringTranslator& COGCenterMarkStringTranslator();
KQ_API const HNxMorvelinStringTranslator& ChainDimensionStringTranslator();
KQ_API const HNxMorvelinStringTranslator& SectionCutLineStringTranslator();
// Unlike the others, this name has no String before Translator.
KQ_API const HNxMorvelinStringTranslator& RevisionCloudTranslator();

} // namespace KQxInternalNameUtil
