/*
 * Holds one translator for each kind of drawing or sketch object in a single static object and
 * hands them out by reference. Whichever accessor runs first builds the whole set through All(),
 * and later calls only read it. CreateTranslators() forces that step early, for code that looks a
 * translator up by name instead of calling an accessor. A new kind needs a member, an accessor
 * below and a declaration in the header.
 */
#include "kq/currency/KQxInternalNameUtil.h"

namespace
{

using Translator = HNxMorvelinStringTranslator;

// Pairs each internal name with a number. No name and no number occurs twice here.
struct Translators
{
    Translator userDefinedSymbolGeometry{"UserDefinedSymbolSketchGeometry", 0x602F002B};
    Translator userDefinedSymbolText{"UserDefinedSymbolSketchText", 0x602F002C};
    Translator borderGeometry{"BorderSketchGeometry", 0x602F002D};
    Translator borderText{"BorderSketchText", 0x602F002E};
    Translator titleBlockGeometry{"TitleBlockSketchGeometry", 0x602F002F};
    Translator titleBlockText{"TitleBlockSketchText", 0x602F0030};
    Translator overlayView{"OverlayView", 0x602F0031};
    // The internal name begins with a digit, which a C++ identifier cannot, so the member's words
    // stand in another order.
    Translator sketch3DGeometry{"3DSketchGeometry", 0x602F0034};
    Translator chamferNote{"ChamferNote", 0x602F0035};
    // The general table has the plain name; the other tables put their kind in front of it.
    Translator generalTable{"Table", 0x602F0036};
    Translator configTable{"ConfigTable", 0x602F0037};
    // The numbers do not follow the order of the members: this one is 0x602F0041 and the next
    // 0x602F0038. Look through the whole list, not just the neighbours, before choosing a number.
    Translator bendTable{"BendTable", 0x602F0041};
    Translator bendNote{"SheetMetalBendNote", 0x602F0038};
    Translator punchNote{"SheetMetalPunchNote", 0x602F003F};
    Translator cropViewLine{"CropView", 0x602F0040};
    Translator bendCenterlineDown{"SheetMetalBendCenterlineDown", 0x602F0039};
    Translator punchCenter{"SheetMetalPunchCenter", 0x602F003A};
    Translator visibleSimplifiedRep{"VisibleSimplifiedRep", 0x602F003B};
    Translator hiddenSimplifiedRep{"HiddenSimplifiedRep", 0x602F003C};
    Translator bendTag{"BendTag", 0x602F003D};
    Translator sketchText{"SketchText", 0x602F003E};
    Translator visibleInterferenceEdge{"VisibleInterferenceEdge", 0x602F0042};
    Translator hiddenInterferenceEdge{"HiddenInterferenceEdge", 0x602F0043};
    Translator cogCenterMark{"COGCenterMark", 0x602F0044};
    Translator chainDimension{"ChainDimension", 0x602F0045};
    Translator sectionCutLine{"SectionCutLine", 0x602F0046};
    Translator revisionCloud{"RevisionCloud", 0x602F0047};
};

// The local static is built on the first call, once even when several threads arrive together, and
// lasts until the program ends. The references that the accessors return therefore stay good for
// the run, and another static's initialiser that calls an accessor still finds the set built.
const Translators& All()
{
    static const Translators translators;
    return translators;
}

} // namespace

namespace KQxInternalNameUtil
{

void CreateTranslators()
{
    // The result is dropped; the call matters only for building the set.
    All();
}

const Translator& UserDefinedSymbolGeometryStringTranslator()
{
    return All().userDefinedSymbolGeometry;
}

const Translator& UserDefinedSymbolTextStringTranslator()
{
    return All().userDefinedSymbolText;
}

const Translator& BorderGeometryStringTranslator()
{
    return All().borderGeometry;
}

const Translator& BorderTextStringTranslator()
{
    return All().borderText;
}

const Translator& TitleBlockGeometryStringTranslator()
{
    return All().titleBlockGeometry;
}

const Translator& TitleBlockTextStringTranslator()
{
    return All().titleBlockText;
}

const Translator& OverlayViewStringTranslator()
{
    return All().overlayView;
}

const Translator& Sketch3DGeometryStringTranslator()
{
    return All().sketch3DGeometry;
}

const Translator& ChamferNoteStringTranslator()
{
    return All().chamferNote;
}

const Translator& GeneralTableStringTranslator()
{
    return All().generalTable;
}

const Translator& ConfigTableStringTranslator()
{
    return All().configTable;
}

const Translator& BendTableStringTranslator()
{
    return All().bendTable;
}

const Translator& BendNoteStringTranslator()
{
    return All().bendNote;
}

const Translator& PunchNoteStringTranslator()
{
    return All().punchNote;
}

const Translator& CropViewLineStringTranslator()
{
    return All().cropViewLine;
}

const Translator& BendCenterlineDownStringTranslator()
{
    return All().bendCenterlineDown;
}

const Translator& PunchCenterStringTranslator()
{
    return All().punchCenter;
}

const Translator& VisibleSimplifiedRepStringTranslator()
{
    return All().visibleSimplifiedRep;
}

const Translator& HiddenSimplifiedRepStringTranslator()
{
    return All().hiddenSimplifiedRep;
}

const Translator& BendTagStringTranslator()
{
    return All().bendTag;
}

const Translator& SketchTextStringTranslator()
{
    return All().sketchText;
}

const Translator& VisibleInterferenceEdgeStringTranslator()
{
    return All().visibleInterferenceEdge;
}

const Translator& HiddenInterferenceEdgeStringTranslator()
{
    return All().hiddenInterferenceEdge;
}

const Translator& COGCenterMarkStringTranslator()
{
    return All().cogCenterMark;
}

const Translator& ChainDimensionStringTranslator()
{
    return All().chainDimension;
}

const Translator& SectionCutLineStringTranslator()
{
    return All().sectionCutLine;
}

const Translator& RevisionCloudTranslator()
{
    return All().revisionCloud;
}

} // namespace KQxInternalNameUtil
