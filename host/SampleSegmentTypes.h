#pragma once

class DMeSegmentType;

/// The types of the two segments of a sample document, with the migrators that serve each.
/// @{
const DMeSegmentType& PrimarySegmentType();
const DMeSegmentType& ModelSegmentType();
/// @}
